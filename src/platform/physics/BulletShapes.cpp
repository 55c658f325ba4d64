/*
 * Turns one collider into a Bullet shape and hangs it in a compound at the collider's scaled
 * centre. The scale, its sign dropped, is worked into the shape itself, so the compound needs
 * none. Bullet keeps raw pointers to the shapes, and some of these point on into height or
 * triangle data; this object owns them all and must outlive the compound.
 */
#include "platform/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TerrainCollider.h"

namespace hunt {
namespace {

constexpr float kSmallest = 1e-4f;   // no shape gets thinner than this [world units]
constexpr float kBoxMargin = 0.04f;  // Bullet's usual margin, shrunk for small boxes

// NaN and infinity become 0, which the box, sphere and capsule cases then raise to kSmallest.
float Finite(float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; }

Vector3 Abs(Vector3 v) { return {Finite(v.x), Finite(v.y), Finite(v.z)}; }

}  // namespace

bool BulletShapes::AddTo(btCompoundShape& compound, const Collider& collider, Vector3 scale) {
  const ColliderShape s = collider.shape();
  scale = Abs(scale);
  const Vector3 offset = Vector3::Scale(s.center, scale);
  std::unique_ptr<btCollisionShape> shape;
  btTransform local(btQuaternion::getIdentity(), ToBt(offset));

  switch (s.kind) {
    case ColliderKind::Box: {
      Vector3 half = Vector3::Scale(Abs(s.size), scale) * 0.5f;
      half = {std::max(half.x, kSmallest), std::max(half.y, kSmallest), std::max(half.z, kSmallest)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box, so it may not exceed a half extent. A size of (2, 0, 1) at
      // scale 1 gives halves of (1, 0.0001, 0.5) and a margin of 0.0001.
      box->setMargin(std::min({kBoxMargin, half.x, half.y, half.z}));
      shape = std::move(box);
      break;
    }
    case ColliderKind::Sphere: {
      // A sphere cannot stretch along one axis, so the largest scale decides: radius 0.5 at scale
      // (1, 2, 3) gives 1.5.
      const float r = Finite(s.radius) * std::max({scale.x, scale.y, scale.z});
      shape = std::make_unique<btSphereShape>(std::max(r, kSmallest));
      break;
    }
    case ColliderKind::Capsule: {
      const int d = s.direction;
      const float axial = d == 0 ? scale.x : d == 2 ? scale.z : scale.y;
      const float radial = d == 0 ? std::max(scale.y, scale.z) : d == 2 ? std::max(scale.x, scale.y)
                                                                        : std::max(scale.x, scale.z);
      const float r = std::max(Finite(s.radius) * radial, kSmallest);
      // Bullet wants the length between the cap centres. Radius 0.5 and height 2 along y give 1 at
      // scale 1; at scale (2, 1, 2) the radius is 1 and the length 0, which leaves a sphere.
      const float cylinder = std::max(0.0f, Finite(s.height) * axial - 2 * r);
      if (d == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (d == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderKind::Heightfield: {
      const auto& t = static_cast<const TerrainCollider&>(collider);
      if (!t.isHeightfield()) {
        Log::Warning("TerrainCollider '{}' has neither heights nor triangles: it collides with nothing",
                     collider.gameObject().name());
        return false;
      }
      // A heap copy, so data() stays valid when the pointer moves into heights_, whatever the
      // terrain later does with its own heights.
      auto data = std::make_unique<std::vector<float>>(t.heights());
      const auto [lo, hi] = std::minmax_element(data->begin(), data->end());
      const float minH = *lo, maxH = *hi;
      auto field = std::make_unique<btHeightfieldTerrainShape>(t.cols(), t.rows(), data->data(), minH, maxH, 1, false);
      field->setLocalScaling(btVector3(t.cellSize() * scale.x, scale.y, t.cellSize() * scale.z));
      field->buildAccelerator();
      // Bullet centres a heightfield on its bounds; ours starts at the object's origin.
      const Vector3 middle{(t.cols() - 1) * t.cellSize() * 0.5f, (minH + maxH) * 0.5f,
                           (t.rows() - 1) * t.cellSize() * 0.5f};
      // With 5 columns and 5 rows of cell size 2, heights from 0 to 10 and scale 1, the shape
      // moves by (4, 5, 4).
      local.setOrigin(ToBt(offset + Vector3::Scale(middle, scale)));
      heights_.push_back(std::move(data));
      shape = std::move(field);
      break;
    }
    case ColliderKind::TriangleMesh: {
      const auto& t = static_cast<const TerrainCollider&>(collider);
      auto mesh = std::make_unique<btTriangleMesh>(true, false);
      const auto& v = t.vertices();
      const auto& idx = t.indices();
      // Leftover indices that make no full triangle are skipped: 7 indices give two triangles.
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        mesh->addTriangle(ToBt(Vector3::Scale(v[idx[i]], scale)), ToBt(Vector3::Scale(v[idx[i + 1]], scale)),
                          ToBt(Vector3::Scale(v[idx[i + 2]], scale)), false);
      shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
      // The BVH shape reads its triangles from this mesh, so the mesh is kept as long as the
      // shape.
      meshes_.push_back(std::move(mesh));
      break;
    }
  }
  compound.addChildShape(local, shape.get());
  shapes_.push_back(std::move(shape));
  return true;
}

}  // namespace hunt
