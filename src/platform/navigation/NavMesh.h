#pragma once
// A built navigation mesh (Detour tiles of 24 m) and the queries game code asks of it. An empty mesh (the
// result of a failed build, or no build yet) answers every query with "nothing": no position, no path.
// Made by NavMeshBuilder; shared by the Navigation system and whoever asks it questions.
#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshPath.h"

namespace hunt {

class NavMesh {
 public:
  // How far above and below (y) and to the sides (x, z) a path end or agent is looked for on the mesh [m].
  static constexpr Vector3 kSearchExtents{2.0f, 4.0f, 2.0f};

  // An empty mesh.
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // True when the mesh has no walkable polygon.
  bool empty() const;
  // Number of walkable polygons [>= 0].
  int polygonCount() const;
  // Bounds of the mesh [world m]; zero when empty.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  // The point of the mesh nearest to `point`, when one lies within `maxDistance` [m, > 0].
  std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
  // The shortest path from `from` to `to`, both looked for within kSearchExtents of the mesh
  // [Invalid when either is off the mesh; Partial when `to` cannot be reached].
  NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;

 private:
  friend class NavMeshBuilder;
  friend class Navigation;
  struct Impl;  // the Detour mesh and its query, see NavMeshDetour.h
  std::unique_ptr<Impl> impl_;
};

}  // namespace hunt
