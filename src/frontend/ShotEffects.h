#pragma once
// The light of a shot, drawn over the world as full-screen passes: the muzzle flash while the bullet is
// still near the muzzle, a puff where a bullet struck, and the bullet's trail while the bullet camera
// follows it. Remembers when each impact was first seen and where each bullet has flown; reads the
// scene, changes nothing in it.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/media/RenderTarget.h"
#include "platform/render/WorldPass.h"

namespace hunt {

class Scene;

class ShotEffects {
 public:
  // Impact puff and trail durations [s of the real-time clock given].
  static constexpr double kImpactTime = 0.35, kTrailTime = 0.6;

  // The passes for this frame of `scene` as `camera` sees it in a picture of width x height; `scoped`: the
  // scope is raised (the gun is out of view, so its flash lights the lens instead). `now` [s] is the
  // real-time clock.
  void Collect(const Scene& scene, const ViewCamera& camera, int width, int height, bool scoped, double now,
               std::vector<BlitPass>& out);

 private:
  struct TrailPoint {
    Vector3 position;
    double time;
  };
  std::unordered_map<std::uint64_t, double> impacts_;            // impact object id -> when first seen
  std::unordered_map<std::uint64_t, std::deque<TrailPoint>> trails_;  // bullet id -> where it flew
};

}  // namespace hunt
