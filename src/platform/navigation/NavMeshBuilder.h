#pragma once
// Builds a level's navmesh with Recast (voxelise, filter, erode by the animal radius, partition into
// regions, trace contours, make polygons and their height detail), tile by tile (48 x 48 cells, 24 m with
// the default cell), and hands the tiles to Detour as one mesh. The tiles are built side by side on up to
// eight threads and put together in a fixed order, so the mesh does not depend on how many there were;
// Build returns once the whole mesh is made. Regions are cut by monotone partitioning:
// our levels are open ground with a few rocks, where it gives the same walkable surface as the watershed
// partition at well under half its cost (the thinner polygons it makes do not matter to a grazing herd).
#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace hunt {

class NavMeshBuilder {
 public:
  // Largest grid a level may have [cells per side]; a bigger level needs a larger cellSize.
  static constexpr int kMaxCellsPerSide = 4096;

  // The navmesh of `geometry` [never null; on any failure (no ground, bad settings, a level too large
  // for the grid) logs one error and returns an empty mesh].
  static std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});

 private:
  static std::shared_ptr<NavMesh> BuildOrFail(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace hunt
