#pragma once
// How a navmesh is voxelised and which animals it is built for. The defaults suit the game's animals
// (deer and boar with a 0.5 m radius, 1.5 m tall) on levels of about 200 x 200 m: a 0.5 m cell keeps
// animals exactly one radius from obstacles and builds such a level in well under 100 ms (a 0.3 m cell
// takes about three times as long).
namespace hunt {

struct NavMeshBuildSettings {
  float cellSize = 0.5f;        // horizontal voxel size [m, > 0]; finer is more exact and slower
  float cellHeight = 0.1f;      // vertical voxel size [m, > 0]; the mesh lies up to this much above the ground
  float agentRadius = 0.5f;     // the walkable area keeps this far from walls and obstacles [m, >= 0]
  float agentHeight = 1.5f;     // clearance an animal needs [m, > 0]
  float agentMaxClimb = 0.5f;   // highest ledge an animal steps up or down [m, >= 0]
  float agentMaxSlope = 45.0f;  // steepest walkable ground [degrees, 0..90)
  float minRegionArea = 4.0f;   // walkable islands smaller than this are dropped [m^2, >= 0]
  float maxEdgeLength = 12.0f;  // longest edge of the mesh outline [m, > 0]
};

}  // namespace hunt
