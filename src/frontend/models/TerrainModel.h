#pragma once
// The ground of a level as a mesh: one flat-shaded pair of triangles per heightfield cell, coloured by
// height and slope (grass low and high, earth on steep slopes, rock on the steepest), exactly the surface
// the bullets strike.
#include <vector>

#include "platform/render/MeshData.h"

namespace hunt::models {

// Slopes steeper than these turn the ground to earth, then to rock [degrees from level].
inline constexpr float kEarthSlope = 24;
inline constexpr float kRockSlope = 38;

// How far the flat skirt around the ground reaches beyond its edge [m].
inline constexpr float kSkirt = 600;

// The heightfield `heights` (rows x cols, row-major, heights[r * cols + c] at local (c * cell, h, r * cell))
// as a mesh in the same local space, with a flat skirt at the edge heights kSkirt beyond every edge [empty
// when the sizes do not match or rows, cols < 2].
MeshData BuildTerrain(int rows, int cols, float cellSize, const std::vector<float>& heights);

}  // namespace hunt::models
