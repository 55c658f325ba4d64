/*
 * Moves and turns one object with two independent tweens after a shared delay. OnEnable caches the
 * transforms and may call DoAnimate, whose coroutine waits and then starts the tweens that are
 * switched on. Their handles stay in Moveid and Rotateid, through which a restart replaces a
 * running tween and OnDisable stops it, so any new tween has to be stored there.
 */
#include "ui_anim/UIAnimatorNew.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenReflect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace hunt {

void UIAnimatorNew::OnEnable() {
  _thisTransform = &transform();
  _thisRectTransform = gameObject().GetComponent<RectTransform>();
  if (StartOnEnable) DoAnimate();
}

void UIAnimatorNew::OnDisable() {
  // This ends a start that is still in its delay; the name must match the one DoAnimate gives the
  // coroutine.
  StopCoroutine("DoAnimate");
  Tweens::Kill(Moveid);
  Tweens::Kill(Rotateid);
}

void UIAnimatorNew::RemapRefs(const CloneMap&) {
  // A copy owns none of the original's tweens, and caches its own transform when it is shown.
  _thisTransform = nullptr;
  _thisRectTransform = nullptr;
  // The handles are cleared, not killed: they came from the original, and killing them would stop
  // its animation.
  Moveid = {};
  Rotateid = {};
}

void UIAnimatorNew::DoAnimate() { StartCoroutine("DoAnimate", Animate()); }

Routine UIAnimatorNew::Animate() {
  // The delay is waited once per DoAnimate; the loops belong to the tweens and do not repeat it.
  if (StartDelay > 0) co_await WaitForSeconds(StartDelay);
  if (LocalMoveXYZ) StartMove();
  if (LocalRotateXYZ) StartRotate();
}

void UIAnimatorNew::StartMove() {
  // A tween this component no longer held a handle to would run on, out of reach of OnDisable.
  Tweens::Kill(Moveid);
  // The cache is empty until OnEnable has run, so a DoAnimate call before that falls back to the
  // component's own transform.
  Transform& own = _thisTransform ? *_thisTransform : transform();
  if (IsObject3D) {
    own.SetPosition(startValueMoveV3);
    Moveid = Tweens::LocalMove(own, endValueMoveV3, MoveDuration);
  } else {
    RectTransform* rect = _thisRectTransform.get();
    if (!rect) {
      Log::Warning("UIAnimatorNew on '{}': the panel has no RectTransform to move; set IsObject3D for a 3D object.",
                   gameObject().name());
      // Only the move is given up; Animate still goes on to StartRotate.
      return;
    }
    rect->SetAnchoredPosition3D(startValueMoveV3);
    Moveid = Tweens::AnchorPos3D(*rect, endValueMoveV3, MoveDuration);
  }
  // Both branches share these settings through the stored handle. As in BubbleFastNew, a loop
  // count of -1 runs without end.
  Moveid.SetEase(MoveEase).SetLoops(MoveLoops, MoveLoopType).SetUpdate(IgnoreTimescale);
}

void UIAnimatorNew::StartRotate() {
  Tweens::Kill(Rotateid);
  // Unlike the move, the rotation needs no RectTransform: without one it turns the plain
  // transform.
  RectTransform* rect = IsObject3D ? nullptr : _thisRectTransform.get();
  Transform& t = rect ? rect->transform() : (_thisTransform ? *_thisTransform : transform());
  t.SetRotation(Quaternion::Euler(startValueRotateV3));
  Rotateid = Tweens::LocalRotate(t, endValueRotateV3, RotateDuration)
                 .SetEase(RotateEase)
                 .SetLoops(RotateLoops, RotateLoopType)
                 .SetUpdate(IgnoreTimescale);
}

HUNT_REFLECT(UIAnimatorNew) {
  r.Field("IsObject3D", &UIAnimatorNew::IsObject3D)
      .Field("StartOnEnable", &UIAnimatorNew::StartOnEnable)
      .Field("IgnoreTimescale", &UIAnimatorNew::IgnoreTimescale)
      .Field("StartDelay", &UIAnimatorNew::StartDelay)
      .Field("LocalMoveXYZ", &UIAnimatorNew::LocalMoveXYZ)
      .Field("MoveDuration", &UIAnimatorNew::MoveDuration)
      .Field("startValueMoveV3", &UIAnimatorNew::startValueMoveV3)
      .Field("endValueMoveV3", &UIAnimatorNew::endValueMoveV3);
  EaseField(r, "MoveEase", &UIAnimatorNew::MoveEase);
  r.Field("MoveLoops", &UIAnimatorNew::MoveLoops);
  LoopTypeField(r, "MoveLoopType", &UIAnimatorNew::MoveLoopType);
  r.Field("LocalRotateXYZ", &UIAnimatorNew::LocalRotateXYZ)
      .Field("RotateDuration", &UIAnimatorNew::RotateDuration)
      .Field("startValueRotateV3", &UIAnimatorNew::startValueRotateV3)
      .Field("endValueRotateV3", &UIAnimatorNew::endValueRotateV3);
  EaseField(r, "RotateEase", &UIAnimatorNew::RotateEase);
  r.Field("RotateLoops", &UIAnimatorNew::RotateLoops);
  LoopTypeField(r, "RotateLoopType", &UIAnimatorNew::RotateLoopType);
  // The transform is reported as its object's path, or as null while nothing is cached.
  r.JsonField("_thisTransform",
              [](UIAnimatorNew& self) {
                return self._thisTransform ? Json(self._thisTransform->gameObject().Path()) : Json(nullptr);
              })
      .Field("_thisRectTransform", &UIAnimatorNew::_thisRectTransform);
  TweenHandleField(r, "Moveid", &UIAnimatorNew::Moveid);
  TweenHandleField(r, "Rotateid", &UIAnimatorNew::Rotateid);
  r.Op("DoAnimate", &UIAnimatorNew::DoAnimate);
}

}  // namespace hunt
