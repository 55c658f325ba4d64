#pragma once
// The woods around a level: trees, rocks and bushes scattered over a belt along the edge of its ground and
// beyond it, where no animal grazes and no marker stands, so the meadow where the hunt happens stays open
// and the world does not end at the heightfield's rim. The content describes no scenery: the belt is laid
// from the ground itself and a seed, the same way every time. It is decoration only (bullets and animals
// pass it), which is why it keeps clear of every place the game uses.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt::models {

enum class Scenery { kConifer, kBroadleaf, kRock, kBush };
inline constexpr int kSceneryKinds = 4;

// The mesh of one kind, standing on its origin [m]; `detail` below 1 the lighter model for the distance
// (its round shapes with that share of the bands, as MeshBuilder::SetDetail).
MeshData BuildScenery(Scenery kind, float detail = 1);

struct SceneryPlace {
  Scenery kind;
  Vector3 position;  // [m, the ground's local space] where it stands
  float yaw = 0;     // [degrees]
  float scale = 1;
};

// A heightfield as TerrainCollider holds it (rows x cols, heights[r * cols + c] at (c * cell, r * cell)).
struct Heightfield {
  int rows = 0, cols = 0;
  float cellSize = 1;
  const std::vector<float>* heights = nullptr;

  bool valid() const;
  // Height of the ground's surface at local (x, z), on its triangles; outside the grid, the nearest edge's
  // height [m, local].
  float HeightAt(float x, float z) const;
};

// How far into the ground from its edge the belt reaches, and how far beyond it [m].
inline constexpr float kBeltInside = 22, kBeltOutside = 28;
// No scenery this close to a kept-clear place [m].
inline constexpr float kClearance = 16;

// The belt of `ground` [keepClear: local points to stay clear of; seed: the level's ground seed].
std::vector<SceneryPlace> ScatterScenery(const Heightfield& ground, std::uint32_t seed,
                                         const std::vector<Vector3>& keepClear);

}  // namespace hunt::models
