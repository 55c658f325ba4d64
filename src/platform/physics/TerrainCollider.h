#pragma once
// The ground of a level: a heightfield (a grid of heights) or a triangle mesh, fixed in the world
// where its object stands. Terrain never joins a rigid body's shape: it is always a static collider
// that follows its transform.
//
// Heightfield layout: `rows` x `cols` heights, row-major; heights[r * cols + c] is the ground height
// at the object-local point (c * cellSize, height, r * cellSize), so the object's origin is the
// corner of row 0, column 0 and the grid spans +x (columns) and +z (rows).
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace hunt {

class TerrainCollider : public Collider {
  HUNT_COMPONENT(TerrainCollider)

 public:
  TerrainCollider() = default;
  TerrainCollider(const TerrainCollider&) = default;

  // Makes this a heightfield [rows, cols: Limit >= 2; cellSize: local units, Limit > 0;
  // heights: rows * cols values, local units]. Bad input is logged and leaves an empty collider.
  void SetHeightfield(int rows, int cols, float cellSize, std::vector<float> heights);
  // Makes this a triangle mesh [vertices: local units; indices: three per triangle, each < vertex
  // count]. Bad input is logged and leaves an empty collider.
  void SetTriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices);

  // What the last Set call made (neither when it failed or none ran).
  bool isHeightfield() const { return !heights_.empty(); }
  bool isTriangleMesh() const { return !indices_.empty(); }
  // The heightfield's grid [rows, cols: 0 unless a heightfield; cellSize: local units].
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  float cellSize() const { return cellSize_; }
  // The data as given [heights: rows * cols; vertices and indices: empty unless a mesh].
  const std::vector<float>& heights() const { return heights_; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  // [kind Heightfield or TriangleMesh; the revision changes with every Set call]
  ColliderShape shape() const override;

 private:
  void Clear();

  int rows_ = 0;
  int cols_ = 0;
  float cellSize_ = 1;
  std::vector<float> heights_;
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  std::uint64_t revision_ = 0;
};

}  // namespace hunt
