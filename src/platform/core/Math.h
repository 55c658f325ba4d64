/*
 * Gives the engine its vector, quaternion and colour arithmetic as plain values: operators return
 * new results, and only += and -= change their operand. Rotations are built from an axis, Euler
 * angles or a direction, chained with the quaternion product and applied to vectors with the
 * vector product. That last step assumes unit length, which normalized() restores after rounding
 * has built up. Interpolation comes in pairs, where the plain form clamps t to 0..1 and calls the
 * unclamped one.
 */
#pragma once
// Small value types of the engine layer: vectors, quaternions and colours.
// Left-handed, y up, z forward; angles in degrees where the game states them in degrees.
#include <algorithm>
#include <cmath>

namespace hunt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Needs a non-zero `s`; normalized() tests the length before it divides.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Exact comparison: results that differ only by rounding are unequal.
  constexpr bool operator==(const Vector3&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when only comparing lengths, but the threshold must be squared too:
  // 1e-12 here matches a length of 1e-6.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; zero stays zero.
  Vector3 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-6 count as zero, so callers can detect a missing direction by testing the
    // result for zero.
    return m > 1e-6f ? *this / m : Vector3{};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments flips the sign. In these axes up x forward is
  // right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Linear interpolation; t is not clamped.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  // w = 1 makes a default-constructed quaternion the identity, which leaves vectors unchanged.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }

  // Rotation of `degrees` around `axis` (need not be unit length).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // Half the angle, because applying a quaternion to a vector uses it twice. 90 degrees around y
    // gives (0, 0.707, 0, 0.707). The result has unit length only if the axis is not zero.
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so this order is what makes roll come before pitch and yaw;
    // eulerAngles() inverts exactly this product and must change with it.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
  }
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Euler angles in degrees [each 0..360), the inverse of Euler.
  Vector3 eulerAngles() const;
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

  // Combines two rotations: a * b turns by b first, then by a. Swapping them generally gives
  // another rotation.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates `v` without building a matrix; correct only for a unit quaternion. For 90 degrees
  // around y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last term adds
  // (0, 0, -1), leaving (1, 0, 0).
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Compares components, so q and -q are unequal although they turn vectors the same way; Angle()
  // treats them as equal.
  constexpr bool operator==(const Quaternion&) const = default;

  // Undoes the rotation, provided the quaternion has unit length.
  constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion too short to hold a direction becomes the identity, so no division by zero
    // occurs.
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle between two rotations [degrees, 0..180].
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as one rotation, and the cap keeps rounding from
    // giving acos a value above 1. Identity against 90 degrees around y has dot 0.707, so acos
    // gives 45 degrees, doubled to 90.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
  }
  // Spherical interpolation the shortest way; t is not clamped.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
};

struct Color {
  // A default colour is opaque white, not transparent.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Alpha is blended like the other channels, and nothing is clamped. Halfway from clear() to
  // white() is (0.5, 0.5, 0.5, 0.5), a grey, because clear() has black channels.
  static constexpr Color LerpUnclamped(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  constexpr bool operator==(const Color&) const = default;
};

namespace mathf {
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The tolerance is absolute, so it suits values around 1 or smaller. Near 1000 neighbouring floats
// are about 0.00006 apart, and the default `eps` then accepts only equal values.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace mathf

}  // namespace hunt
