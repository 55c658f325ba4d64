/*
 * Answers position and path questions by handing them to a Detour query. Nearest snaps a world
 * point to a polygon, and both SamplePosition and CalculatePath start from it. A path is then
 * built in two stages: a corridor of polygons, and the straight corners pulled through it.
 */
#include "platform/navigation/NavMesh.h"

#include <cmath>

#include "platform/navigation/NavMeshDetour.h"

namespace hunt {
namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Returns 0 when nothing is found, and writes `nearest` only on a hit. Detour reports success even
// when the box holds no polygon, so ref has to be tested besides the status.
dtPolyRef NavMesh::Impl::Nearest(Vector3 p, Vector3 halfExtents, Vector3& nearest) const {
  if (!query || !Finite(p)) return 0;
  const float center[3] = {p.x, p.y, p.z};
  const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float pt[3] = {0, 0, 0};
  dtPolyRef ref = 0;
  if (dtStatusFailed(query->findNearestPoly(center, ext, &filter, &ref, pt))) return 0;
  if (ref) nearest = FromDetour(pt);
  return ref;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
  impl_->filter.setIncludeFlags(kWalkFlag);
  impl_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// Also true without a query, which CalculatePath relies on before it uses the query directly.
bool NavMesh::empty() const { return impl_->polygons == 0 || !impl_->query; }
int NavMesh::polygonCount() const { return impl_->polygons; }
Vector3 NavMesh::boundsMin() const { return impl_->bmin; }
Vector3 NavMesh::boundsMax() const { return impl_->bmax; }

// A hit 1.5 m off along both x and z is about 2.12 m away, so a maxDistance of 2 drops it although
// it lies inside the box.
std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
  if (empty() || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
  Vector3 nearest;
  if (!impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, nearest)) return std::nullopt;
  // The search box reaches into its corners; keep to the sphere the caller asked for.
  if (Vector3::Distance(point, nearest) > maxDistance) return std::nullopt;
  return nearest;
}

NavMeshPath NavMesh::CalculatePath(Vector3 from, Vector3 to) const {
  NavMeshPath out;
  if (empty()) return out;
  Vector3 start, end;
  const dtPolyRef startRef = impl_->Nearest(from, kSearchExtents, start);
  const dtPolyRef endRef = impl_->Nearest(to, kSearchExtents, end);
  if (!startRef || !endRef) return out;

  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(impl_->query->findPath(startRef, endRef, s, e, &impl_->filter, polys, &count, kMaxPathPolys)) ||
      count == 0)
    return out;
  // When the goal cannot be reached, findPath still succeeds with a corridor to the polygon it
  // found closest to it, so the last polygon tells the two cases apart.
  const bool partial = polys[count - 1] != endRef;
  if (partial) {
    float closest[3];
    if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) return out;
    // Pulls the end onto the last polygon reached, so the corners finish inside the corridor
    // instead of aiming at the unreachable point.
    e[0] = closest[0], e[1] = closest[1], e[2] = closest[2];
  }
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &ncorners,
                                                     kMaxCorners)) ||
      ncorners == 0)
    return out;
  out.corners.reserve(static_cast<std::size_t>(ncorners));
  // Corners are packed as three floats each, so corner 2 starts at index 6.
  for (int i = 0; i < ncorners; ++i) out.corners.push_back(FromDetour(&corners[i * 3]));
  out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return out;
}

}  // namespace hunt
