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

// A grid point by row and column.
struct GridPoint {
  int r = 0, c = 0;
};

// Builds the ground's mesh: the grid's points are its first vertices (row-major), and each triangle ends at
// a vertex of its own carrying its normal and colour.
class GroundBuilder {
 public:
  GroundBuilder(int rows, int cols, float cellSize, const std::vector<float>& heights, MeshData& mesh)
      : rows_(rows), cols_(cols), cell_(cellSize), heights_(heights), mesh_(mesh) {
    const auto [lowIt, highIt] = std::minmax_element(heights.begin(), heights.end());
    low_ = *lowIt;
    high_ = *highIt;
    mesh_.vertices.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 3);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) mesh_.vertices.push_back({Point({r, c}), Vector3::up(), GroundColor(Vector3::up(), low_, low_, high_)});
  }

  float Height(GridPoint p) const { return heights_[static_cast<std::size_t>(p.r * cols_ + p.c)]; }
  Vector3 Point(GridPoint p) const {
    return {static_cast<float>(p.c) * cell_, Height(p), static_cast<float>(p.r) * cell_};
  }

  // The triangle p-q-t (counter-clockwise from above: +x right, +z up), ending at a vertex of its own: a new
  // one, or with `atGridPoint` t's grid point itself (which ends no other triangle).
  void Triangle(GridPoint p, GridPoint q, GridPoint t, bool atGridPoint = false) {
    const Vector3 a = Point(p), b = Point(q), c = Point(t);
    const Vector3 up = -Vector3::Cross(b - a, c - a).normalized();
    const MeshVertex face{c, up, GroundColor(up, (a.y + b.y + c.y) / 3, low_, high_)};
    std::uint32_t last = Index(t);
    if (atGridPoint) {
      mesh_.vertices[last] = face;
    } else {
      last = static_cast<std::uint32_t>(mesh_.vertices.size());
      mesh_.vertices.push_back(face);
    }
    mesh_.indices.insert(mesh_.indices.end(), {Index(p), Index(q), last});
  }

  // The cells of rows r0..r1 and columns c0..c1 (grid points) in cells `step` wide [the block at least two
  // such cells each way, unless step = 1]. Those along the block's rim take in the rim's every grid point,
  // so that the rim is the same at any step.
  void Cells(int r0, int r1, int c0, int c1, int step) {
    for (int r = r0; r < r1; r += step)
      for (int c = c0; c < c1; c += step) {
        // Corners counter-clockwise from above, and whether each side (from that corner to the next) lies on
        // the rim: bottom (r), right (c + step), top (r + step), left (c).
        const GridPoint corners[4] = {{r, c}, {r, c + step}, {r + step, c + step}, {r + step, c}};
        const bool rim[4] = {r == r0, c + step == c1, r + step == r1, c == c0};
        if (step == 1 || !(rim[0] || rim[1] || rim[2] || rim[3])) {
          // Split along the diagonal from (r, c + step) to (r + step, c), as the physics and the navmesh
          // split a cell, so the ground drawn is the ground struck and walked. The first ends at the cell's own
          // (r, c) grid point when the cells are the grid's.
          Triangle(corners[1], corners[3], corners[0], step == 1);
          Triangle(corners[1], corners[2], corners[3]);
          continue;
        }
        // A fan from a corner off the rim's sides, over the cell's outline with the rim's points in it.
        std::vector<GridPoint> outline;
        for (int k = 0; k < 4; ++k) {
          outline.push_back(corners[k]);
          if (!rim[k]) continue;
          const GridPoint from = corners[k], to = corners[(k + 1) % 4];
          for (int i = 1; i < step; ++i)
            outline.push_back({from.r + (to.r - from.r) / step * i, from.c + (to.c - from.c) / step * i});
        }
        int hub = 0;
        while (hub < 3 && (rim[hub] || rim[(hub + 3) % 4])) ++hub;  // the sides leaving and reaching the corner
        const auto start = static_cast<std::size_t>(std::find_if(outline.begin(), outline.end(), [&](GridPoint p) {
                                                        return p.r == corners[hub].r && p.c == corners[hub].c;
                                                      }) - outline.begin());
        for (std::size_t i = 1; i + 1 < outline.size(); ++i)
          Triangle(outline[start], outline[(start + i) % outline.size()], outline[(start + i + 1) % outline.size()]);
      }
  }

  // How far the triangles from `firstIndex` on stray from the grid's heights at the grid points under
  // them [m].
  float Error(std::size_t firstIndex) const {
    float worst = 0;
    for (std::size_t i = firstIndex; i + 2 < mesh_.indices.size(); i += 3) {
      const Vector3 a = mesh_.vertices[mesh_.indices[i]].position, b = mesh_.vertices[mesh_.indices[i + 1]].position,
                    c = mesh_.vertices[mesh_.indices[i + 2]].position;
      const int r0 = static_cast<int>(std::lround(std::min({a.z, b.z, c.z}) / cell_)),
                r1 = static_cast<int>(std::lround(std::max({a.z, b.z, c.z}) / cell_)),
                c0 = static_cast<int>(std::lround(std::min({a.x, b.x, c.x}) / cell_)),
                c1 = static_cast<int>(std::lround(std::max({a.x, b.x, c.x}) / cell_));
      // Barycentric weights in the ground plane.
      const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
      for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
          const float x = static_cast<float>(col) * cell_, z = static_cast<float>(r) * cell_;
          const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
          const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
          if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
          const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
          worst = std::max(worst, std::fabs(y - Height({r, col})));
        }
    }
    return worst;
  }

  float low() const { return low_; }
  float high() const { return high_; }

 private:
  std::uint32_t Index(GridPoint p) const { return static_cast<std::uint32_t>(p.r * cols_ + p.c); }

  int rows_, cols_;
  float cell_;
  const std::vector<float>& heights_;
  MeshData& mesh_;
  float low_ = 0, high_ = 0;
};

