#pragma once
// The bullet of the bullet camera. It flies from the gun's bullet point straight to the hit point at
// `speed` metres per second of game time (so the bullet camera's standstill and slow motion hold it
// back), carrying the action camera. 0.02 s after it appears the action camera starts to shake, the
// speed streaks show and the bullet's own sound plays. On arrival it ends the bullet camera: the
// animal dies, the action camera turns into the follow camera that watches the body and stays in the
// world, the special-shot banner shows, and the bullet is gone.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class MyCustomBullet : public Component {
  HUNT_COMPONENT(MyCustomBullet)

 public:
  // Squared distance to the target below which the bullet has arrived [m^2].
  static constexpr float kArrivedSqr = 1e-10f;
  // Game time from the bullet's appearance to the start of the shake [s].
  static constexpr float kEffectsDelay = 0.02f;

  void Start() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override;

  // The shake on, the animator off, the streaks and the sound on (own timed step).
  void StartEffects();
  // The arrival at the target.
  void Impact();
  // Whether the impact has run.
  bool arrived() const { return arrived_; }

  // ---- Fields, in the design's order ----
  float speed = 100;         // [m/s of game time, Limit: >= 0]
  Vector3 target;            // the hit point [world]
  Ref<GameObject> ActionCam; // child camera with an Animator, a CameraShake and a CameraFollowObject
  Ref<GameObject> SpeedParticle;
  int onetime = 0;           // not used

 private:
  bool arrived_ = false;
};

}  // namespace hunt
