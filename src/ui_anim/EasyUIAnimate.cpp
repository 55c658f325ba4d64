/*
 * Plays a panel's slide, scaling, colour change and fade. Except for the fade, each goes through
 * RunSequence as a named coroutine that sets the start value, waits, then hands over to tweens
 * whose completion calls back into the component. That completion may hide an object and start the
 * sequence again, so a repeat is a chain of fresh coroutines and not a loop. OnEnable has to run
 * first, because it fills the cached rectangle, graphics and group that the sequences read. Tweens
 * outlive the coroutine that started them, so their callbacks hold a Ref to the component and test
 * it.
 */
#include "ui_anim/EasyUIAnimate.h"

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenReflect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hunt {
namespace {

constexpr const char* kMoveMissing =
    "<color=red>Missing Reference:</color><color=black> You have selected disable object OnComplete but not "
    "assigned a gameObject in <b>Animate in XY Axis</b>. Assign a gameObject.</color>";
constexpr const char* kScaleMissing =
    "<color=red>Missing Reference:</color> You have selected disable object OnComplete but not assigned a "
    "gameObject in <b>Animate Scale</b>. Assign a gameObject.";

Vector3 Uniform(float s) { return {s, s, s}; }

// A graphic of `object` that is neither a picture nor a text, or null.
Graphic* RawPicture(const GameObject& object) {
  // Pictures and texts are graphics too, so the search has to rule them out by cast; the first
  // graphic left over is taken.
  for (Graphic* g : object.GetComponents<Graphic>())
    if (!dynamic_cast<Image*>(g) && !dynamic_cast<Text*>(g)) return g;
  return nullptr;
}

// Hides `object` when it is assigned; otherwise logs `missing` (when there is a text for it).
void HideOnComplete(const Ref<GameObject>& object, const char* missing) {
  // With a null `missing`, an unassigned object is passed over in silence; the colour change uses
  // it that way.
  if (GameObject* g = object.get()) g->SetActive(false);
  else if (missing) Log::Warning(std::string_view(missing));
}

}  // namespace

// The caching comes before the switches at the end, since the sequences started there use the
// cached parts at once.
void EasyUIAnimate::OnEnable() {
  _thisRect = gameObject().GetComponent<RectTransform>();
  if (Image* image = gameObject().GetComponent<Image>()) {
    // This flag is raised here but not lowered when the picture is missing, so the colour code
    // tests the flag and the reference together.
    isImage = true;
    _image = image;
  }
  if (Text* text = gameObject().GetComponent<Text>()) {
    isText = true;
    _text = text;
  }
  if (Graphic* raw = RawPicture(gameObject())) {
    isRawImage = true;
    _rawImage = raw;
  }
  // With the switch off no group is looked up here, and FadeIn and FadeOut return at once for as
  // long as canvasGroup is empty.
  if (FadeCanvasGroup) {
    canvasGroup = gameObject().GetComponent<CanvasGroup>();
    if (!canvasGroup)
      Log::Warning("EasyUIAnimate on '{}': the CanvasGroup is missing, so there is nothing to fade. Add one or "
                   "switch FadeCanvasGroup off.",
                   gameObject().name());
  }
  if (MoveStartOnEnable && Move) DoMove();
  if (ScaleStartInEnable && Scale) DoScale();
  // The colour change shares the scaling's on-enable switch, but it does not need Scale itself to
  // be on.
  if (ScaleStartInEnable && DoColorTween) DoColor();
  if (FadeInCanvasOnEnable && FadeCanvasGroup) FadeIn();
}

// The on-enable switches are not asked here: a panel with Move on and MoveStartOnEnable off slides
// on its first frame, but not when it is hidden and shown again. The fade is left out, so it
// starts by itself only from OnEnable.
void EasyUIAnimate::Start() {
  if (Move) DoMove();
  if (Scale) DoScale();
  if (DoColorTween) DoColor();
}

void EasyUIAnimate::RemapRefs(const CloneMap& map) {
  // The objects to hide go through the clone map so that a copied panel can hide its own part
  // instead of the original's.
  MoveDisableObject.Remap(map);
  ScaleDisableObject.Remap(map);
  ColorDisableObject.Remap(map);
  // The cached parts are the copy's own once it is shown; until then they point nowhere.
  canvasGroup = nullptr;
  _thisRect = nullptr;
  _image = nullptr;
  _text = nullptr;
  _rawImage = nullptr;
}

void EasyUIAnimate::CustomDisable() {
  // A sequence still in its delay has no tween yet, so killing the tweens alone would let it start
  // one afterwards.
  StopAllCoroutines();
  CancelInvoke();
  // Tweens killed uncompleted do not reach their completion steps, so no repeating sequence starts
  // itself again from here.
  Tweens::KillAll(false);
}

void EasyUIAnimate::FadeIn() {
  CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  group->gameObject().SetActive(true);
  // Every fade-in starts from fully clear, even when an earlier fade left the group half visible.
  group->SetAlpha(0);
  Tweens::Fade(*group, 1, CanvasGroupFadeTime);
}

void EasyUIAnimate::FadeOut() {
  CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  group->gameObject().SetActive(true);
  group->SetAlpha(1);
  // The panel may be destroyed during the fade, so the completion keeps a Ref and looks the object
  // up again before hiding it.
  Ref<GameObject> panel(&group->gameObject());
  Tweens::Fade(*group, 0, CanvasGroupFadeTime).OnComplete([panel] {
    if (GameObject* g = panel.get()) g->SetActive(false);
  });
}

// ---------------------------------------------------------------- sequences

void EasyUIAnimate::RunSequence(const char* name, Routine sequence) {
  // This is also false when only a parent is hidden, so a tween that completes after the whole
  // menu has closed cannot restart its sequence.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(name, std::move(sequence));
}

void EasyUIAnimate::DoMove() { RunSequence("DoMove", MoveSequence()); }

Routine EasyUIAnimate::MoveSequence() {
  if (!_thisRect) {
    Log::Warning("EasyUIAnimate on '{}': Move is on but the object has no RectTransform to slide.",
                 gameObject().name());
    co_return;
  }
  // The start position is set before the delay, so the panel waits there and not at its resting
  // place. With MoveStartX -800, MoveEndX 0, MoveDelay 0.2 and MoveTime 0.5 it jumps to -800,
  // stays for 0.2 s and arrives 0.7 s after the start.
  _thisRect->SetAnchoredPosition({MoveStartX, MoveStartY});
  if (MoveDelay > 0) co_await WaitForSeconds(MoveDelay);
  // The rectangle is fetched after the wait, not before it, because it may have been destroyed in
  // the meantime.
  RectTransform* rect = _thisRect.get();
  if (!rect) co_return;
  Ref<EasyUIAnimate> self(this);
  Tweens::AnchorPos(*rect, {MoveEndX, MoveEndY}, MoveTime)
      .SetEase(MoveEasy)
      .SetUpdate(MoveIgnoreTimescale)
      .OnComplete([self] {
        if (self) self->MoveComplete();
      });
}

void EasyUIAnimate::MoveComplete() {
  // Hiding comes before repeating: if the object hidden is this one or a parent of it, RunSequence
  // refuses the new round and the repeat ends.
  if (MoveDisableObjectOnComplete) HideOnComplete(MoveDisableObject, kMoveMissing);
  if (MoveRepeating) DoMove();
}

void EasyUIAnimate::DoScale() {
  if (PopingEffect) {
    DoScalePoping();
    return;
  }
  RunSequence("DoScale", ScaleSequence());
}

Routine EasyUIAnimate::ScaleSequence() {
  // The start scale is applied before the wait, so with the default StartScale of 0 the panel
  // stays invisible during ScaleDelay.
  transform().SetLocalScale(Uniform(StartScale));
  if (ScaleDelay > 0) co_await WaitForSeconds(ScaleDelay);
  Ref<EasyUIAnimate> self(this);
  Tweens::Scale(transform(), EndScale, ScaleTime)
      .SetEase(ScaleEase)
      .SetUpdate(ScaleIgnoreTimescale)
      .OnComplete([self] {
        if (self) self->ScaleComplete();
      });
}

void EasyUIAnimate::ScaleComplete() {
  if (ScaleDisableObjectOnComplete) HideOnComplete(ScaleDisableObject, kScaleMissing);
  // PopingEffect may be switched on while a plain scaling is running; the test then ends the
  // repeat instead of letting DoScale turn it into a pop.
  if (ScaleRepeating && !PopingEffect) DoScale();
}

void EasyUIAnimate::DoScalePoping() { RunSequence("DoScalePoping", PopSequence()); }

// One pop is two tweens of half of ScaleTime each. With StartScale 1, EndScale 1.1 and ScaleTime
// 0.5 it grows for 0.25 s and shrinks for 0.25 s. ScaleRepeating and ScaleDisableObject play no
// part, as ScaleComplete is not called.
Routine EasyUIAnimate::PopSequence() {
  transform().SetLocalScale(Uniform(StartScale));
  if (ScaleDelay > 0) co_await WaitForSeconds(ScaleDelay);
  Ref<EasyUIAnimate> self(this);
  Tweens::Scale(transform(), EndScale, ScaleTime / 2)
      .SetEase(ScaleEase)
      .SetUpdate(ScaleIgnoreTimescale)
      .OnComplete([self] {
        if (!self) return;
        // No ease is set on the way back, so ScaleEase shapes only the way out.
        Tweens::Scale(self->transform(), self->StartScale, self->ScaleTime / 2)
            .SetUpdate(self->ScaleIgnoreTimescale)
            .OnComplete([self] {
              // Going through DoScalePoping again means that each round waits ScaleDelay anew, and
              // that the pop ends once the object is hidden.
              if (self) self->DoScalePoping();
            });
      });
}

void EasyUIAnimate::DoColor() { RunSequence("DoColor", ColorSequence()); }

Routine EasyUIAnimate::ColorSequence() {
  // The start colour shows during the delay too; with the default colours the graphic stays fully
  // transparent until the tween begins.
  if (isImage && _image) _image->SetColor(StartColor);
  if (isText && _text) _text->SetColor(StartColor);
  if (isRawImage && _rawImage) _rawImage->SetColor(StartColor);
  if (DoColorDelay > 0) co_await WaitForSeconds(DoColorDelay);
  ColorPass(EndColor, &EasyUIAnimate::ColorComplete);
}

void EasyUIAnimate::ColorPass(Color target, void (EasyUIAnimate::*done)()) {
  // Every graphic's tween reports the end of the pass, but the pass ends once, when the last of them has
  // completed: one end per graphic would start two passes, then four, and so on, each time round, and an
  // early end would restart the colours under the tweens still finishing.
  auto remaining = std::make_shared<int>(0);
  Ref<EasyUIAnimate> self(this);
  // With a picture and a text the count goes 2, 1, 0 and `done` runs at 0. The count is shared
  // because each tween holds its own copy of this callback.
  auto onEnd = [self, remaining, done] {
    if (--*remaining != 0 || !self) return;
    (self.get()->*done)();
  };
  std::vector<Graphic*> graphics;
  if (isImage && _image) graphics.push_back(_image.get());
  if (isText && _text) graphics.push_back(_text.get());
  if (isRawImage && _rawImage) graphics.push_back(_rawImage.get());
  if (graphics.empty()) {
    // Nothing to colour: the pass still takes its time, on the clock the colour would have used.
    colorClock_ = 0;
    *remaining = 1;
    Tweens::To<float>(this, [this] { return colorClock_; }, [this](float v) { colorClock_ = v; }, 1, DoColorTime)
        .SetUpdate(ColorIgnoreTimescale)
        .OnComplete(onEnd);
    return;
  }
  *remaining = static_cast<int>(graphics.size());
  // The count is set in full before the first tween is made, so a tween that finishes at once
  // cannot bring it to 0 early.
  for (Graphic* g : graphics)
    Tweens::Color(*g, target, DoColorTime).SetEase(ColorEase).SetUpdate(ColorIgnoreTimescale).OnComplete(onEnd);
}

void EasyUIAnimate::ColorComplete() {
  // The way back of a boomerang ends in DoColor and not here, so the object is hidden at the end
  // colour.
  if (ColorDisableObjectOnComplete) HideOnComplete(ColorDisableObject, nullptr);
  // BoomerangColor wins over ColorRepeating. DoColor then sets the start colour and waits again,
  // so with the default times one round takes 1 s of delay, 1 s out and 1 s back.
  if (BoomerangColor) ColorPass(StartColor, &EasyUIAnimate::DoColor);
  else if (ColorRepeating) DoColor();
}

// The names are plain text: renaming a member in C++ does not rename its entry here.
HUNT_REFLECT(EasyUIAnimate) {
  r.Field("Move", &EasyUIAnimate::Move)
      .Field("MoveStartX", &EasyUIAnimate::MoveStartX)
      .Field("MoveStartY", &EasyUIAnimate::MoveStartY)
      .Field("MoveEndX", &EasyUIAnimate::MoveEndX)
      .Field("MoveEndY", &EasyUIAnimate::MoveEndY)
      .Field("MoveTime", &EasyUIAnimate::MoveTime)
      .Field("MoveDelay", &EasyUIAnimate::MoveDelay)
      .Field("MoveIgnoreTimescale", &EasyUIAnimate::MoveIgnoreTimescale)
      .Field("MoveStartOnEnable", &EasyUIAnimate::MoveStartOnEnable)
      .Field("MoveRepeating", &EasyUIAnimate::MoveRepeating)
      .Field("MoveDisableObjectOnComplete", &EasyUIAnimate::MoveDisableObjectOnComplete)
      .Field("MoveDisableObject", &EasyUIAnimate::MoveDisableObject);
  EaseField(r, "MoveEasy", &EasyUIAnimate::MoveEasy);
  r.Field("Scale", &EasyUIAnimate::Scale)
      .Field("PopingEffect", &EasyUIAnimate::PopingEffect)
      .Field("StartScale", &EasyUIAnimate::StartScale)
      .Field("EndScale", &EasyUIAnimate::EndScale)
      .Field("ScaleTime", &EasyUIAnimate::ScaleTime)
      .Field("ScaleDelay", &EasyUIAnimate::ScaleDelay)
      .Field("ScaleIgnoreTimescale", &EasyUIAnimate::ScaleIgnoreTimescale)
      .Field("ScaleStartInEnable", &EasyUIAnimate::ScaleStartInEnable)
      .Field("ScaleRepeating", &EasyUIAnimate::ScaleRepeating)
      .Field("ScaleDisableObjectOnComplete", &EasyUIAnimate::ScaleDisableObjectOnComplete)
      .Field("ScaleDisableObject", &EasyUIAnimate::ScaleDisableObject);
  EaseField(r, "ScaleEase", &EasyUIAnimate::ScaleEase);
  r.Field("DoColorTween", &EasyUIAnimate::DoColorTween)
      .Field("isImage", &EasyUIAnimate::isImage)
      .Field("isText", &EasyUIAnimate::isText)
      .Field("isRawImage", &EasyUIAnimate::isRawImage)
      .Field("StartColor", &EasyUIAnimate::StartColor)
      .Field("EndColor", &EasyUIAnimate::EndColor)
      .Field("ColorIgnoreTimescale", &EasyUIAnimate::ColorIgnoreTimescale)
      .Field("DoColorTime", &EasyUIAnimate::DoColorTime)
      .Field("DoColorDelay", &EasyUIAnimate::DoColorDelay)
      .Field("ColorDisableObjectOnComplete", &EasyUIAnimate::ColorDisableObjectOnComplete)
      .Field("ColorRepeating", &EasyUIAnimate::ColorRepeating)
      .Field("BoomerangColor", &EasyUIAnimate::BoomerangColor)
      .Field("ColorDisableObject", &EasyUIAnimate::ColorDisableObject);
  EaseField(r, "ColorEase", &EasyUIAnimate::ColorEase);
  r.Field("canvasGroup", &EasyUIAnimate::canvasGroup)
      .Field("FadeCanvasGroup", &EasyUIAnimate::FadeCanvasGroup)
      .Field("FadeInCanvasOnEnable", &EasyUIAnimate::FadeInCanvasOnEnable)
      .Field("CanvasGroupFadeTime", &EasyUIAnimate::CanvasGroupFadeTime)
      .Field("_thisRect", &EasyUIAnimate::_thisRect)
      .Field("_image", &EasyUIAnimate::_image)
      .Field("_text", &EasyUIAnimate::_text)
      .Field("_rawImage", &EasyUIAnimate::_rawImage)
      .Op("CustomDisable", &EasyUIAnimate::CustomDisable)
      .Op("FadeIn", &EasyUIAnimate::FadeIn)
      .Op("FadeOut", &EasyUIAnimate::FadeOut)
      .Op("DoMove", &EasyUIAnimate::DoMove)
      .Op("DoScale", &EasyUIAnimate::DoScale)
      .Op("DoScalePoping", &EasyUIAnimate::DoScalePoping)
      .Op("DoColor", &EasyUIAnimate::DoColor);
}

}  // namespace hunt
