/*
 * Follows a NavMeshAgent through its life in the crowd: taking a destination, walking, changing
 * speed, stopping, warping, and being disabled, copied and destroyed. The tests place animals in
 * the walled level, step time, and compare where the transform went with what the agent reports as
 * path, velocity and remaining distance. Where an agent joins or leaves, the counts kept by
 * Navigation::Current() are read too. A refused destination leaves the remaining distance at
 * infinity, while an agent that was never given one reports 0.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <gmock/gmock.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavTestLevel.h"

namespace hunt::test {
namespace {

class NavMeshAgentTest : public NavWorld {};

// West of the wall to east of it: about 52 m around the wall's end.
constexpr Vector3 kWest{-20, 0, 0};
constexpr Vector3 kEast{20, 0, 0};

TEST_F(NavMeshAgentTest, PathIsThereAsSetDestinationReturns) {
  NavMeshAgent& agent = AgentOf(Animal(kWest));
  // Zero here does not mean arrived, so code that compares the remaining distance with the
  // stopping distance must also ask hasPath, as WalkUntilArrived does.
  EXPECT_EQ(agent.remainingDistance(), 0) << "no destination yet";
  ASSERT_TRUE(agent.SetDestination(kEast));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.destination(), kEast);
  const float pathLength = Navigation::Current().navMesh().CalculatePath(kWest, kEast).Length();
  EXPECT_NEAR(agent.remainingDistance(), pathLength, 0.5) << "measured along the corridor, round the wall";
  // Round the wall's corners at z = 15 the way is at least 23.4 + 4 + 23.4, about 50.9 m, while
  // the straight line is only 40 m; a distance measured as the crow flies would fail here.
  EXPECT_GT(agent.remainingDistance(), 50);
}

TEST_F(NavMeshAgentTest, RemainingDistanceShrinksToZeroAsTheCrowdMovesTheAgent) {
  GameObject& deer = Animal(kWest, /*withLocomotion=*/false);
  NavMeshAgent& agent = AgentOf(deer);
  ASSERT_TRUE(agent.SetDestination(kEast));
  float last = agent.remainingDistance();
  // Some 52 m at 3.5 m/s take about 15 s, so 30 rounds leave twice the time needed and still end
  // if the agent gets stuck.
  for (int second = 0; second < 30 && agent.remainingDistance() > 0; ++second) {
    Advance(1);
    EXPECT_LT(agent.remainingDistance(), last) << "after " << second + 1 << " s";
    last = agent.remainingDistance();
    ASSERT_FALSE(OnWall(deer.transform().position()));
  }
  EXPECT_EQ(agent.remainingDistance(), 0);
  EXPECT_LT(FlatDistance(deer.transform().position(), kEast), 0.05f);
  EXPECT_EQ(agent.desiredVelocity(), Vector3{});
}

TEST_F(NavMeshAgentTest, SpeedChangesTakeEffect) {
  // The two starts mirror each other about z = 0, so the paths round the opposite ends of the wall
  // are equally long and the distances left can be compared directly.
  GameObject& slow = Animal({-20, 0, -5}, true, 2.0f);
  GameObject& fast = Animal({-20, 0, 5}, true, 4.0f);
  AgentOf(slow).SetDestination({20, 0, -5});
  AgentOf(fast).SetDestination({20, 0, 5});
  Advance(2);
  EXPECT_NEAR(AgentOf(slow).velocity().magnitude(), 2.0f, 0.1f);
  EXPECT_NEAR(AgentOf(fast).velocity().magnitude(), 4.0f, 0.1f);
  const float fastLeft = AgentOf(fast).remainingDistance();
  const float slowLeft = AgentOf(slow).remainingDistance();
  EXPECT_LT(fastLeft, slowLeft);

  // The fleeing animal's speed is set while it walks.
  AgentOf(slow).speed = 5.0f;
  Advance(1.5);
  EXPECT_NEAR(AgentOf(slow).velocity().magnitude(), 5.0f, 0.1f);
  // At the old 2 m/s the 1.5 s would cover only 3 m; at 5 m/s they cover up to 7.5 m, and asking
  // for 5 leaves room for the time it takes to speed up.
  EXPECT_LT(AgentOf(slow).remainingDistance(), slowLeft - 5.0f);
}

TEST_F(NavMeshAgentTest, ArrivesLaterAtHalfTheSpeed) {
  double taken[2];
  const float speeds[2] = {2.0f, 4.0f};
  for (int i = 0; i < 2; ++i) {
    NavMeshAgent& agent = AgentOf(Animal({-20, 0, 10.0f * i}, true, speeds[i]));
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination({20, 0, 10.0f * i}));
    taken[i] = WalkUntilArrived(agent, 60);
    // The first animal is removed, with a frame for the removal to go through, so that the second
    // walks alone. The agent reference must not be used after this.
    GameObject::Destroy(&agent.gameObject());
    Frame();
  }
  // WalkUntilArrived returns infinity for an agent that did not arrive, so the fast run has to be
  // shown finite before it serves as the measure for the slow one.
  ASSERT_LT(taken[1], 60);
  EXPECT_GT(taken[0], 1.8 * taken[1]);
}

