#pragma once
// What a bullet hands to the hit receiver of the body part it meets: the damage it does there, the push
// it gives, where it struck, how far it flew, and which part it was.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

// Which body part a hit receiver stands for. The numbers are what the game's damage and score code
// keeps as its "suffix" (Body is 0, the suffix of a hit that named no special part).
enum class HitSuffix : int { Body = 0, Head = 1, Heart = 2, Lungs = 3 };

// The suffix's name ("Body", "Head", "Heart", "Lungs") [empty for a value outside the enum].
std::string_view HitSuffixName(HitSuffix suffix);
// Parses a suffix by name (ASCII case ignored) [false, `out` untouched, for an unknown name].
bool ParseHitSuffix(std::string_view name, HitSuffix& out);

struct HitInfo {
  int damage = 0;                      // bullet damage x the receiver's multiplier, truncated [>= 0]
  Vector3 force;                       // the bullet's forward x its hit force [world, N s]
  Vector3 point;                       // where the bullet met the collider [world]
  Vector3 normal;                      // surface normal there, facing the shooter [world, unit]
  float distance = 0;                  // straight line from where the bullet started to `point` [m, >= 0]
  HitSuffix suffix = HitSuffix::Body;  // the receiver's suffix
  Ref<GameObject> receiver;            // the object that carries the hit receiver
  Ref<GameObject> collider;            // the object whose collider the bullet met (the receiver's or a child's)
};

}  // namespace hunt
