/*
 * Builds the meshes of trees, rocks and bushes, and decides where they stand around a heightfield.
 * ScatterScenery walks a grid of candidate spots, drops those outside the belt or near a
 * kept-clear point, and asks Heightfield::HeightAt for the ground under the rest. Its choices come
 * from Dice, a pure function of seed, grid indices and salt, so no generator state is held and
 * equal inputs give an equal list.
 */
#include "frontend/models/SceneryModels.h"

#include <algorithm>
#include <cmath>

#include "frontend/models/Palette.h"
#include "platform/render/MeshBuilder.h"

namespace hunt::models {

namespace {

// A well-mixed hash of a few integers, as a number in [0, 1): the scatter's dice, our own, so that laying
// scenery never draws from the game's random numbers.
float Dice(std::uint32_t seed, int i, int j, int salt) {
  // The salt gives each decision about a spot its own number; reusing one would tie two decisions
  // together. The casts through uint32 keep a negative index from spreading its sign over the
  // upper bits.
  std::uint64_t x =
      (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 16) ^
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(j)) ^ (static_cast<std::uint64_t>(salt) << 48);
  // Without this addition an all-zero input would stay zero through the steps below.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  // The top 24 bits fit a float exactly, so the largest result is still below 1.
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

MeshPlacement At(Vector3 position, Vector3 size, Quaternion rotation = Quaternion::identity()) {
  return {position, rotation, size};
}

// Candidate spots of the scatter [m apart].
constexpr float kSpacing = 8;

}  // namespace

MeshData BuildScenery(Scenery kind) {
  static const Color kTrunk = Srgb(0x5A4330), kCrown = Srgb(0x3F6B2F), kRock = Srgb(0x8C8C8C);
  MeshData mesh;
  MeshBuilder b(mesh);
  switch (kind) {
    case Scenery::kConifer:
      b.Cylinder(kTrunk, At({0, 0.8f, 0}, {0.32f, 1.8f, 0.32f}), 6);
      b.Cone(Shade(kCrown, -0.08f), At({0, 2.5f, 0}, {2.8f, 2.9f, 2.8f}), 7);
      b.Cone(kCrown, At({0, 3.8f, 0}, {2.1f, 2.5f, 2.1f}), 7);
      b.Cone(Shade(kCrown, 0.06f), At({0, 5.0f, 0}, {1.3f, 2.2f, 1.3f}), 6);
      break;
    case Scenery::kBroadleaf:
      b.Cylinder(kTrunk, At({0, 1.2f, 0}, {0.38f, 2.6f, 0.38f}), 6);
      b.Ellipsoid(Shade(kCrown, 0.1f), At({0, 3.9f, 0}, {3.8f, 3.0f, 3.6f}), 8, 5);
      b.Ellipsoid(Shade(kCrown, 0.02f), At({0.9f, 3.3f, 0.5f}, {2.2f, 1.9f, 2.2f}), 7, 4);
      b.Ellipsoid(Shade(kCrown, 0.16f), At({-0.7f, 4.6f, -0.4f}, {2.0f, 1.7f, 2.0f}), 7, 4);
      break;
    case Scenery::kRock:
      b.Ellipsoid(kRock, At({0, 0.25f, 0}, {1.7f, 1.0f, 1.3f}, Quaternion::Euler(8, 20, -6)), 6, 4);
      b.Ellipsoid(Shade(kRock, -0.12f), At({0.8f, 0.1f, 0.4f}, {0.9f, 0.6f, 0.8f}, Quaternion::Euler(-10, 50, 12)), 5,
                  3);
      break;
    case Scenery::kBush:
      b.Ellipsoid(Shade(kCrown, 0.12f), At({0, 0.4f, 0}, {1.3f, 0.9f, 1.2f}), 7, 4);
      b.Ellipsoid(Shade(kCrown, 0.04f), At({0.5f, 0.3f, 0.3f}, {0.9f, 0.7f, 0.9f}), 6, 4);
      b.Ellipsoid(Shade(kCrown, 0.2f), At({-0.4f, 0.35f, -0.3f}, {0.8f, 0.7f, 0.8f}), 6, 4);
      break;
  }
  return mesh;
}

// The order matters: the pointer is tested before it is read, and the sizes are known to be
// positive before they are cast to unsigned.
bool Heightfield::valid() const {
  return rows >= 2 && cols >= 2 && cellSize > 0 && heights &&
         heights->size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

float Heightfield::HeightAt(float x, float z) const {
  if (!valid()) return 0;
  const float u = std::clamp(x / cellSize, 0.0f, static_cast<float>(cols - 1));
  const float v = std::clamp(z / cellSize, 0.0f, static_cast<float>(rows - 1));
  // Capping the cell at the last but one grid point keeps r + 1 and c + 1 in range on the far
  // edge: with 5 columns of 2 m, x = 8 gives u = 4, c = 3 and fx = 1.
  const int c = std::min(static_cast<int>(u), cols - 2), r = std::min(static_cast<int>(v), rows - 2);
  const float fx = u - static_cast<float>(c), fz = v - static_cast<float>(r);
  auto h = [&](int rr, int cc) { return (*heights)[static_cast<std::size_t>(rr * cols + cc)]; };
  const float a = h(r, c), b = h(r + 1, c), d = h(r, c + 1), e = h(r + 1, c + 1);
  // The cell's two triangles meet on its diagonal from (c + 1, r) to (c, r + 1), as the ground's are split.
  return fx + fz <= 1 ? a + (d - a) * fx + (b - a) * fz : e + (b - e) * (1 - fx) + (d - e) * (1 - fz);
}

std::vector<SceneryPlace> ScatterScenery(const Heightfield& ground, std::uint32_t seed,
                                         const std::vector<Vector3>& keepClear) {
  std::vector<SceneryPlace> out;
  if (!ground.valid()) return out;
  const float width = static_cast<float>(ground.cols - 1) * ground.cellSize;
  const float depth = static_cast<float>(ground.rows - 1) * ground.cellSize;
  // The grid is square over the longer side: a ground of 100 x 60 m gives 156 / 8, rounded up to
  // 20 steps. The belt test below drops what falls beyond the shorter side.
  const int steps = static_cast<int>(std::ceil((std::max(width, depth) + 2 * kBeltOutside) / kSpacing));
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; j <= steps; ++j) {
      const float x = -kBeltOutside + (static_cast<float>(i) + Dice(seed, i, j, 1)) * kSpacing;
      const float z = -kBeltOutside + (static_cast<float>(j) + Dice(seed, i, j, 2)) * kSpacing;
      // Distance in from the nearest edge (negative: beyond the ground).
      const float inside = std::min({x, z, width - x, depth - z});
      if (inside > kBeltInside || inside < -kBeltOutside) continue;
      bool clear = true;
      for (const Vector3& p : keepClear)
        if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) < kClearance * kClearance) clear = false;
      if (!clear) continue;
      // One roll settles tree, undergrowth or nothing. At 15 m inside, woods is 0.375: a roll
      // below that is a tree, below 0.495 a bush or rock, and anything higher leaves the spot
      // empty.
      const float roll = Dice(seed, i, j, 3);
      // Woods thicken towards the edge; rocks and bushes gather where the woods thin out, inside.
      const float woods = std::clamp((kBeltInside - inside) / 14, 0.0f, 1.0f) * 0.75f;
      Scenery kind;
      if (roll < woods)
        kind = Dice(seed, i, j, 4) < 0.65f ? Scenery::kConifer : Scenery::kBroadleaf;
      else if (inside > 0 && roll < woods + 0.12f)
        kind = Dice(seed, i, j, 5) < 0.6f ? Scenery::kBush : Scenery::kRock;
      else
        continue;
      const float sink = kind == Scenery::kRock ? 0.25f : 0.15f;  // stands in the ground on a slope, not above it
      // Beyond the grid HeightAt gives the nearest edge's height, which is also where BuildTerrain
      // lays its skirt, so the outer pieces meet that ground too.
      out.push_back(
          {kind, {x, ground.HeightAt(x, z) - sink, z}, 360 * Dice(seed, i, j, 6), 0.75f + 0.6f * Dice(seed, i, j, 7)});
    }
  return out;
}

}  // namespace hunt::models
