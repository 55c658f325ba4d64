/*
 * Supplies the shared building blocks of the scene builders: creating objects, wiring taps,
 * placing, styling, attaching motion, and assembling the loading screen. Larger helpers are
 * stacked from smaller ones, so a button look goes through Fill and MakeLabel, and each object
 * comes from Make. Placing comes first: the button looks read the object's size and SlideIn reads
 * its position at the moment of the call, and neither follows a later change. The look functions
 * reuse an object's Image when it has one, but each call to a button look adds a new label or icon
 * child.
 */
#include "scenes/SceneKit.h"

#include "menus/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_anim/BubbleFast.h"
#include "ui_anim/EasyUIAnimate.h"
#include "ui_anim/UIAnimatorNew.h"

namespace hunt::kit {

// The active state is set before the object is returned, so components that callers add to a
// hidden object arrive while it is already inactive.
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

// The Image is added here so that the look functions find and restyle it. Without both `target`
// and `op` the button is left unwired, for callers that attach their own listeners.
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, Component* target, const char* op) {
  GameObject& g = Make(scene, name, &parent);
  g.AddComponent<Image>();
  Button& button = g.AddComponent<Button>();
  if (target && op) OnTap(button, *target, op);
  return button;
}

void OnTap(Button& button, Component& target, const char* op) { button.onClick.AddPersistentListener(target, op); }

void ShowsOnTap(Button& button, GameObject& panel, bool on) {
  // The listener holds a Ref and looks the panel up at tap time, so once the reference comes back
  // null the tap does nothing.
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
    // Starts empty; whoever shows progress raises the amount.
    image.SetFillAmount(0);
  }
  return image;
}

RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = RectTransform::Ensure(object);
  rect.Place(anchor, position, size);
  return rect;
}

RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  RectTransform& rect = Place(object, anchor, position, size);
  // Set after the four-argument Place, so it replaces whatever pivot that call left.
  rect.pivot = pivot;
  return rect;
}

void Card(Scene& scene, GameObject& object, Vector2 size, const std::string& title) {
  Place(object, {0.5f, 0.5f}, {0, 0}, size);
  // PanelLook returns the Image, which lets the dimmed backdrop be set on the same picture.
  PanelLook(object).backdrop = look::kDim;
  GameObject& head = Make(scene, "Title", &object);
  // The title is 80 narrower than the card, so a card 1100 wide gets a title 1020 wide.
  Place(head, {0.5f, 1}, {0, -40}, {size.x - 80, 90});
  Style(head.AddComponent<Text>(), look::kHeading, true, TextAnchor::MiddleCenter).text = title;
}

RectTransform& Stretch(GameObject& object, float inset) {
  RectTransform& rect = RectTransform::Ensure(object);
  // The anchors are the parent's bottom-left and top-right corners, so the object follows the
  // parent's size.
  rect.Stretch({0, 0}, {1, 1}, inset);
  return rect;
}

Image& Fill(GameObject& object, Color color, float radius) {
  Image* image = object.GetComponent<Image>();
  // An Image that is already there is restyled, not doubled. Colour and radius are always
  // overwritten, so leaving out the radius squares off corners set earlier, while sprite and
  // border stay as they were.
  if (!image) image = &object.AddComponent<Image>();
  image->SetColor(color);
  image->cornerRadius = radius;
  return *image;
}

Image& PanelLook(GameObject& object) {
  Image& image = Fill(object, look::kPanel, look::kPanelRadius);
  image.borderWidth = 2;
  image.borderColor = look::kPanelBorder;
  return image;
}

Image& IconLook(GameObject& object, const std::string& sprite, Color color) {
  // Goes through Fill with the default radius, so any earlier rounding is reset to 0.
  Image& image = Fill(object, color);
  image.sprite = sprite;
  return image;
}

Text& Style(Text& text, float size, bool bold, TextAnchor alignment, Color color) {
  // The size is cut to a whole number, not rounded: 36.9 becomes 36.
  text.fontSize = static_cast<int>(size);
  text.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  text.alignment = alignment;
  text.SetColor(color);
  return text;
}

Text& MakeLabel(Scene& scene, const std::string& name, GameObject& parent, const std::string& text, float size,
                bool bold, TextAnchor alignment, float inset) {
  Text& label = MakeText(scene, name, parent, text);
  // Covers the whole parent at first; callers that want a smaller box call Place on the label
  // afterwards.
  Stretch(label.gameObject(), inset);
  // Lets taps pass through the text to the button or panel below it.
  label.raycastTarget = false;
  return Style(label, size, bold, alignment);
}

