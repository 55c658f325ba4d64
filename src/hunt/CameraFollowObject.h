#pragma once
// The follow camera of the bullet camera's end. When it starts (the frame after the impact switched it
// on) it takes the dead body as its target, and 3 s of game time later it hands the screen back (HUD
// controls and player camera) and removes its own object. Start, not OnEnable: a component that a scene
// builder adds and switches off on a bullet template never starts, so only the bullet's copy hands back. Every frame it keeps `followDistance` behind and `followHeight`
// above the target along the line from itself to the target (or along `fixedLookDirection`), jumping
// there or closing `smoothSpeed` x frame time of the way, and faces the target; with `onetime` it only
// turns to face it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class CameraFollowObject : public Component {
  HUNT_COMPONENT(CameraFollowObject)

 public:
  // Game time from switching on to handing the screen back [s].
  static constexpr float kHandBackDelay = 3;

  void Start() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override { TargetObject.Remap(map); }

  // The HUD back and the camera object gone (own timed step).
  void HandBack();
  // Where the follow step aims for, seen from `from` [world].
  Vector3 FollowPosition(Vector3 from, Vector3 target) const;

  // ---- Fields, in the design's order ----
  Ref<GameObject> TargetObject;
  float followDistance = 5;   // [m]
  float followHeight = 2;     // [m]
  bool smoothedFollow = false;
  float smoothSpeed = 5;      // [share of the remaining offset per second]
  bool useFixedLookDirection = false;
  Vector3 fixedLookDirection{1, 1, 1};
  bool onetime = false;
};

}  // namespace hunt