TEST_F(NavMeshAgentTest, DisablingTheAgentStopsItAndForgetsItsDestination) {
  GameObject& deer = Animal(kWest);
  NavMeshAgent& agent = AgentOf(deer);
  agent.SetDestination(kEast);
  Advance(1);
  const Vector3 at = deer.transform().position();
  // Without proof that the deer was under way, the checks below that it does not move would pass
  // for an animal that never walked.
  ASSERT_GT(Vector3::Distance(at, kWest), 2.0f) << "it was walking";

  agent.SetEnabled(false);
  EXPECT_EQ(Navigation::Current().agentCount(), 0);
  EXPECT_FALSE(agent.hasPath());
  // A disabled agent refuses a destination outright and does not keep it for later, which is why
  // enabling it again below must not set it walking.
  EXPECT_FALSE(agent.SetDestination(kEast));
  Advance(2);
  EXPECT_EQ(deer.transform().position(), at);

  agent.SetEnabled(true);
  Advance(1);
  EXPECT_EQ(deer.transform().position(), at) << "no destination until it is given one again";
  EXPECT_TRUE(agent.SetDestination(kEast));
  Advance(1);
  EXPECT_GT(Vector3::Distance(deer.transform().position(), at), 2.0f);
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsTheAgentAndKeepsItsPath) {
  GameObject& deer = Animal(kWest);
  NavMeshAgent& agent = AgentOf(deer);
  agent.SetDestination(kEast);
  Advance(1);
  agent.isStopped = true;
  // One frame runs before the position is noted, so that the flag has been taken up; from then on
  // the position has to stay exactly equal.
  Frame();
  const Vector3 at = deer.transform().position();
  Advance(1);
  EXPECT_EQ(deer.transform().position(), at);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  Advance(1);
  EXPECT_GT(Vector3::Distance(deer.transform().position(), at), 1.0f);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
  GameObject& deer = Animal(kWest);
  NavMeshAgent& agent = AgentOf(deer);
  agent.SetDestination(kEast);
  Advance(0.5);
  ASSERT_TRUE(agent.Warp({30, 1.5f, 30}));
  EXPECT_NEAR(deer.transform().position().y, 0.05, 0.1) << "at the mesh height";
  EXPECT_FALSE(agent.hasPath());
  // A refused warp must change nothing: the deer stays at x = 30, where the successful warp put
  // it.
  EXPECT_FALSE(agent.Warp({0, 0, 200})) << "nowhere near the mesh";
  EXPECT_NEAR(deer.transform().position().x, 30, 0.01);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshIsRefusedOnceWithAWarning) {
  GameObject& deer = Animal(kWest);
  NavMeshAgent& agent = AgentOf(deer);
  // Emptied first, so that the count below covers only the warnings of these 30 identical
  // requests. The point at z = 90 lies 40 m past the edge of the ground.
  Log::ClearCapture();
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_FALSE(agent.SetDestination({0, 0, 90}));
    Frame();
  }
  EXPECT_EQ(Log::Take().size(), 1u) << "one warning, not one a frame";
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity()) << "never counts as arrived";
  EXPECT_EQ(FlatDistance(deer.transform().position(), kWest), 0);
}

TEST_F(NavMeshAgentTest, AnAnimalPlacedOffTheMeshWarnsAndStandsStill) {
  GameObject& deer = Animal({0, 0, 120});
  NavMeshAgent& agent = AgentOf(deer);
  EXPECT_FALSE(agent.SetDestination(kEast));
  EXPECT_TRUE(Logged("is not on the navigation mesh"));
  Advance(1);
  // Compared exactly, because an agent that is not on the mesh must leave the transform alone, not
  // even pull it to the nearest edge or height.
  EXPECT_EQ(deer.transform().position(), (Vector3{0, 0, 120}));
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, ACopyJoinsTheCrowdOnItsOwn) {
  GameObject& original = Animal(kWest);
  AgentOf(original).SetDestination(kEast);
  Advance(0.5);
  GameObject& copy = GameObject::Instantiate(original, {-20, 0, 20}, Quaternion::identity());
  NavMeshAgent& copied = AgentOf(copy);
  EXPECT_EQ(Navigation::Current().agentCount(), 2);
  EXPECT_FALSE(copied.hasPath()) << "a copy does not inherit the original's crowd slot or path";
  ASSERT_TRUE(copied.SetDestination({-20, 0, 40}));
  Advance(3);
  // Three seconds at 3.5 m/s take the copy from z = 20 to about 30, short of its goal at 40. The
  // original has covered about 12 of its 50 m, so both are still at full speed for the velocity
  // checks.
  EXPECT_GT(copy.transform().position().z, 25);
  EXPECT_NEAR(copied.velocity().magnitude(), 3.5f, 0.2f);
  EXPECT_NEAR(AgentOf(original).velocity().magnitude(), 3.5f, 0.2f) << "the original walks on, moved once a frame";
}

TEST_F(NavMeshAgentTest, DestroyingTheAnimalRemovesItFromTheCrowd) {
  GameObject& doomed = Animal({-20, 0, -3});
  GameObject& other = Animal({-20, 0, 3});
  AgentOf(doomed).SetDestination({20, 0, -3});
  AgentOf(other).SetDestination({20, 0, 3});
  Advance(1);
  ASSERT_EQ(Navigation::Current().crowdAgentCount(), 2);
  GameObject::Destroy(&doomed);
  // The removal is looked at only after a frame has run, and in both counts, since the registered
  // agents and the crowd's own slots are counted separately.
  Frame();
  EXPECT_EQ(Navigation::Current().agentCount(), 1);
  EXPECT_EQ(Navigation::Current().crowdAgentCount(), 1);
  EXPECT_LT(WalkUntilArrived(AgentOf(other), 30), 30) << "the crowd goes on without it";
}

}  // namespace
}  // namespace hunt::test
