#pragma once
// The level the navigation tests walk on: flat 100 x 100 m ground at y = 0 with one wall-like box
// across the middle (x -2..2, z -15..15, 3 m high), so that paths from west to east must go round it.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/Navigation.h"
#include "support/TestWorld.h"

namespace hunt::test {

inline constexpr Vector3 kWallCenter{0, 1.5f, 0};
inline constexpr Vector3 kWallSize{4, 3, 30};

inline NavMeshGeometry FlatLevelWithWall() {
  NavMeshGeometry g;
  g.AddHeightfield({-50, 0, -50}, 101, 101, 1.0f, std::vector<float>(101 * 101, 0.0f));
  g.AddBox(kWallCenter, kWallSize);
  return g;
}

// True when `p` stands on the wall's footprint, grown by `margin` [m].
inline bool OnWall(Vector3 p, float margin = 0) {
  return std::fabs(p.x - kWallCenter.x) < kWallSize.x / 2 + margin &&
         std::fabs(p.z - kWallCenter.z) < kWallSize.z / 2 + margin;
}

// Distance in the ground plane [m]: the mesh lies up to one cell height (0.1 m) above the ground.
inline float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class NavWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Navigation::Current().Build(FlatLevelWithWall());
  }

  // An animal as a scene builder makes one: components first, then its place.
  GameObject& Animal(Vector3 at, bool withLocomotion = true, float speed = 3.5f) {
    GameObject& go = GameObject::Create("Deer");
    go.AddComponent<NavMeshAgent>().speed = speed;
    if (withLocomotion) go.AddComponent<CharacterLocomotion>();
    go.transform().SetPosition(at);
    return go;
  }

  static NavMeshAgent& AgentOf(GameObject& go) { return *go.GetComponent<NavMeshAgent>(); }

  // Runs 60 fps frames until the agent has arrived (within stoppingDistance) or `limit` s passed
  // [returns seconds taken; infinity when it did not arrive].
  double WalkUntilArrived(NavMeshAgent& agent, double limit) {
    for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
      Frame();
      if (agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance) return frame / 60.0;
    }
    return std::numeric_limits<double>::infinity();
  }
};

}  // namespace hunt::test