Image& MakeIcon(Scene& scene, const std::string& name, GameObject& parent, const std::string& sprite, float size,
                Color color) {
  GameObject& g = Make(scene, name, &parent);
  Place(g, {0.5f, 0.5f}, {0, 0}, {size, size});
  Image& icon = IconLook(g, sprite, color);
  // As with labels, the icon must not catch the taps meant for its parent.
  icon.raycastTarget = false;
  return icon;
}

void PrimaryLook(Button& button, Scene& scene, const std::string& label) {
  // Half the height gives fully rounded ends: a button 120 high gets a radius of 60. The button
  // must have its size by now.
  const float h = RectTransform::Ensure(button.gameObject()).sizeDelta.y;
  Fill(button.gameObject(), look::kAmber, h / 2);
  // MakeLabel leaves the text white, so it is styled a second time for the dark colour that reads
  // on amber.
  Style(MakeLabel(scene, "Label", button.gameObject(), label, 40, true), 40, true, TextAnchor::MiddleCenter,
        look::kDarkText);
}

void SecondaryLook(Button& button, Scene& scene, const std::string& label) {
  const float h = RectTransform::Ensure(button.gameObject()).sizeDelta.y;
  // A dark tint inside the outline keeps the white label readable over a pale sky as over a panel.
  Image& image = Fill(button.gameObject(), {0.063f, 0.078f, 0.094f, 0.45f}, h / 2);
  image.borderWidth = 3;
  image.borderColor = {1, 1, 1, 0.9f};
  MakeLabel(scene, "Label", button.gameObject(), label, 40, true);
}

void RoundLook(Button& button, Scene& scene, const std::string& sprite) {
  IconLook(button.gameObject(), "disc", look::kControl);
  // The icon takes half the button's width, so a button 120 wide gets an icon of 60. The width
  // must be set before this runs.
  const float size = RectTransform::Ensure(button.gameObject()).sizeDelta.x;
  MakeIcon(scene, "Icon", button.gameObject(), sprite, size * 0.5f);
}

void PlaceButton(Scene& scene, GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, ButtonLook look,
                 const std::string& text) {
  // Lets callers pass the result of a lookup directly; a null object is skipped.
  if (!object) return;
  Place(*object, anchor, position, size);
  Button* button = object->GetComponent<Button>();
  // An object without a Button is still placed, but gets no look.
  if (!button) return;
  // `text` is the label for the first two looks and the sprite name for the round one.
  if (look == ButtonLook::Primary) PrimaryLook(*button, scene, text);
  else if (look == ButtonLook::Secondary) SecondaryLook(*button, scene, text);
  else RoundLook(*button, scene, text);
}

void SlideIn(GameObject& panel, float offsetX, float offsetY, float seconds) {
  // The current position becomes the end of the slide, so the panel must be placed before this
  // call; if it is moved later, the slide still ends at the old spot. With home x at 0 and an
  // offset of 600, it runs from 600 to 0.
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
  // The group is added only when missing, while the animator is added on every call, so a panel
  // can carry a slide and a fade as separate components.
  if (!panel.GetComponent<CanvasGroup>()) panel.AddComponent<CanvasGroup>();
  EasyUIAnimate& motion = panel.AddComponent<EasyUIAnimate>();
  motion.FadeCanvasGroup = true;
  motion.CanvasGroupFadeTime = seconds;
}

void PopIn(GameObject& object, float seconds) {
  RectTransform::Ensure(object);
  EasyUIAnimate& motion = object.AddComponent<EasyUIAnimate>();
  motion.Scale = true;
  // Scale runs from 0 to 1, and the out-back ease overshoots the full size slightly before
  // settling.
  motion.StartScale = 0;
  motion.EndScale = 1;
  motion.ScaleTime = seconds;
  motion.ScaleEase = Ease::OutBack;
}

// The period goes into BubbleSpeed unchanged, so a larger value means a slower pulse.
void Pulse(Button& button, float period) { button.gameObject().AddComponent<BubbleFast>().BubbleSpeed = period; }

void Spin(GameObject& object, float seconds) {
  UIAnimatorNew& turn = object.AddComponent<UIAnimatorNew>();
  turn.IsObject3D = true;
  turn.LocalRotateXYZ = true;
  // Half a turn a play, each play on from where the last one ended.
  turn.RotateDuration = seconds / 2;
  // Each play adds 180 degrees about y. With the default of 6 seconds a play lasts 3, and two
  // plays make the full turn.
  turn.endValueRotateV3 = {0, 180, 0};
  // A count of -1 repeats without end, and the incremental type carries the angle on, so the
  // object doesn't snap back between plays.
  turn.RotateLoops = -1;
  turn.RotateLoopType = LoopType::Incremental;
}

