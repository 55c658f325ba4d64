// Queries: ray casts against every collider in the world.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace hunt {
using namespace physics_detail;

namespace {

// Ray hits: the nearest, or every one.
struct RayCallback : btCollisionWorld::RayResultCallback {
  // One reported hit: `fraction` runs from 0 at the ray's start to 1 at its end, and `normal` is
  // already in world space. The pointers are raw, so a hit must be turned into a RaycastHit before
  // any entry is rebuilt or removed.
  struct Found {
    Collider* collider;
    const Entry* entry;
    btScalar fraction;
    btVector3 normal;
  };

  RayCallback(LayerMask m, bool withTriggers, bool every) : mask(m), triggers(withTriggers), all(every) {}

  // Tests one way only, the entry's layer bit against the ray's mask; the layer's own collision
  // mask, which PairFilter also asks, plays no part here. An entry without children has no
  // collider to report and is passed over.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* e = EntryOf(proxy);
    if (!e || e->children.empty()) return false;
    if (e->trigger && !triggers) return false;
    return (e->group() & mask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Entry* e = EntryOf(r.m_collisionObject);
    // For a compound, Bullet puts the child's index in m_triangleIndex. Without shape info, -1
    // makes ChildCollider fall back to the first child.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = e ? e->ChildCollider(index) : nullptr;
    // Returning the fraction unchanged leaves the ray at its present length, so a collider about
    // to be destroyed does not hide what stands behind it.
    if (!c || c->destroyRequested() || c->gameObject().destroyRequested()) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      hits.push_back({c, e, r.m_hitFraction, n});
      return m_closestHitFraction;  // stays at 1: every hit along the ray is wanted
    }
    // In nearest mode `hits` holds at most one element. The fraction returned below shortens the
    // ray for the rest of the test: after a hit at 0.4, Bullet can skip whatever starts beyond it.
    if (hits.empty() || r.m_hitFraction < hits.front().fraction) hits.assign(1, {c, e, r.m_hitFraction, n});
    m_closestHitFraction = hits.front().fraction;
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }

  LayerMask mask;
  bool triggers;
  bool all;
  std::vector<Found> hits;
};

// Checks a ray and gives Bullet's end points, its length cut to the longest ray; false for a ray that
// cannot hit anything.
bool RaySetUp(Vector3 origin, Vector3 direction, float& maxDistance, btVector3& from, btVector3& to) {
  auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // An infinite maxDistance passes and is cut below; an infinite origin or direction does not.
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0) return false;
  // Written back through the reference, because MakeHit must scale fractions by the same length
  // that set `to`: fraction 0.25 of a 40 m ray is 10 m.
  maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
  from = ToBt(origin);
  to = ToBt(origin + d * maxDistance);
  return true;
}

// A hit in the game's terms, from what Bullet found along the ray of `length` [m].
RaycastHit MakeHit(const RayCallback::Found& f, const btVector3& from, const btVector3& to, float length) {
  RaycastHit hit;
  hit.collider = f.collider;
  hit.gameObject = &f.collider->gameObject();
  hit.rigidbody = f.collider->attachedRigidbody();
  hit.point = FromBt(from.lerp(to, f.fraction));
  hit.normal = FromBt(f.normal).normalized();
  hit.distance = static_cast<float>(f.fraction) * length;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  btVector3 from, to;
  if (!RaySetUp(origin, direction, maxDistance, from, to)) return std::nullopt;
  SyncTransforms();
  RayCallback cb(mask, triggers == QueryTriggers::Collide, false);
  impl_->world.rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return MakeHit(cb.hits.front(), from, to, maxDistance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  btVector3 from, to;
  if (!RaySetUp(origin, direction, maxDistance, from, to)) return {};
  SyncTransforms();
  RayCallback cb(mask, triggers == QueryTriggers::Collide, true);
  impl_->world.rayTest(from, to, cb);
  // One hit per collider (the nearest), nearest first; ties in creation order.
  std::vector<RayCallback::Found> best;
  // Bullet may report a collider more than once, for instance for several triangles of a mesh.
  // Fractions 0.6, 0.2 and 0.4 leave 0.2.
  for (const auto& f : cb.hits) {
    auto it = std::find_if(best.begin(), best.end(), [&f](const auto& b) { return b.collider == f.collider; });
    if (it == best.end()) best.push_back(f);
    else if (f.fraction < it->fraction) *it = f;
  }
  // Colliders of one body share an entry and so its seq; on equal fractions the stable sort keeps
  // them in the order they were found.
  std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->seq < b.entry->seq;
  });
  std::vector<RaycastHit> out;
  out.reserve(best.size());
  for (const auto& f : best) out.push_back(MakeHit(f, from, to, maxDistance));
  return out;
}

}  // namespace hunt
