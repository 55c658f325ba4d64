/*
 * Gathers a level's ground and obstacles into flat arrays of coordinates, triangle indices and one
 * walkable flag per triangle, which the navmesh builder reads. The public shape adders check their
 * whole input before appending, so a refused call logs, returns false and leaves the geometry
 * unchanged. Each shape's indices are shifted by the vertices already present, so shapes can be
 * added in any order. A box also leaves a volume, a convex footprint with a height span, from
 * which the builder removes the ground inside it.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace hunt {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cross product of o->a and o->b: positive when b lies left of o->a, negative when right, 0 when
// the three are in line. For (0,0), (1,0), (0,1) it is 1.
float Turn(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull of points in the plane, counter-clockwise, without collinear points (monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
  // The sweep needs this order. Equal points end up side by side, give a turn of 0 and are
  // dropped.
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // Goes back over the points for the upper chain; `lower` stops it from removing points of the
  // finished lower one. The input must not be empty, or p.size() - 1 would wrap; AddBox passes
  // eight points.
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped: a unit square
  // reaches k = 5 and keeps 4 corners.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

// The returned index counts points, not floats; readers multiply it by 3.
int NavMeshGeometry::AddVertex(Vector3 v) {
  vertices_.push_back(v.x);
  vertices_.push_back(v.y);
  vertices_.push_back(v.z);
  return vertexCount() - 1;
}

// Indices refer to the whole geometry, not to one shape. A true flag only permits walking: the
// builder still rules out triangles that are too steep.
void NavMeshGeometry::AddTriangle(int a, int b, int c, bool walkable) {
  triangles_.push_back(a);
  triangles_.push_back(b);
  triangles_.push_back(c);
  walkable_.push_back(walkable ? 1 : 0);
}

bool NavMeshGeometry::AddHeightfield(Vector3 origin, int rows, int cols, float cellSize,
                                     const std::vector<float>& heights) {
  // Written as !(cellSize > 0) so that NaN fails too. Small or negative counts are refused before
  // the casts to size_t.
  if (rows < 2 || cols < 2 || !(cellSize > 0) || !std::isfinite(cellSize) || !Finite(origin) ||
      heights.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {
    Log::Error("Navmesh geometry: a heightfield needs at least 2 x 2 samples, a positive cell size and "
               "rows x cols heights (got {} x {}, cell {}, {} heights)",
               rows, cols, cellSize, heights.size());
    return false;
  }
  for (float h : heights) {
    if (!std::isfinite(h)) {
      Log::Error("Navmesh geometry: a heightfield holds a height that is not a number");
      return false;
    }
  }
  const int first = vertexCount();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      AddVertex({origin.x + static_cast<float>(c) * cellSize,
                 origin.y + heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                                    static_cast<std::size_t>(c)],
                 origin.z + static_cast<float>(r) * cellSize});
  // Two triangles per cell, wound to face up: (r, c), (r+1, c), (r, c+1) and (r, c+1), (r+1, c), (r+1, c+1).
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      // With first = 0 and cols = 3, the cell r = 1, c = 0 has a = 3, b = 4, d = 6, e = 7. The
      // opposite winding would turn the normals down, and Recast would not mark the ground
      // walkable.
      const int a = first + r * cols + c, b = a + 1, d = a + cols, e = d + 1;
      AddTriangle(a, d, b, true);
      AddTriangle(b, d, e, true);
    }
  }
  return true;
}

bool NavMeshGeometry::AddBox(Vector3 center, Vector3 size, Quaternion rotation) {
  // One NaN or infinite component makes the sum non-finite, so a single test covers the whole
  // rotation.
  if (!Finite(center) || !Finite(size) || !(size.x > 0 && size.y > 0 && size.z > 0) ||
      !std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) {
    Log::Error("Navmesh geometry: an obstacle box needs a finite centre and a positive size");
    return false;
  }
  const Vector3 h = size * 0.5f;
  const Quaternion q = rotation.normalized();
  const int first = vertexCount();
  Volume volume;
  volume.minY = std::numeric_limits<float>::max();
  volume.maxY = std::numeric_limits<float>::lowest();
  std::vector<Vector2> flat;
  // Corner i has x from bit 0, y from bit 1, z from bit 2 (0: minus half size, 1: plus).
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Corner 5 (binary 101) is +x, -y, +z; the face table below relies on this numbering.
    const Vector3 corner = center + q * local;
    AddVertex(corner);
    // The footprint's y holds world z, as the builder expects.
    flat.push_back({corner.x, corner.z});
    volume.minY = std::min(volume.minY, corner.y);
    volume.maxY = std::max(volume.maxY, corner.y);
  }
  // An upright box gives four corners, a tilted one up to six. The volume spans the full height
  // over that outline, so for a tilted box it is larger than the box itself.
  volume.footprint = ConvexHull(std::move(flat));
  volumes_.push_back(std::move(volume));
  static constexpr int kFaces[12][3] = {{0, 4, 1}, {1, 4, 5}, {2, 3, 6}, {3, 7, 6},   // bottom, top
                                        {0, 1, 2}, {1, 3, 2}, {4, 6, 5}, {5, 6, 7},   // -z, +z
                                        {0, 2, 4}, {2, 6, 4}, {1, 5, 3}, {3, 5, 7}};  // -x, +x
  for (const auto& f : kFaces) AddTriangle(first + f[0], first + f[1], first + f[2], false);
  return true;
}

bool NavMeshGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                   bool walkable) {
  if (indices.size() % 3 != 0) {
    Log::Error("Navmesh geometry: {} triangle indices is not a whole number of triangles", indices.size());
    return false;
  }
  for (int i : indices) {
    // The sign is tested first, since a negative index would become a huge size_t.
    if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
      Log::Error("Navmesh geometry: triangle index {} is outside the {} vertices", i, vertices.size());
      return false;
    }
  }
  for (Vector3 v : vertices) {
    if (!Finite(v)) {
      Log::Error("Navmesh geometry: a triangle vertex is not a finite point");
      return false;
    }
  }
  const int first = vertexCount();
  // Vertices that no triangle uses are added too, and they count towards the level bounds the
  // builder computes.
  for (Vector3 v : vertices) AddVertex(v);
  // The caller's winding is kept, so walkable triangles must already face up. No volume is
  // recorded here, unlike in AddBox.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    AddTriangle(first + indices[t], first + indices[t + 1], first + indices[t + 2], walkable);
  return true;
}

}  // namespace hunt
