#pragma once
// Inside the physics folder only: conversions between our math types and Bullet's, and the
// builder that turns colliders into Bullet shapes and owns everything those shapes point into.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

class Collider;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

class BulletShapes {
 public:
  // Adds `collider`'s shape to `compound` at the collider's centre, scaled by `scale` [absolute
  // scale of the object, per axis]; returns false (nothing added) when the collider has no shape to
  // build, which is logged.
  bool AddTo(btCompoundShape& compound, const Collider& collider, Vector3 scale);

 private:
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
  std::vector<std::unique_ptr<std::vector<float>>> heights_;  // heightfields read these in place
};

}  // namespace hunt
