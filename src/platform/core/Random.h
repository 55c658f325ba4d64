#pragma once
// The game's one seedable random generator (mt19937 underneath, with our own stable mappings so the
// same seed gives the same game on every platform).
#include <cstdint>

#include "platform/core/Math.h"

namespace hunt {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static std::uint32_t seed();
  // A whole number from `min` to `max`, both included; swapped when max < min.
  static int RangeInclusive(int min, int max);
  // A whole number from `min` up to but not including `max`; `min` when max <= min.
  static int RangeExclusive(int min, int max);
  // A fraction from `min` to `max`, both included.
  static float Range(float min, float max);
  // A fraction from 0 to 1, both included.
  static float value();
  // A point inside the unit sphere (radius <= 1), uniformly distributed.
  static Vector3 insideUnitSphere();
  // A point on the unit circle's disc (radius <= 1).
  static Vector2 insideUnitCircle();
  // Uniform unit quaternion.
  static Quaternion rotation();
};

}  // namespace hunt
