#pragma once
// What a navmesh is built from: a triangle soup in world space where every triangle is either
// ground (walkable where it is flat enough) or an obstacle surface (never walkable), plus obstacle
// volumes: the space a solid obstacle fills, in which no ground is walkable (Recast sees surfaces
// only, so the ground under a hollow box of triangles would stay walkable). Level setup fills it
// from the level's terrain heightfield and its obstacle boxes.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

class NavMeshGeometry {
 public:
  // A terrain heightfield of rows x cols samples, row-major (rows along +z, columns along +x), spaced
  // `cellSize` apart from `origin` (the sample at row 0, column 0; heights add to origin.y)
  // [rows, cols: >= 2; cellSize: m, > 0; heights: m, rows * cols of them; bad input: logs, adds nothing,
  // returns false].
  bool AddHeightfield(Vector3 origin, int rows, int cols, float cellSize, const std::vector<float>& heights);
  // An obstacle box: its faces, and its volume, solid from bottom to top [center: world m; size: m,
  // each > 0; rotation: world; bad input: logs, adds nothing, returns false].
  bool AddBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity());
  // Triangles of a mesh, three vertex indices each, wound so that (b - a) x (c - a) points up for ground
  // [walkable: ground, else obstacle surfaces (walls, overhangs: what lies under them stays walkable where
  // there is headroom); bad indices or non-finite vertices: logs, adds nothing, returns false].
  bool AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable);

  // The space of a solid obstacle: a convex footprint (x, z) from minY to maxY.
  struct Volume {
    std::vector<Vector2> footprint;  // (x, z) corners in order [world m]
    float minY = 0, maxY = 0;        // [world m]
  };

  // Vertex coordinates, x, y, z per vertex [world m].
  const std::vector<float>& vertices() const { return vertices_; }
  // Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  // One entry per triangle: 1 ground, 0 obstacle.
  const std::vector<std::uint8_t>& walkable() const { return walkable_; }
  // Obstacle volumes, one per box.
  const std::vector<Volume>& volumes() const { return volumes_; }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  bool empty() const { return walkable_.empty(); }

 private:
  int AddVertex(Vector3 v);
  void AddTriangle(int a, int b, int c, bool walkable);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<std::uint8_t> walkable_;
  std::vector<Volume> volumes_;
};

}  // namespace hunt
