#pragma once
// A bullet in flight. It starts where it is launched (the gun's bullet spawn point) and travels in a
// straight line at `speed` metres per second of game time, so the bullet camera's slow motion slows it
// with everything else (at time scale 0.2 it arrives five times later; at 0 it hangs in the air).
// Each frame it casts a ray over the stretch it is about to cover; on the first collider it meets it
// hands the hit to the nearest active HitReceiver on that collider's object or its parents, pushes a
// dynamic rigid body it struck, leaves an impact effect, and destroys itself. A bullet that has flown
// `range` metres without meeting anything is destroyed.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/gunkit/HitInfo.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class Bullet : public Component {
  HUNT_COMPONENT(Bullet)

 public:
  // Seconds an impact effect stays when nothing says otherwise.
  static constexpr float kDefaultImpactLifetime = 2;

  Bullet() = default;
  // A copy has not been launched and has flown nowhere.
  Bullet(const Bullet& other);

  void Start() override;
  void Update() override;
  void RemapRefs(const CloneMap& map) override { impactEffect.Remap(map); }

  // Starts the flight from `origin` along `direction` [world; a zero or non-finite direction takes the
  // object's forward]. A bullet left unlaunched starts from where it stands along its forward.
  void Launch(Vector3 origin, Vector3 direction);
  // Leaves this bullet's impact effect at `point`, facing along `normal` [world] [returns the effect
  // object, destroyed after impactLifetime seconds of game time].
  GameObject& SpawnImpact(Vector3 point, Vector3 normal) const;
  // An impact effect from `effectTemplate` (a plain object named "BulletImpact" when null) at `point`,
  // facing along `normal`, destroyed after `lifetime` seconds of game time [Limit: >= 0].
  static GameObject& SpawnImpact(const GameObject* effectTemplate, float lifetime, Vector3 point, Vector3 normal);

  // Where the flight started [world].
  Vector3 startPosition() const { return start_; }
  // Unit direction of flight [world].
  Vector3 direction() const { return direction_; }
  // Metres flown so far [>= 0, at most range].
  float travelled() const { return static_cast<float>(travelled_); }
  // True once the bullet has met a collider (it is then being destroyed).
  bool hasHit() const { return hasHit_; }
  // What the last hit delivered (valid once hasHit()).
  const HitInfo& lastHit() const { return lastHit_; }

  float speed = 300;          // [m/s of game time, Limit: >= 0]
  float damage = 50;          // before the receiver's multiplier [Limit: >= 0]
  float hitForce = 10;        // impulse along the flight on what it strikes [N s, Limit: >= 0]
  float range = 300;          // flight after which the bullet is gone [m, Limit: > 0]
  LayerMask mask = layers::kDefaultRaycastLayers;  // what its rays see
  Ref<GameObject> impactEffect;  // template of the impact effect; null: a plain marker object
  float impactLifetime = kDefaultImpactLifetime;   // seconds of game time an impact effect stays [Limit: >= 0]

 private:
  void Deliver(const RaycastHit& hit);

  bool launched_ = false;
  bool hasHit_ = false;
  Vector3 start_;
  Vector3 direction_{0, 0, 1};
  double travelled_ = 0;
  HitInfo lastHit_;
};

}  // namespace hunt
