#pragma once
// The ground of a level as a mesh: one flat-shaded pair of triangles per heightfield cell, coloured by
// height and slope (grass low and high, earth on steep slopes, rock on the steepest), exactly the surface
// the bullets strike.
//
// The ground is cut into square patches, each also built coarser (cells two and four times as wide), for
// far away where the difference is less than a pixel. Every level of a patch keeps the patch's rim at full
// detail, so patches drawn at different levels still meet without a gap.
#include <vector>

#include "platform/render/MeshData.h"

namespace hunt::models {

// Slopes steeper than these turn the ground to earth, then to rock [degrees from level].
inline constexpr float kEarthSlope = 24;
inline constexpr float kRockSlope = 38;

// How far the flat skirt around the ground reaches beyond its edge [m].
inline constexpr float kSkirt = 600;

// A patch is this many cells square (fewer at the far edges, where the grid runs out).
inline constexpr int kPatchCells = 16;

// The heightfield `heights` (rows x cols, row-major, heights[r * cols + c] at local (c * cell, h, r * cell))
// as a mesh in the same local space, in patches, with a flat skirt at the edge heights kSkirt beyond every
// edge [empty when the sizes do not match or rows, cols < 2]. Grid points are shared by the cells meeting
// there (a triangle's own normal and colour are on its last vertex).
MeshData BuildTerrain(int rows, int cols, float cellSize, const std::vector<float>& heights);

}  // namespace hunt::models
