/*
 * Draws integers, fractions, points and rotations from one shared engine. Every draw ends in that
 * engine, mostly through Below, so the order of calls decides what each caller gets for a given
 * seed. Rejected draws use up engine outputs too.
 */
#include "platform/core/Random.h"

#include <random>
#include <utility>

namespace hunt {
namespace {
struct Gen {
  std::uint32_t seed = 5489u;
  std::mt19937 engine{5489u};
};
Gen& G() {
  static Gen g;
  return g;
}
// A uniform integer below `bound` without modulo bias [Limit: bound >= 1].
std::uint32_t Below(std::uint32_t bound) {
  // The largest multiple of `bound` that fits; draws from it upward are redone. For bound 10 it is
  // 4294967290, so each remainder is equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  std::uint32_t r;
  do r = G().engine();
  while (r >= limit);
  return r % bound;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
  G().seed = seed;
  G().engine.seed(seed);
}

std::uint32_t Random::seed() { return G().seed; }

int Random::RangeInclusive(int min, int max) {
  if (max < min) std::swap(min, max);
  // Computed in 64 bits because the full int range has 2^32 values, which would wrap to 0 in 32
  // bits.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  if (span > UINT32_MAX) return static_cast<int>(static_cast<std::int64_t>(min) + G().engine());
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(static_cast<std::uint32_t>(span)));
}

int Random::RangeExclusive(int min, int max) {
  if (max <= min) return min;
  return RangeInclusive(min, max - 1);
}

float Random::value() {
  // 24 bits: every value k / 2^24 for k in 0..2^24 is reachable, 1 included.
  return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1, 1), Range(-1, 1)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  for (;;) {
    Quaternion q{Range(-1, 1), Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    float m = Quaternion::Dot(q, q);
    // Points outside the unit ball would favour the corners of the cube, and a tiny length would
    // normalise badly.
    if (m > 1e-4f && m <= 1.0f) return q.normalized();
  }
}

}  // namespace hunt