// Builds the panel under `parent` but puts the slot component on `slotHolder`, which may be a
// different object. The panel itself is not placed here; the caller does that, as MakeLoader
// shows.
CrossPromotionSlot& MakeCrossPromotion(Scene& scene, const std::string& name, GameObject& parent,
                                       GameObject& slotHolder, CrossPromotionSlot::Kind kind) {
  const bool loading = kind == CrossPromotionSlot::Kind::Loading;
  const std::string prefix = loading ? "Loading" : "Home";
  GameObject& panel = Make(scene, name, &parent);
  PanelLook(panel);
  CrossPromotionSlot& slot = slotHolder.AddComponent<CrossPromotionSlot>();
  slot.kind = kind;
  slot.panel = &panel;
  // A home promotion is a small card: the picture on top, the name, the button. A loading one is wide:
  // the 16:9 picture on the left, the icon, the name, the account and the button on the right.
  GameObject& image = Make(scene, prefix + "Image", &panel);
  // Both sizes keep the 16:9 shape: 880 by 495 and 400 by 225.
  if (loading) Place(image, {0, 0.5f}, {40, 0}, {880, 495});
  else Place(image, {0.5f, 1}, {0, -24}, {400, 225});
  slot.image = &image.AddComponent<RawImage>();
  slot.player = &Make(scene, prefix + "Video", &panel).AddComponent<VideoPlayer>();
  // Only the loading kind gets an icon, and further down an account text; for a home promotion
  // those two slot references stay unset.
  if (loading) {
    GameObject& icon = Make(scene, "LoadingScreenIcon", &panel);
    Place(icon, {1, 1}, {-110, -60}, {160, 160});
    slot.icon = &icon.AddComponent<RawImage>();
  }
  // Starts empty, with no text of its own. MakeLabel stretches it over the panel, and the Place
  // call that follows pins it to its own box.
  slot.nameText = &MakeLabel(scene, prefix + "GameName", panel, "", look::kBody, true);
  if (loading) Place(slot.nameText->gameObject(), {1, 1}, {-30, -250}, {320, 60});
  else Place(slot.nameText->gameObject(), {0.5f, 0}, {0, 160}, {520, 50});
  if (loading) {
    slot.accountText = &MakeLabel(scene, "LoadingAccount", panel, "", 30, false);
    Place(slot.accountText->gameObject(), {1, 1}, {-30, -310}, {320, 50});
  }
  // Made without a target; the slot receives the button by reference below.
  Button& button = MakeButton(scene, prefix + "Button", panel);
  PlaceButton(scene, &button.gameObject(), loading ? Vector2{1, 0} : Vector2{0.5f, 0},
              loading ? Vector2{-30, 40} : Vector2{0, 24}, {320, look::kTouch}, ButtonLook::Primary, "GET IT");
  slot.button = &button;
  return slot;
}

LoadingManager& MakeLoader(Scene& scene, GameObject& canvas) {
  // The holder is a separate active root object, so the loader isn't hidden along with its window.
  GameObject& holder = Make(scene, "LoadingManager");
  LoadingManager& loader = holder.AddComponent<LoadingManager>();
  GameObject& window = Make(scene, "LoadingWindow", &canvas, false);
  loader.LoadingWindow = &window;
  // Over everything: a dark screen, "LOADING" and the bar along the bottom on its track.
  Stretch(window);
  Fill(window, {0.039f, 0.047f, 0.055f, 0.96f});
  GameObject& track = Make(scene, "Track", &window);
  // Track and bar share the same position and size, so the unfilled part of the bar shows the
  // track.
  Place(track, {0.5f, 0}, {0, 160}, {1100, 28});
  Fill(track, {1, 1, 1, 0.18f}, 14);
  loader.loadingBar = &MakeImage(scene, "LoadingBar", window, true);
  Place(loader.loadingBar->gameObject(), {0.5f, 0}, {0, 160}, {1100, 28});
  loader.loadingBar->SetColor(look::kAmber);
  Text& title = MakeLabel(scene, "Title", window, "LOADING", look::kHeading, true);
  Place(title.gameObject(), {0.5f, 0}, {0, 230}, {800, 90});
  // The slot goes on the active holder while its panel sits inside the hidden window, so the panel
  // appears and disappears with the loading screen.
  CrossPromotionSlot& promotion =
      MakeCrossPromotion(scene, "LoadingCrossPromotion", window, holder, CrossPromotionSlot::Kind::Loading);
  // The width of 1320 holds the picture (40 + 880) and the right column (320 + 30), with 50 left
  // between them.
  Place(*promotion.panel.get(), {0.5f, 0.5f}, {0, 90}, {1320, 600});
  return loader;
}

}  // namespace hunt::kit
