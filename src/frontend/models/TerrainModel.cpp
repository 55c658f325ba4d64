#include "frontend/models/TerrainModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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
      // Split along the diagonal from (r, c + 1) to (r + 1, c), as the physics and the navmesh split it, so
      // the ground drawn is the ground struck and walked. From above (+x right, +z up the screen) both
      // triangles run counter-clockwise.
      const Vector3 a = point(r, c), b = point(r + 1, c), d = point(r, c + 1), e = point(r + 1, c + 1);
      for (const auto& [p, q, s] : {std::array<Vector3, 3>{a, d, b}, std::array<Vector3, 3>{d, e, b}}) {
        const Vector3 up = -Vector3::Cross(q - p, s - p).normalized();
        builder.Triangle(p, q, s, GroundColor(up, (p.y + q.y + s.y) / 3, low, high));
      }
    }
  // The skirt: flat ground at the edge's heights out to the fog, so the world does not end at the rim.
  const Color skirt = GroundColor(Vector3::up(), low, low, high);
  auto up = [&](Vector3 p, Vector3 q, Vector3 t) {
    // Counter-clockwise seen from above whichever way round the three came.
    if (Vector3::Cross(q - p, t - p).y > 0) std::swap(q, t);
    builder.Triangle(p, q, t, skirt);
  };
  auto strip = [&](auto edgePoint, int count, Vector3 out) {
    for (int i = 0; i + 1 < count; ++i) {
      const Vector3 p = edgePoint(i), q = edgePoint(i + 1);
      up(p, q, q + out);
      up(p, q + out, p + out);
    }
  };
  const Vector3 south{0, 0, -kSkirt}, north{0, 0, kSkirt}, west{-kSkirt, 0, 0}, east{kSkirt, 0, 0};
  strip([&](int c) { return point(0, c); }, cols, south);
  strip([&](int c) { return point(rows - 1, c); }, cols, north);
  strip([&](int r) { return point(r, 0); }, rows, west);
  strip([&](int r) { return point(r, cols - 1); }, rows, east);
  auto corner = [&](Vector3 q, Vector3 a, Vector3 b) {
    up(q, q + a, q + a + b);
    up(q, q + a + b, q + b);
  };
  corner(point(0, 0), south, west);
  corner(point(0, cols - 1), south, east);
  corner(point(rows - 1, 0), north, west);
  corner(point(rows - 1, cols - 1), north, east);
  return mesh;
}

}  // namespace hunt::models