// The triangles added to `mesh` since `firstIndex`, as the next level of `patch`.
void AddLevel(MeshPatch& patch, const MeshData& mesh, std::size_t firstIndex, float error) {
  patch.levels.push_back({static_cast<std::uint32_t>(firstIndex),
                          static_cast<std::uint32_t>(mesh.indices.size() - firstIndex), error});
}

}  // namespace

MeshData BuildTerrain(int rows, int cols, float cellSize, const std::vector<float>& heights) {
  MeshData mesh;
  if (rows < 2 || cols < 2 || !(cellSize > 0) ||
      heights.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
    return mesh;
  GroundBuilder ground(rows, cols, cellSize, heights, mesh);
  for (int r0 = 0; r0 + 1 < rows; r0 += kPatchCells)
    for (int c0 = 0; c0 + 1 < cols; c0 += kPatchCells) {
      const int r1 = std::min(r0 + kPatchCells, rows - 1), c1 = std::min(c0 + kPatchCells, cols - 1);
      MeshPatch patch;
      std::size_t first = mesh.indices.size();
      ground.Cells(r0, r1, c0, c1, 1);
      AddLevel(patch, mesh, first, 0);
      // Coarser levels where the patch holds at least two such cells each way.
      for (int step : {2, 4}) {
        if ((r1 - r0) % step != 0 || (c1 - c0) % step != 0 || r1 - r0 < 2 * step || c1 - c0 < 2 * step) break;
        first = mesh.indices.size();
        ground.Cells(r0, r1, c0, c1, step);
        AddLevel(patch, mesh, first, ground.Error(first));
      }
      mesh.patches.push_back(std::move(patch));
    }

  // The skirt: flat ground at the edge's heights out to the fog, so the world does not end at the rim. It
  // is cut along the rim as the patches are, so that only what is in view is drawn.
  MeshBuilder builder(mesh);
  const Color skirt = GroundColor(Vector3::up(), ground.low(), ground.low(), ground.high());
  auto up = [&](Vector3 p, Vector3 q, Vector3 t) {
    // Counter-clockwise seen from above whichever way round the three came.
    if (Vector3::Cross(q - p, t - p).y > 0) std::swap(q, t);
    builder.Triangle(p, q, t, skirt);
  };
  auto piece = [&](auto&& add) {
    const std::size_t first = mesh.indices.size();
    add();
    MeshPatch patch;
    AddLevel(patch, mesh, first, 0);
    if (patch.levels.back().indexCount > 0) mesh.patches.push_back(std::move(patch));
  };
  auto strip = [&](auto edgePoint, int count, Vector3 out) {
    for (int from = 0; from + 1 < count; from += kPatchCells)
      piece([&] {
        for (int i = from; i < std::min(from + kPatchCells, count - 1); ++i) {
          const Vector3 p = edgePoint(i), q = edgePoint(i + 1);
          up(p, q, q + out);
          up(p, q + out, p + out);
        }
      });
  };
  const Vector3 south{0, 0, -kSkirt}, north{0, 0, kSkirt}, west{-kSkirt, 0, 0}, east{kSkirt, 0, 0};
  strip([&](int c) { return ground.Point({0, c}); }, cols, south);
  strip([&](int c) { return ground.Point({rows - 1, c}); }, cols, north);
  strip([&](int r) { return ground.Point({r, 0}); }, rows, west);
  strip([&](int r) { return ground.Point({r, cols - 1}); }, rows, east);
  auto corner = [&](Vector3 q, Vector3 a, Vector3 b) {
    piece([&] {
      up(q, q + a, q + a + b);
      up(q, q + a + b, q + b);
    });
  };
  corner(ground.Point({0, 0}), south, west);
  corner(ground.Point({0, cols - 1}), south, east);
  corner(ground.Point({rows - 1, 0}), north, west);
  corner(ground.Point({rows - 1, cols - 1}), north, east);
  return mesh;
}

}  // namespace hunt::models
