/*
 * Holds a level's ground as either a height grid or a triangle mesh, never both. Each setter first
 * empties the collider, then checks the whole input, and stores it only if everything passes.
 * shape() carries no geometry, just the kind, centre and revision, so the data itself is read
 * through the accessors.
 */
#include "platform/physics/TerrainCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace hunt {

void TerrainCollider::Clear() {
  rows_ = cols_ = 0;
  cellSize_ = 1;
  heights_.clear();
  vertices_.clear();
  indices_.clear();
  // Counted here, not on success, so a rejected Set call also changes the revision: the old
  // geometry is gone either way.
  ++revision_;
}

void TerrainCollider::SetHeightfield(int rows, int cols, float cellSize, std::vector<float> heights) {
  Clear();
  // Written as !(cellSize > 0) so that NaN is refused too. The size test runs after the rows and
  // cols checks, so no negative count reaches the casts; a 3 x 4 grid needs exactly 12 heights.
  if (rows < 2 || cols < 2 || !(cellSize > 0) || !std::isfinite(cellSize) ||
      heights.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {
    Log::Error("TerrainCollider '{}': a heightfield needs at least 2 x 2 heights, a cell size above 0 and "
               "rows x cols values (got {} x {}, cell {}, {} values)",
               gameObject().name(), rows, cols, cellSize, heights.size());
    return;
  }
  for (float h : heights) {
    if (!std::isfinite(h)) {
      Log::Error("TerrainCollider '{}': a heightfield height is not a finite number", gameObject().name());
      return;
    }
  }
  rows_ = rows;
  cols_ = cols;
  cellSize_ = cellSize;
  heights_ = std::move(heights);
}

void TerrainCollider::SetTriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  Clear();
  bool ok = !indices.empty() && indices.size() % 3 == 0;
  // Indices count from 0: with 4 vertices, 3 passes and 4 fails.
  for (int i : indices) ok = ok && i >= 0 && static_cast<std::size_t>(i) < vertices.size();
  for (Vector3 v : vertices) ok = ok && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  if (!ok) {
    Log::Error("TerrainCollider '{}': a triangle mesh needs three indices per triangle, each naming one of its "
               "{} finite vertices (got {} indices)",
               gameObject().name(), vertices.size(), indices.size());
    return;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
}

ColliderShape TerrainCollider::shape() const {
  ColliderShape s;
  // An empty collider also reports Heightfield, with rows() and cols() at 0.
  s.kind = isTriangleMesh() ? ColliderKind::TriangleMesh : ColliderKind::Heightfield;
  s.center = center;
  s.revision = revision_;
  return s;
}

HUNT_REFLECT(TerrainCollider) {
  r.Field<Vector3>("center", &TerrainCollider::center)
      .Field<bool>("isTrigger", &TerrainCollider::isTrigger)
      .Property("rows", [](TerrainCollider& t) { return t.rows(); })
      .Property("cols", [](TerrainCollider& t) { return t.cols(); })
      .Property("cellSize", [](TerrainCollider& t) { return t.cellSize(); })
      .Property("triangles", [](TerrainCollider& t) { return static_cast<int>(t.indices().size() / 3); });
}

}  // namespace hunt
