#include "platform/navigation/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshDetour.h"

namespace hunt {
namespace {

// Recast reports its own errors through the context: pass them on to our log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct TileDataDeleter {
  void operator()(unsigned char* p) const { dtFree(p); }
};

std::string CheckSettings(const NavMeshBuildSettings& s) {
  auto positive = [](float v) { return v > 0 && std::isfinite(v); };
  auto nonNegative = [](float v) { return v >= 0 && std::isfinite(v); };
  if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and cell height must be positive";
  if (!nonNegative(s.agentRadius) || !positive(s.agentHeight) || !nonNegative(s.agentMaxClimb))
    return "agent radius and climb must be >= 0 and agent height > 0";
  if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agent slope must be from 0 to below 90 degrees";
  if (!nonNegative(s.minRegionArea) || !positive(s.maxEdgeLength))
    return "minimum region area must be >= 0 and maximum edge length > 0";
  return "";
}

// Side of a tile [cells]: 48 cells of 0.5 m make 24 m tiles. Tiles keep every polygon small: the height
// detail of a polygon is built point by point, at a cost that grows with the square of its area, and a
// 200 m level in one tile had polygons of several hundred square metres that took most of the build
// and still missed the ground by up to a metre.
constexpr int kTileCells = 48;
// Bits of a polygon reference shared by the tile and the polygon ids (32-bit references keep 10 for
// the salt), and the most a tile's polygon id may take.
constexpr int kPolyRefBits = 22;
constexpr int kMaxPolygonBits = 16;
// Most threads a build uses besides the calling one; the tiles are shared out among them.
constexpr unsigned kMaxHelperThreads = 7;

std::shared_ptr<NavMesh> Fail(const std::string& why) {
  Log::Error("Navmesh build failed: {}; animals will not move", why);
  return std::make_shared<NavMesh>();
}

// The triangles a tile, with its border, overlaps: three vertex indices each, and each one's area.
struct TileTriangles {
  std::vector<int> indices;
  std::vector<unsigned char> areas;
};

// What the build of one tile gives.
struct TileResult {
  std::string error;  // empty on success
  std::unique_ptr<unsigned char, TileDataDeleter> data;  // Detour tile data (null: no walkable ground in the tile)
  int size = 0;
  int polygons = 0;
};

// One tile of the mesh: the ground within the tile's square of cells, voxelised with a border of cells
// around it so that the erosion and the regions at its edges match those of the tiles beside it.
TileResult BuildTile(const NavMeshGeometry& geometry, const TileTriangles& triangles, const NavMeshBuildSettings& s,
                     const rcConfig& level, int tx, int tz) {
  TileResult out;
  if (triangles.areas.empty()) return out;
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();

  rcConfig cfg = level;
  const float tileWidth = static_cast<float>(level.tileSize) * level.cs;
  cfg.bmin[0] = level.bmin[0] + static_cast<float>(tx) * tileWidth;
  cfg.bmin[2] = level.bmin[2] + static_cast<float>(tz) * tileWidth;
  cfg.bmax[0] = cfg.bmin[0] + tileWidth;
  cfg.bmax[2] = cfg.bmin[2] + tileWidth;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;

  BuildContext ctx;
  auto failed = [&ctx, &out](const char* step) {
    out.error = ctx.lastError.empty() ? std::string(step) : std::string(step) + ": " + ctx.lastError;
    return std::move(out);
  };

  // Voxelise: ground triangles walkable by slope, obstacle triangles solid but never walkable.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return failed("out of memory for the voxel grid");
  if (!rcRasterizeTriangles(&ctx, verts, nverts, triangles.indices.data(), triangles.areas.data(),
                            static_cast<int>(triangles.areas.size()), *solid, cfg.walkableClimb))
    return failed("could not voxelise the triangles");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Walkable surface, kept agentRadius away from walls, partitioned into regions.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return failed("could not build the walkable surface");
  solid.reset();
  if (chf->spanCount == 0) return out;  // nothing to stand on in this tile
  // Solid obstacles: no ground inside them (marked before the erosion, so that it keeps animals a
  // radius away from them as from walls).
  for (const NavMeshGeometry::Volume& v : geometry.volumes()) {
    if (v.footprint.size() < 3) continue;
    std::vector<float> poly;
    for (Vector2 p : v.footprint) poly.insert(poly.end(), {p.x, v.minY, p.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(v.footprint.size()), v.minY - cfg.ch, v.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return failed("could not erode the surface");
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return failed("could not partition the surface");

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return failed("could not trace the contours");
  if (cset->nconts == 0) return out;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return failed("could not build the polygons");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return failed("could not build the height detail");
  chf.reset();
  cset.reset();
  if (pmesh->npolys == 0) return out;
  if (pmesh->nverts >= 0xffff) {
    out.error = "a tile has too many vertices; use a larger cell size";
    return out;
  }

  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  for (int k = 0; k < 3; ++k) {
    params.bmin[k] = pmesh->bmin[k];
    params.bmax[k] = pmesh->bmax[k];
  }
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &out.size)) {
    out.error = "Detour could not pack a tile";
    return out;
  }
  out.data.reset(data);
  out.polygons = pmesh->npolys;
  return out;
}

// Every tile of the level, by index (z * tilesX + x). Tiles depend on nothing but the geometry, so they
// are built side by side on a few threads, each taking the next tile not yet taken; the mesh is then
// put together from them in index order, the same whatever the number of threads.
std::vector<TileResult> BuildTiles(const NavMeshGeometry& geometry, const std::vector<TileTriangles>& byTile,
                                   const NavMeshBuildSettings& s, const rcConfig& cfg, int tilesX) {
  std::vector<TileResult> tiles(byTile.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < byTile.size(); i = next++) {
      try {
        tiles[i] = BuildTile(geometry, byTile[i], s, cfg, static_cast<int>(i) % tilesX, static_cast<int>(i) / tilesX);
      } catch (const std::exception& e) {
        tiles[i].error = e.what();
      } catch (...) {
        tiles[i].error = "a tile's build failed";
      }
    }
  };
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  const std::size_t helpers =
      std::min<std::size_t>({cores - 1, kMaxHelperThreads, byTile.empty() ? 0 : byTile.size() - 1});
  std::vector<std::jthread> threads;
  try {
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one share the tiles.
  }
  work();
  threads.clear();  // waits for the tiles the helpers are still building
  return tiles;
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::BuildOrFail(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  if (std::string bad = CheckSettings(s); !bad.empty()) return Fail(bad);
  if (geometry.empty()) return Fail("the level has no terrain or obstacle triangles");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.tileSize = kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;  // the erosion and the region edges reach this far
  rcCalcBounds(geometry.vertices().data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest ground
  const double spanX = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs;
  const double spanZ = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
  const double spanY = (static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
  if (spanX >= NavMeshBuilder::kMaxCellsPerSide || spanZ >= NavMeshBuilder::kMaxCellsPerSide)
    return Fail(fmt::format("the level is {:.0f} x {:.0f} cells, more than {} per side; use a larger cell size",
                            spanX, spanZ, NavMeshBuilder::kMaxCellsPerSide));
  if (spanY >= RC_SPAN_MAX_HEIGHT)
    return Fail(fmt::format("the level is {:.0f} cells high, more than {}; use a larger cell height", spanY,
                            RC_SPAN_MAX_HEIGHT));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width < 1 || cfg.height < 1) return Fail("the level has no horizontal extent");
  const int tilesX = (cfg.width + kTileCells - 1) / kTileCells;
  const int tilesZ = (cfg.height + kTileCells - 1) / kTileCells;

  // Ground triangles walkable by slope, obstacle triangles solid but never walkable; each handed to
  // the tiles it overlaps.
  const float* verts = geometry.vertices().data();
  const int* tris = geometry.triangles().data();
  const int ntris = geometry.triangleCount();
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  BuildContext ctx;
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, geometry.vertexCount(), tris, ntris, areas.data());
  std::vector<TileTriangles> byTile(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ));
  const float tileWidth = static_cast<float>(kTileCells) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  auto tileOf = [&](float v, int axis, int count) {
    return std::clamp(static_cast<int>(std::floor((v - cfg.bmin[axis]) / tileWidth)), 0, count - 1);
  };
  for (int t = 0; t < ntris; ++t) {
    const float* a = &verts[tris[t * 3] * 3];
    const float* b = &verts[tris[t * 3 + 1] * 3];
    const float* c = &verts[tris[t * 3 + 2] * 3];
    const int x0 = tileOf(std::min({a[0], b[0], c[0]}) - border, 0, tilesX);
    const int x1 = tileOf(std::max({a[0], b[0], c[0]}) + border, 0, tilesX);
    const int z0 = tileOf(std::min({a[2], b[2], c[2]}) - border, 2, tilesZ);
    const int z1 = tileOf(std::max({a[2], b[2], c[2]}) + border, 2, tilesZ);
    const unsigned char area = geometry.walkable()[static_cast<std::size_t>(t)] ? areas[static_cast<std::size_t>(t)]
                                                                                 : RC_NULL_AREA;
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        TileTriangles& tile = byTile[static_cast<std::size_t>(z * tilesX + x)];
        tile.indices.insert(tile.indices.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
        tile.areas.push_back(area);
      }
    }
  }

