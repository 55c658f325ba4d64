#pragma once
// The values a numeric field holds in the physical world (an agent's radius, a body's mass). The
// reflection refuses a write from outside the game (the driver) beyond them, so such a value never reaches
// the physics or the crowd; the class that owns the field brings its own code's values into it.
namespace hunt::reflect {

template <class V>
struct Range {
  V min;
  V max;
  const char* unit = "";  // " m", " m/s"... as an error sentence shows it

  constexpr bool Holds(V v) const { return v >= min && v <= max; }  // false for NaN
  constexpr V Clamp(V v) const { return v >= min ? (v <= max ? v : max) : min; }  // NaN gives min
};

}  // namespace hunt::reflect
