#include "scenes/SceneKit.h"

#include "menus/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hunt::kit {

GameObject& Make(Scene& scene, const std::string& name, GameObject* parent, bool active) {
  GameObject& g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  g.SetActive(active);
  return g;
}

Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Component* target, const char* op) {
  GameObject& g = Make(scene, name, &parent);
  g.AddComponent<Image>();
  Button& button = g.AddComponent<Button>();
  if (target && op) OnTap(button, *target, op);
  return button;
}

void OnTap(Button& button, Component& target, const char* op) { button.onClick.AddPersistentListener(target, op); }

void ShowsOnTap(Button& button, GameObject& panel, bool on) {
  button.onClick.AddListener([shown = Ref<GameObject>(&panel), on] {
    if (GameObject* p = shown.get()) p->SetActive(on);
  });
}

Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, const std::string& text, bool active) {
  Text& t = Make(scene, name, &parent, active).AddComponent<Text>();
  t.text = text;
  return t;
}

Image& MakeImage(Scene& scene, const std::string& name, GameObject& parent, bool filled, bool active) {
  Image& image = Make(scene, name, &parent, active).AddComponent<Image>();
  if (filled) {
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.SetFillAmount(0);
  }
  return image;
}

LoadingManager& MakeLoader(Scene& scene, GameObject& canvas) {
  GameObject& holder = Make(scene, "LoadingManager");
  LoadingManager& loader = holder.AddComponent<LoadingManager>();
  GameObject& window = Make(scene, "LoadingWindow", &canvas, false);
  loader.LoadingWindow = &window;
  loader.loadingBar = &MakeImage(scene, "LoadingBar", window, true);
  return loader;
}

}  // namespace hunt::kit
