/*
 * Looks at the crowd as a whole: how it treats a stopped clock, extreme settings, a mesh that
 * fails or comes late, transforms moved from outside, growth, dense traffic, held animals and
 * neighbour lists, and whether a run can be repeated exactly. The tests place animals in the
 * walled level, give them destinations and step frames. Animals with a CharacterLocomotion are
 * moved by it and the others by the crowd directly, so several tests use both kinds side by side.
 */
#include "platform/navigation/Navigation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavTestLevel.h"

namespace hunt::test {
namespace {

class NavigationTest : public NavWorld {};

TEST_F(NavigationTest, TimeScaleZeroHoldsEveryAgent) {
  GameObject& walker = Animal({-20, 0, -5});
  // One animal of each kind, because legs and crowd move the transform in different ways and both
  // have to stand still at time scale 0.
  GameObject& crowdMoved = Animal({-20, 0, 5}, /*withLocomotion=*/false);
  AgentOf(walker).SetDestination({20, 0, -5});
  AgentOf(crowdMoved).SetDestination({20, 0, 5});
  Advance(1);
  Time::SetTimeScale(0);
  const Vector3 a = walker.transform().position(), b = crowdMoved.transform().position();
  const float left = AgentOf(walker).remainingDistance();
  Advance(3);
  EXPECT_EQ(walker.transform().position(), a);
  EXPECT_EQ(crowdMoved.transform().position(), b);
  EXPECT_EQ(AgentOf(walker).remainingDistance(), left);
  Time::SetTimeScale(1);
  Advance(0.5);
  EXPECT_GT(Vector3::Distance(walker.transform().position(), a), 1.0f);
  EXPECT_GT(Vector3::Distance(crowdMoved.transform().position(), b), 1.0f);
}

// Regression: a radius of 100000 froze the crowd (Detour's neighbour grid searched the whole world).
TEST_F(NavigationTest, SettingsBeyondTheCrowdsRangesAreBroughtIntoThemAndSaidOnce) {
  GameObject& giant = Animal({-20, 0, -5});
  NavMeshAgent& agent = AgentOf(giant);
  agent.radius = 100000;
  agent.speed = std::numeric_limits<float>::infinity();
  Log::ClearCapture();
  agent.SetDestination({20, 0, -5});  // placed on the mesh at its first use
  Advance(1);
  EXPECT_TRUE(Logged("is beyond what the crowd takes; using 1.5, "));
  // An infinite speed has to come down to the top of kSpeedRange; the 0.01 only allows for
  // rounding.
  EXPECT_LE(agent.velocity().magnitude(), NavMeshAgent::kSpeedRange.max + 0.01f);
  EXPECT_GT(Vector3::Distance(giant.transform().position(), {-20, 0, -5}), 1.0f) << "the crowd still moves";
  // Emptied again without touching the settings, so that another second of walking has to pass in
  // silence.
  Log::ClearCapture();
  Advance(1);
  EXPECT_FALSE(Logged("beyond what the crowd takes")) << "said once";
}

TEST_F(NavigationTest, AfterAFailedBuildAgentsStayPut) {
  Log::ClearCapture();
  // Replaces the mesh that SetUp built with an empty one before the animal is made, so the agent
  // starts with nothing to stand on.
  const NavMesh& mesh = Navigation::Current().Build(NavMeshGeometry{});
  EXPECT_TRUE(mesh.empty());
  EXPECT_TRUE(Logged("Navmesh build failed"));
  GameObject& deer = Animal({-20, 0, 0});
  NavMeshAgent& agent = AgentOf(deer);
  EXPECT_FALSE(agent.SetDestination({20, 0, 0}));
  Advance(2);
  EXPECT_EQ(deer.transform().position(), (Vector3{-20, 0, 0}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity()) << "never counts as arrived";
  EXPECT_EQ(agent.desiredVelocity(), Vector3{});

  // The level's mesh arrives late: the agent is put on it and heads for its destination.
  Navigation::Current().Build(FlatLevelWithWall());
  // Read before any frame has run: Build itself places the waiting agent and takes up the
  // destination that SetDestination refused earlier, so the caller need not ask again.
  EXPECT_TRUE(agent.hasPath());
  Advance(1);
  EXPECT_GT(deer.transform().position().x, -19);
}

TEST_F(NavigationTest, ATransformThatJumpsIsPlacedAfreshAndReplans) {
  GameObject& deer = Animal({-20, 0, 0});
  NavMeshAgent& agent = AgentOf(deer);
  agent.SetDestination({-20, 0, 30});
  Advance(1);
  // Moved directly and without Warp, so the agent is not told; it has to find out from the
  // transform being some 40 m away from where the walk had brought it.
  deer.transform().SetPosition({20, 0, 0});  // a respawn, say
  Advance(0.5);
  EXPECT_GT(deer.transform().position().x, 19) << "not dragged back";
  // From the old place about 26 m were left, while from the new one it is 50 m even in a straight
  // line, so more than 40 m after half a second shows that the path was planned again.
  EXPECT_GT(agent.remainingDistance(), 40) << "round the wall from the new place";
}

TEST_F(NavigationTest, TheCrowdGrowsPastItsFirstSize) {
  std::vector<GameObject*> herd;
  for (int i = 0; i < 100; ++i) {
    // Ten columns by ten rows, 2 m apart: i = 37 is column 7 of row 3, at x = -26 and z = -14.
    herd.push_back(&Animal({-40.0f + (i % 10) * 2.0f, 0, -20.0f + (i / 10) * 2.0f}));
    ASSERT_TRUE(AgentOf(*herd.back()).SetDestination({40, 0, 0}));
  }
  // No frame has run yet, so SetDestination alone must have placed all 100. The checks after the
  // walk show that agents added early kept their paths while the crowd grew.
  EXPECT_EQ(Navigation::Current().crowdAgentCount(), 100);
  Advance(2);
  for (GameObject* go : herd) {
    EXPECT_TRUE(AgentOf(*go).hasPath());
    EXPECT_GT(AgentOf(*go).velocity().magnitude(), 0.5f);
  }
}

// Two close-packed herds walking through each other: most animals have several neighbours, so they steer
// with the crowd's coarser sampling, and must still keep clear of each other and get through.
TEST_F(NavigationTest, DenseHerdsCrossingKeepApartAndGetThrough) {
  struct Walker {
    GameObject* animal;
    Vector3 to;
  };
  std::vector<Walker> herd;
  for (int side : {-1, 1})
    for (int i = 0; i < 16; ++i) {
      // Each herd is a block of four by four, 1.5 m apart, and each animal aims for its own offset
      // on the other side. With side = -1, i = 5 starts at (-18.5, 31.5) and heads for (21.5,
      // 31.5), so the herds meet head on, clear of the wall's end at z = 15.
      const Vector3 offset{static_cast<float>(i % 4) * 1.5f, 0, 30.0f + static_cast<float>(i / 4) * 1.5f};
      GameObject& animal = Animal({side * 20.0f + offset.x, 0, offset.z});
      herd.push_back({&animal, {-side * 20.0f + offset.x, 0, offset.z}});
      ASSERT_TRUE(AgentOf(animal).SetDestination(herd.back().to));
    }
  float closest = std::numeric_limits<float>::infinity();
  // Distances are taken after each frame, since two animals passing through each other would be
  // apart again by the end. Walking 40 m at 3.5 m/s takes about 12 s, which leaves plenty of the
  // 40 s for the crush.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    Frame();
    for (std::size_t a = 0; a < herd.size(); ++a)
      for (std::size_t b = a + 1; b < herd.size(); ++b)
        closest = std::min(closest, FlatDistance(herd[a].animal->transform().position(),
                                                 herd[b].animal->transform().position()));
  }
  // Two radii of 0.5 m touch at 1.0 m, so the bound of 0.8 tolerates a slight overlap but not a
  // passage through one another.
  EXPECT_GT(closest, 0.8f) << "two animals of radius 0.5 m walked into each other";
  // Each ends near its own point, jostled by those that stand at the points beside it.
  for (const Walker& w : herd) EXPECT_LT(FlatDistance(w.animal->transform().position(), w.to), 3.0f);
}

// An animal held still while another walks through where it stands: the walker steers round it (it is
// among the walker's neighbours); with legs of its own the held one is not steered (it lists none) and
// does not move. Let go, it walks on.
TEST_F(NavigationTest, AHeldAnimalIsSteeredRoundAndWalksOnWhenLetGo) {
  for (bool legs : {true, false}) {
    SCOPED_TRACE(legs ? "moved by its legs" : "moved by the crowd");
    GameObject& held = Animal({0, 0, 25}, legs);
    // The walker's line passes only 0.3 m from the held animal's centre, so going straight on
    // would break the 0.8 m bound below. Its 20 m at 2 m/s take about 10 of the 25 s.
    GameObject& walker = Animal({-10, 0, 25.3f}, true, 2.0f);
    NavMeshAgent& h = AgentOf(held);
    NavMeshAgent& w = AgentOf(walker);
    ASSERT_TRUE(h.SetDestination({0, 0, 40}));
    h.isStopped = true;
    ASSERT_TRUE(w.SetDestination({10, 0, 25.3f}));
    Frame();
    const Vector3 stood = held.transform().position();
    float closest = std::numeric_limits<float>::infinity();
    bool sawHeld = false;
    for (int frame = 0; frame < 25 * 60; ++frame) {
      Frame();
      const float apart = FlatDistance(held.transform().position(), walker.transform().position());
      closest = std::min(closest, apart);
      if (apart < 3) {
        const NavMeshAgent::Neighbours around = w.neighbours();
        // Kept once true, because the neighbour list changes from frame to frame and the held
        // animal needs to appear in it only while the walker is near.
        sawHeld = sawHeld || std::find(around.begin(), around.end(), &h) != around.end();
        if (legs) {
          EXPECT_EQ(h.neighbours().count, 0);
        }
      }
    }
    EXPECT_TRUE(sawHeld);
    EXPECT_GT(closest, 0.8f) << "the walker went through the held animal";
    EXPECT_LT(FlatDistance(walker.transform().position(), {10, 0, 25.3f}), 0.5f);
    // Exact stillness is asked only of the animal with legs; of the one the crowd moves, the test
    // asks just that the walker keeps clear of it and that it keeps its path.
    if (legs) {
      EXPECT_EQ(held.transform().position(), stood);
    }
    EXPECT_TRUE(h.hasPath());

    h.isStopped = false;
    // The 15 m take a little over 4 s at 3.5 m/s. An agent that never arrives gives infinity,
    // which fails this comparison too.
    EXPECT_LT(WalkUntilArrived(h, 15), 15.0);
    EXPECT_LT(FlatDistance(held.transform().position(), {0, 0, 40}), 0.5f);
    GameObject::Destroy(&held);
    GameObject::Destroy(&walker);
    Frame();
  }
}

TEST_F(NavigationTest, NeighboursAreTheNearestOthersNearestFirst) {
  std::vector<NavMeshAgent*> herd;
  // The middle one of the nine has neighbours on both sides at 1.5, 3, 4.5 and 6 m, so the bound
  // of 4.6 m below admits the third pair and shuts out the fourth.
  for (int i = 0; i < 9; ++i) herd.push_back(&AgentOf(Animal({-30.0f + 1.5f * static_cast<float>(i), 0, 30})));
  for (NavMeshAgent* a : herd) ASSERT_TRUE(a->SetDestination({30, 0, 30}));
  Frame();
  Frame();
  const NavMeshAgent& middle = *herd[4];
  const NavMeshAgent::Neighbours around = middle.neighbours();
  ASSERT_EQ(around.count, NavMeshAgent::kMaxNeighbours);
  float last = 0;
  for (const NavMeshAgent* n : around) {
    EXPECT_NE(n, &middle);
    const float d = FlatDistance(n->transform().position(), middle.transform().position());
    // The animals to the left and right are equally far away, so the order is checked with a
    // little slack for rounding.
    EXPECT_GE(d, last - 1e-4f);
    last = d;
  }
  EXPECT_LT(last, 4.6f) << "the two at the ends of the row are the farthest and left out";
  GameObject::Destroy(&herd[3]->gameObject());
  Frame();
  Frame();
  // herd[3] points to a destroyed agent by now; it may be compared as an address but not
  // dereferenced.
  for (const NavMeshAgent* n : herd[4]->neighbours()) EXPECT_NE(n, herd[3]);
}

TEST_F(NavigationTest, SameInputsSameMotion) {
  auto run = [this] {
    std::vector<Vector3> trace;
    std::vector<GameObject*> herd;
    for (int i = 0; i < 6; ++i) herd.push_back(&Animal({-20, 0, -6.0f + 2 * i}, i % 2 == 0));
    // The goals are in reverse order: the animal from z = -6 heads for 6 and the one from z = 4
    // for -4. The paths cross, so the animals have to avoid one another, where a dependence on
    // leftover state would show.
    for (int i = 0; i < 6; ++i) AgentOf(*herd[static_cast<std::size_t>(i)]).SetDestination({20, 0, 6.0f - 2 * i});
    for (int frame = 0; frame < 600; ++frame) {
      Frame();
      for (GameObject* go : herd) trace.push_back(go->transform().position());
    }
    for (GameObject* go : herd) GameObject::Destroy(go);
    Frame();
    return trace;
  };
  const std::vector<Vector3> first = run();
  // Called by hand to give the second run a fresh world and crowd. The calls stay paired, as
  // googletest ran SetUp before the test and runs TearDown after it.
  TearDown();
  SetUp();
  const std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace hunt::test
