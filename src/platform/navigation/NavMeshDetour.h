#pragma once
// The Detour objects behind a NavMesh. Included only by the navigation folder's own sources: game
// code never sees a Detour type.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"

namespace hunt {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  // Queries change the node pool but not the mesh, so const NavMesh queries may use it.
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
  dtQueryFilter filter;  // every walkable polygon
  int polygons = 0;
  Vector3 bmin, bmax;

  // The nearest polygon to `p` within `halfExtents`, and the nearest point on it [0 when none].
  dtPolyRef Nearest(Vector3 p, Vector3 halfExtents, Vector3& nearest) const;
};

// Polygon flag of walkable ground.
inline constexpr unsigned short kWalkFlag = 0x01;

inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace hunt
