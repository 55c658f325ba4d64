#include "scenes/SceneKit.h"

#include "menus/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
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

CrossPromotionSlot& MakeCrossPromotion(Scene& scene, const std::string& name, GameObject& parent,
                                       GameObject& slotHolder, CrossPromotionSlot::Kind kind) {
  const bool loading = kind == CrossPromotionSlot::Kind::Loading;
  const std::string prefix = loading ? "Loading" : "Home";
  GameObject& panel = Make(scene, name, &parent);
  CrossPromotionSlot& slot = slotHolder.AddComponent<CrossPromotionSlot>();
  slot.kind = kind;
  slot.panel = &panel;
  slot.image = &Make(scene, prefix + "Image", &panel).AddComponent<RawImage>();
  slot.player = &Make(scene, prefix + "Video", &panel).AddComponent<VideoPlayer>();
  if (loading) slot.icon = &Make(scene, "LoadingScreenIcon", &panel).AddComponent<RawImage>();
  slot.nameText = &MakeText(scene, prefix + "GameName", panel);
  if (loading) slot.accountText = &MakeText(scene, "LoadingAccount", panel);
  slot.button = &MakeButton(scene, prefix + "Button", panel);
  return slot;
}

LoadingManager& MakeLoader(Scene& scene, GameObject& canvas) {
  GameObject& holder = Make(scene, "LoadingManager");
  LoadingManager& loader = holder.AddComponent<LoadingManager>();
  GameObject& window = Make(scene, "LoadingWindow", &canvas, false);
  loader.LoadingWindow = &window;
  loader.loadingBar = &MakeImage(scene, "LoadingBar", window, true);
  MakeCrossPromotion(scene, "LoadingCrossPromotion", window, holder, CrossPromotionSlot::Kind::Loading);
  return loader;
}

}  // namespace hunt::kit
