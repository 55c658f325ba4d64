#include "platform/navigation/Navigation.h"

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/navigation/NavTestLevel.h"

namespace hunt::test {
namespace {

class NavigationTest : public NavWorld {};

TEST_F(NavigationTest, TimeScaleZeroHoldsEveryAgent) {
  GameObject& walker = Animal({-20, 0, -5});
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

TEST_F(NavigationTest, AfterAFailedBuildAgentsStayPut) {
  Log::ClearCapture();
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
  EXPECT_TRUE(agent.hasPath());
  Advance(1);
  EXPECT_GT(deer.transform().position().x, -19);
}

TEST_F(NavigationTest, ATransformThatJumpsIsPlacedAfreshAndReplans) {
  GameObject& deer = Animal({-20, 0, 0});
  NavMeshAgent& agent = AgentOf(deer);
  agent.SetDestination({-20, 0, 30});
  Advance(1);
  deer.transform().SetPosition({20, 0, 0});  // a respawn, say
  Advance(0.5);
  EXPECT_GT(deer.transform().position().x, 19) << "not dragged back";
  EXPECT_GT(agent.remainingDistance(), 40) << "round the wall from the new place";
}

TEST_F(NavigationTest, TheCrowdGrowsPastItsFirstSize) {
  std::vector<GameObject*> herd;
  for (int i = 0; i < 100; ++i) {
    herd.push_back(&Animal({-40.0f + (i % 10) * 2.0f, 0, -20.0f + (i / 10) * 2.0f}));
    ASSERT_TRUE(AgentOf(*herd.back()).SetDestination({40, 0, 0}));
  }
  EXPECT_EQ(Navigation::Current().crowdAgentCount(), 100);
  Advance(2);
  for (GameObject* go : herd) {
    EXPECT_TRUE(AgentOf(*go).hasPath());
    EXPECT_GT(AgentOf(*go).velocity().magnitude(), 0.5f);
  }
}

TEST_F(NavigationTest, SameInputsSameMotion) {
  auto run = [this] {
    std::vector<Vector3> trace;
    std::vector<GameObject*> herd;
    for (int i = 0; i < 6; ++i) herd.push_back(&Animal({-20, 0, -6.0f + 2 * i}, i % 2 == 0));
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
  TearDown();
  SetUp();
  const std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace hunt::test
