/*
 * Eases a camera towards one child of a parent object, chosen by index. The stepping methods only
 * change the index and zero the progress; Update does the moving. It blends from the current pose,
 * not from a stored start, so each frame covers the share `t` of what is still left.
 */
#include "hunt/CamLerp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hunt {
namespace {

// Spherical interpolation of two points seen from the origin: the direction turns the short way and
// the length changes linearly [t clamped to 0..1].
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = mathf::Clamp01(t);
  const float la = a.magnitude(), lb = b.magnitude();
  // A point at the origin has no direction to turn, and dividing by its length would fail.
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  const Vector3 da = a / la, db = b / lb;
  const float cosine = std::clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // Nearly equal directions give a cross product too short to serve as an axis.
  if (angle < 1e-4f) return Vector3::Lerp(a, b, t);
  Vector3 axis = Vector3::Cross(da, db);
  if (axis.sqrMagnitude() < 1e-12f) {  // opposite directions: turn about any axis across them
    // World up serves unless the direction itself is nearly vertical, where that cross product
    // would vanish too.
    axis = Vector3::Cross(da, std::fabs(da.y) < 0.9f ? Vector3::up() : Vector3::right());
  }
  const Vector3 dir = Quaternion::AngleAxis(angle * t * kRad2Deg, axis) * da;
  return dir * mathf::Lerp(la, lb, t);
}

}  // namespace

CamLerp* CamLerp::instance = nullptr;

void CamLerp::Awake() { instance = this; }

void CamLerp::OnDestroy() {
  // A newcomer may already have taken the place; clearing it then would lose the live one.
  if (instance == this) instance = nullptr;
}

void CamLerp::Update() {
  // With 5 s and 0.02 s frames `t` grows by 0.004 a frame. A time of zero or less jumps to the
  // station.
  if (time2reach > 0) t += Time::deltaTime() / time2reach;
  else t = 1;
  GameObject* stations = parent.get();
  if (!stations) return;
  Transform* station = stations->transform().GetChild(num);
  if (!station) return;
  transform().SetPosition(Slerp(transform().position(), station->position(), t));
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), station->rotation(), t));
}

void CamLerp::OnNext() {
  t = 0;
  const int last = parent ? parent->transform().childCount() - 1 : 0;
  // With three stations 2 stays 2. With none `last` is -1, and the outer max brings the index back
  // to 0.
  num = std::max(0, std::min(num + 1, last));
}

void CamLerp::OnPrevious() {
  t = 0;
  num = std::max(num - 1, 0);
}

Transform* CamLerp::GetNextPosition() {
  GameObject* stations = parent.get();
  const int count = stations ? stations->transform().childCount() : 0;
  // Short of the last station the index stays as it is: of three, 1 stays 1 and 2 becomes 0.
  if (num >= count - 1) num = 0;
  t = 0;
  return stations ? stations->transform().GetChild(num) : nullptr;
}

HUNT_REFLECT(CamLerp) {
  r.Instance(&CamLerp::instance)
      .Field("parent", &CamLerp::parent)
      .Field("t", &CamLerp::t)
      .Field("time2reach", &CamLerp::time2reach)
      .Field("num", &CamLerp::num)
      .Op("OnNext", &CamLerp::OnNext)
      .Op("OnPrevious", &CamLerp::OnPrevious);
}

}  // namespace hunt
