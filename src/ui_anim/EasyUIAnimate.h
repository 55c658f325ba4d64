#pragma once
// A panel's entrance, set up in the scene: when the object is shown it slides its rectangle, scales it,
// recolours its graphics and fades its opacity group, each as its switches say, and again on its first
// frame (so on the first showing a sequence switched on for both runs twice side by side, as the panels
// were tuned with).
//
// Each sequence sets its start value, waits its delay on the game clock (a paused game holds the wait;
// a zero delay does not wait at all), then tweens to its end value on unscaled or game time. Hiding the
// object stops the waits with the object's coroutines but leaves the running tweens alone;
// CustomDisable stops this component's sequences and kills every tween in the game where it stands.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace hunt {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

class EasyUIAnimate : public Component {
  HUNT_COMPONENT(EasyUIAnimate)

 public:
  void OnEnable() override;  // caches the rectangle and graphics, starts what the on-enable switches say
  void Start() override;     // first frame: the slide, scaling and colour change that are on, whatever else
  void RemapRefs(const CloneMap& map) override;

  // ---- Buttons may call these ----
  void CustomDisable();  // stops this component's sequences and calls, then kills every tween uncompleted
  void FadeIn();         // shows the group's object, opacity 0 -> 1 over CanvasGroupFadeTime
  void FadeOut();        // shows the group's object, opacity 1 -> 0 over CanvasGroupFadeTime, then hides it

  // ---- The four sequences ----
  void DoMove();
  void DoScale();         // the pop instead when PopingEffect is on
  void DoScalePoping();   // StartScale -> EndScale -> StartScale, for ever
  void DoColor();

  // ---- Fields, in the design's order ----
  bool Move = false;
  float MoveStartX = 0;
  float MoveStartY = 0;
  float MoveEndX = 0;
  float MoveEndY = 0;
  float MoveTime = 0.5f;   // [s]
  float MoveDelay = 0;     // [s, game time]
  bool MoveIgnoreTimescale = true;
  bool MoveStartOnEnable = true;
  bool MoveRepeating = false;
  bool MoveDisableObjectOnComplete = false;
  Ref<GameObject> MoveDisableObject;
  Ease MoveEasy = Ease::Linear;

  bool Scale = false;
  bool PopingEffect = false;
  float StartScale = 0;
  float EndScale = 1;
  float ScaleTime = 0.5f;  // [s; one whole pop]
  float ScaleDelay = 0;    // [s, game time]
  bool ScaleIgnoreTimescale = true;
  bool ScaleStartInEnable = true;  // also starts the colour change on showing
  bool ScaleRepeating = false;
  bool ScaleDisableObjectOnComplete = false;
  Ref<GameObject> ScaleDisableObject;
  Ease ScaleEase = Ease::Linear;

  bool DoColorTween = false;
  bool isImage = false;     // set when shown; once set, stays set
  bool isText = false;
  bool isRawImage = false;
  Color StartColor{1, 1, 1, 0};
  Color EndColor{1, 1, 1, 1};
  bool ColorIgnoreTimescale = true;
  float DoColorTime = 1;   // [s]
  float DoColorDelay = 1;  // [s, game time]
  bool ColorDisableObjectOnComplete = false;
  bool ColorRepeating = false;
  bool BoomerangColor = false;  // end colour, back to the start colour, again: for ever
  Ref<GameObject> ColorDisableObject;
  Ease ColorEase = Ease::Linear;

  Ref<CanvasGroup> canvasGroup;  // taken when shown, when FadeCanvasGroup is on
  bool FadeCanvasGroup = false;
  bool FadeInCanvasOnEnable = true;
  float CanvasGroupFadeTime = 0.5f;  // [s]

  Ref<RectTransform> _thisRect;
  Ref<Image> _image;
  Ref<Text> _text;
  // The engine has no raw-picture class of its own: any graphic on the object that is neither a picture
  // nor a text counts as the raw picture.
  Ref<Graphic> _rawImage;

 private:
  // Starts a sequence as a coroutine of this component; a hidden object starts nothing, so the
  // repeating sequences of a hidden panel end with the tween that was running.
  void RunSequence(const char* name, Routine sequence);
  Routine MoveSequence();
  Routine ScaleSequence();
  Routine PopSequence();
  Routine ColorSequence();
  // Tweens every present graphic to `target`; `done` runs once when the pass ends (the last of its tweens
  // has completed), however many graphics the object has. Without a graphic the pass still lasts DoColorTime.
  void ColorPass(Color target, void (EasyUIAnimate::*done)());
  void MoveComplete();
  void ScaleComplete();
  void ColorComplete();

  float colorClock_ = 0;  // what the colour pass tweens when the object has no graphic
};

}  // namespace hunt
