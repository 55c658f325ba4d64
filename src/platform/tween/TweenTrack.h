#pragma once
// The property a tween drives: reads its start value once, then writes values along the way from
// start to end. Kept apart from Tween so that one Tween class serves every value type.
//
// TweenTrack is the face Tween talks to; ValueTrack<V> is the one implementation, over a getter
// and a setter. Both live here because the second is a three-line template of the first.
#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/Math.h"

namespace hunt {

// The value types a tween can drive.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
                     std::same_as<V, Color> || std::same_as<V, Quaternion>;

namespace tween_detail {

inline float Mix(float a, float b, float p) { return mathf::LerpUnclamped(a, b, p); }
inline Vector2 Mix(Vector2 a, Vector2 b, float p) { return a + (b - a) * p; }
inline Vector3 Mix(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
inline Color Mix(Color a, Color b, float p) { return Color::LerpUnclamped(a, b, p); }
// Rotation the shortest way from a towards b; p outside [0, 1] keeps turning about the same axis,
// so p = 2 is twice the turn (what incremental loops need).
inline Quaternion Mix(Quaternion a, Quaternion b, float p) {
  Quaternion d = a.conjugate() * b;  // a and b are unit rotations
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (s < 1e-7f) return a;
  float angleDeg = 2.0f * std::atan2(s, d.w) * kRad2Deg;
  return (a * Quaternion::AngleAxis(angleDeg * p, Vector3{d.x, d.y, d.z})).normalized();
}

}  // namespace tween_detail

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value from the property.
  virtual void Capture() = 0;
  // Writes start + (end - start) * progress to the property [progress: any; 0 start, 1 end].
  virtual void Apply(float progress) = 0;
};

template <TweenValue V>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<V()> getter, std::function<void(V)> setter, V end)
      : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}
  void Capture() override { start_ = get_(); }
  void Apply(float progress) override { set_(tween_detail::Mix(start_, end_, progress)); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

}  // namespace hunt
