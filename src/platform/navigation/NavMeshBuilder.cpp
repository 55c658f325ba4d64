#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <exception>
#include <string>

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

std::shared_ptr<NavMesh> Fail(const std::string& why) {
  Log::Error("Navmesh build failed: {}; animals will not move", why);
  return std::make_shared<NavMesh>();
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::BuildOrFail(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  if (std::string bad = CheckSettings(s); !bad.empty()) return Fail(bad);
  if (geometry.empty()) return Fail("the level has no terrain or obstacle triangles");
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();
  const int* tris = geometry.triangles().data();
  const int ntris = geometry.triangleCount();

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
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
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

  BuildContext ctx;
  auto recastFailed = [&ctx](const char* step) {
    return Fail(ctx.lastError.empty() ? std::string(step) : std::string(step) + ": " + ctx.lastError);
  };

  // Voxelise: ground triangles walkable by slope, obstacle triangles solid but never walkable.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return recastFailed("out of memory for the voxel grid");
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  for (int i = 0; i < ntris; ++i)
    if (!geometry.walkable()[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
    return recastFailed("could not voxelise the triangles");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Walkable surface, kept agentRadius away from walls, partitioned into regions.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return recastFailed("could not build the walkable surface");
  solid.reset();
  // Solid obstacles: no ground inside them (marked before the erosion, so that it keeps animals a
  // radius away from them as from walls).
  for (const NavMeshGeometry::Volume& v : geometry.volumes()) {
    if (v.footprint.size() < 3) continue;
    std::vector<float> poly;
    for (Vector2 p : v.footprint) poly.insert(poly.end(), {p.x, v.minY, p.y});
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(v.footprint.size()), v.minY - cfg.ch, v.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return recastFailed("could not erode the surface");
  if (!rcBuildDistanceField(&ctx, *chf)) return recastFailed("could not build the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return recastFailed("could not partition the surface");

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return recastFailed("could not trace the contours");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return recastFailed("could not build the polygons");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return recastFailed("could not build the height detail");
  chf.reset();
  cset.reset();
  if (pmesh->npolys == 0) return Fail("no walkable ground is left (too steep, too low or too narrow)");
  if (pmesh->nverts >= 0xffff) return Fail("the mesh has too many vertices for one tile; use a larger cell size");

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
  for (int k = 0; k < 3; ++k) {
    params.bmin[k] = pmesh->bmin[k];
    params.bmax[k] = pmesh->bmax[k];
  }
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("Detour could not pack the mesh");

  auto out = std::make_shared<NavMesh>();
  NavMesh::Impl& impl = *out->impl_;
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // not taken over by the mesh
    return Fail("Detour could not load the mesh");
  }
  impl.query.reset(dtAllocNavMeshQuery());
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), 4096))) return Fail("out of memory for queries");
  impl.polygons = pmesh->npolys;
  impl.bmin = FromDetour(pmesh->bmin);
  impl.bmax = FromDetour(pmesh->bmax);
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