  // Tile and polygon ids share the bits of a polygon reference: as many as the tiles need, the rest
  // for the polygons of a tile.
  const int tiles = tilesX * tilesZ;
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tiles))));
  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = static_cast<float>(kTileCells) * cfg.cs;
  meshParams.tileHeight = meshParams.tileWidth;
  meshParams.maxTiles = tiles;
  meshParams.maxPolys = 1 << std::min(kMaxPolygonBits, kPolyRefBits - tileBits);

  auto out = std::make_shared<NavMesh>();
  NavMesh::Impl& impl = *out->impl_;
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(&meshParams))) return Fail("Detour could not make the mesh");
  int polygons = 0;
  for (TileResult& tile : BuildTiles(geometry, byTile, s, cfg, tilesX)) {
    if (!tile.error.empty()) return Fail(tile.error);
    if (!tile.data) continue;
    if (tile.polygons > meshParams.maxPolys ||
        dtStatusFailed(impl.mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
      return Fail("Detour could not load a tile");  // the data was not taken over by the mesh
    tile.data.release();  // the mesh frees it
    polygons += tile.polygons;
  }
  if (polygons == 0) return Fail("no walkable ground is left (too steep, too low or too narrow)");
  impl.query.reset(dtAllocNavMeshQuery());
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), 4096))) return Fail("out of memory for queries");
  impl.polygons = polygons;
  impl.bmin = FromDetour(cfg.bmin);
  impl.bmax = FromDetour(cfg.bmax);
  return out;
}

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  try {
    return BuildOrFail(geometry, settings);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace hunt
