#pragma once
// The game's face of the physics world: ray casts and gravity of the running engine's world.
//
// Ray casts see every collider as its transform stands at the moment of the call (the world is
// brought up to date first), skip triggers unless asked to include them, and never hit colliders
// of inactive or destroyed objects. A ray that starts inside a collider does not hit that collider.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

enum class QueryTriggers { Ignore, Collide };

class Physics {
 public:
  // Longest ray [world units]; longer (or infinite) distances are cut to it.
  static constexpr float kMaxRayDistance = 100000;

  // The nearest collider on the ray from `origin` along `direction` within `maxDistance` whose
  // object's layer is in `mask` [direction: any length but zero; maxDistance: world units, > 0;
  // returns nothing when none, or when the input is not finite].
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxRayDistance,
                                           LayerMask mask = layers::kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider on the ray, one hit each, nearest first [same limits as Raycast].
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxRayDistance,
                                            LayerMask mask = layers::kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Ignore);

  // Gravity of the running engine's world [m/s^2, world; (0, -9.81, 0) at first].
  static Vector3 gravity();
  static void SetGravity(Vector3 g);
};

}  // namespace hunt
