#include "frontend/models/TerrainModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/models/Palette.h"
#include "platform/render/MeshBuilder.h"

namespace hunt::models {

namespace {

// Ground colour of a triangle with unit normal `normal` at `height` of the field's range low..high.
Color GroundColor(Vector3 normal, float height, float low, float high) {
  static const Color kGrassLow = Srgb(0x5E8C3A), kGrassHigh = Srgb(0x7BA451), kEarth = Srgb(0x8A6A45),
                     kRock = Srgb(0x8C8C8C);
  const float slope = std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * kRad2Deg;
  const float t = high > low ? (height - low) / (high - low) : 0.5f;
  // Flat meadows are the lighter grass; rising ground and gentle slopes darken it.
  const float flatness = 1 - std::clamp(slope / kEarthSlope, 0.0f, 1.0f);
  Color c = Color::LerpUnclamped(kGrassLow, kGrassHigh, std::clamp(0.35f * t + 0.65f * flatness, 0.0f, 1.0f));
  if (slope > kEarthSlope) c = Color::LerpUnclamped(c, kEarth, std::clamp((slope - kEarthSlope) / 6, 0.0f, 1.0f));
  if (slope > kRockSlope) c = Color::LerpUnclamped(kEarth, kRock, std::clamp((slope - kRockSlope) / 6, 0.0f, 1.0f));
  return c;
}

}  // namespace

MeshData BuildTerrain(int rows, int cols, float cellSize, const std::vector<float>& heights) {
  MeshData mesh;
  if (rows < 2 || cols < 2 || !(cellSize > 0) ||
      heights.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
    return mesh;
  const auto [lowIt, highIt] = std::minmax_element(heights.begin(), heights.end());
  const float low = *lowIt, high = *highIt;
  auto point = [&](int r, int c) {
    return Vector3{static_cast<float>(c) * cellSize, heights[static_cast<std::size_t>(r * cols + c)],
                   static_cast<float>(r) * cellSize};
  };
  mesh.vertices.reserve(static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(cols - 1) * 6);
  mesh.indices.reserve(mesh.vertices.capacity());
  MeshBuilder builder(mesh);
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      // Seen from above with +z up the screen, +x is to the right: a -> d -> e -> b runs counter-clockwise.
      const Vector3 a = point(r, c), b = point(r + 1, c), d = point(r, c + 1), e = point(r + 1, c + 1);
      for (const auto& [p, q, s] : {std::array<Vector3, 3>{a, d, e}, std::array<Vector3, 3>{a, e, b}}) {
        const Vector3 up = -Vector3::Cross(q - p, s - p).normalized();
        builder.Triangle(p, q, s, GroundColor(up, (p.y + q.y + s.y) / 3, low, high));
      }
    }
  return mesh;
}

}  // namespace hunt::models
