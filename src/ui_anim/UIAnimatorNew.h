#pragma once
// Moves and turns a panel (its rectangle) or a 3D object (its transform) when shown, optionally in
// loops (-1: for ever): after StartDelay on the game clock, the position jumps to its start and tweens to
// its end, the rotation likewise the shortest way. Hiding the object stops the wait and kills both tweens
// where they stand. The component owns its two tweens: starting again replaces them.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace hunt {

class RectTransform;
class Transform;

class UIAnimatorNew : public Component {
  HUNT_COMPONENT(UIAnimatorNew)

 public:
  void OnEnable() override;   // caches the transform; DoAnimate when StartOnEnable
  void OnDisable() override;  // stops the wait, kills Moveid and Rotateid uncompleted
  void RemapRefs(const CloneMap& map) override;

  // After StartDelay: the move and the rotation that are switched on.
  void DoAnimate();

  // ---- Fields, in the design's order ----
  bool IsObject3D = false;  // the transform's local position, not the rectangle's anchored position
  bool StartOnEnable = true;
  bool IgnoreTimescale = true;  // both tweens on unscaled time
  float StartDelay = 0;         // [s, game time]

  bool LocalMoveXYZ = false;
  float MoveDuration = 1;  // [s, one play]
  Vector3 startValueMoveV3;
  Vector3 endValueMoveV3;
  Ease MoveEase = Ease::Linear;
  int MoveLoops = 0;  // plays as the tween library counts them [0 and 1: once; -1: endless]
  LoopType MoveLoopType = LoopType::Restart;

  bool LocalRotateXYZ = false;
  float RotateDuration = 1;  // [s, one play]
  Vector3 startValueRotateV3;  // [Euler angles, degrees]
  Vector3 endValueRotateV3;
  Ease RotateEase = Ease::Linear;
  int RotateLoops = 0;
  LoopType RotateLoopType = LoopType::Restart;

  Transform* _thisTransform = nullptr;  // this object's own transform (it lives as long as the component)
  Ref<RectTransform> _thisRectTransform;
  TweenHandle Moveid;
  TweenHandle Rotateid;

 private:
  Routine Animate();
  void StartMove();
  void StartRotate();
};

}  // namespace hunt
