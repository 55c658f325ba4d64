#pragma once
// A path on the navmesh as a list of corners: the start, every turning point, the end.
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

enum class NavMeshPathStatus {
  Complete,  // reaches the requested end
  Partial,   // the end cannot be reached: the path stops at the nearest reachable point
  Invalid,   // no path: a point is off the mesh, or the mesh is empty
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<Vector3> corners;  // [world m]; empty when Invalid

  // Length along the corners [m, >= 0].
  float Length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace hunt
