#include "scenes/SceneKit.h"

#include "menus/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_anim/BubbleFast.h"
#include "ui_anim/EasyUIAnimate.h"
#include "ui_anim/UIAnimatorNew.h"

namespace hunt::kit {

GameObject& Make(Scene& scene, const std::string& name, GameObject* parent, bool active) {
  GameObject& g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  g.SetActive(active);
  return g;
}

GameObject& MakeCanvas(Scene& scene, const std::string& name) {
  GameObject& canvas = Make(scene, name);
  canvas.AddComponent<Canvas>();
  RectTransform::Ensure(canvas);
  return canvas;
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

void SlideIn(GameObject& panel, float offsetX, float offsetY, float seconds) {
  const Vector2 home = RectTransform::Ensure(panel).anchoredPosition();
  EasyUIAnimate& motion = panel.AddComponent<EasyUIAnimate>();
  motion.Move = true;
  motion.MoveStartX = home.x + offsetX;
  motion.MoveStartY = home.y + offsetY;
  motion.MoveEndX = home.x;
  motion.MoveEndY = home.y;
  motion.MoveTime = seconds;
  motion.MoveEasy = Ease::OutBack;
}

void FadeIn(GameObject& panel, float seconds) {
  if (!panel.GetComponent<CanvasGroup>()) panel.AddComponent<CanvasGroup>();
  EasyUIAnimate& motion = panel.AddComponent<EasyUIAnimate>();
  motion.FadeCanvasGroup = true;
  motion.CanvasGroupFadeTime = seconds;
}

void PopIn(GameObject& object, float seconds) {
  RectTransform::Ensure(object);
  EasyUIAnimate& motion = object.AddComponent<EasyUIAnimate>();
  motion.Scale = true;
  motion.StartScale = 0;
  motion.EndScale = 1;
  motion.ScaleTime = seconds;
  motion.ScaleEase = Ease::OutBack;
}

void Pulse(Button& button, float period) { button.gameObject().AddComponent<BubbleFast>().BubbleSpeed = period; }

void Spin(GameObject& object, float seconds) {
  UIAnimatorNew& turn = object.AddComponent<UIAnimatorNew>();
  turn.IsObject3D = true;
  turn.LocalRotateXYZ = true;
  // Half a turn a play, each play on from where the last one ended.
  turn.RotateDuration = seconds / 2;
  turn.endValueRotateV3 = {0, 180, 0};
  turn.RotateLoops = -1;
  turn.RotateLoopType = LoopType::Incremental;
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
