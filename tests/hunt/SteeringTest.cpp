#include "hunt/Steering.h"

#include <gtest/gtest.h>

#include "hunt/SteeringWorld.h"

namespace hunt::test {
namespace {

class SteeringTest : public SteeringWorld {};

TEST_F(SteeringTest, WalksToItsTargetAndRaisesRunCheckOnceThere) {
  GameObject& deer = Walker("Deer", {0, 0, 0});
  Steering& steer = *deer.GetComponent<Steering>();
  Frame();
  EXPECT_TRUE(steer.RunCheck) << "without a target it stands, as one that has arrived";
  EXPECT_EQ(Flat(deer.transform().position(), {0, 0, 0}), 0.0f);

  GameObject& point = wayPoints->transform().GetChild(3)->gameObject();  // (10, 0, 15), 18 m away
  steer.target = &point;
  steer.RunCheck = false;
  Advance(3);
  EXPECT_FALSE(steer.RunCheck) << "on the way";
  EXPECT_GT(Flat(deer.transform().position(), {0, 0, 0}), 3.0f) << "it walks, with the locomotion";
  EXPECT_EQ(AgentOf(steer).destination().x, 10.0f);

  ASSERT_TRUE(RunUntil([&] { return steer.RunCheck; }, 20));
  EXPECT_LE(Flat(deer.transform().position(), point.transform().position()), 0.5f + 0.05f);
  steer.RunCheck = false;
  Frame();
  EXPECT_TRUE(steer.RunCheck) << "raised again each frame while it stands there";
  const Vector3 stood = deer.transform().position();
  Advance(2);
  EXPECT_EQ(deer.transform().position(), stood);
}

TEST_F(SteeringTest, FollowsATargetThatMoves) {
  GameObject& deer = Walker("Deer", {0, 0, 0});
  Steering& steer = *deer.GetComponent<Steering>();
  steer.target = player;
  Advance(2);
  player->transform().SetPosition({20, 0, 0});
  Frame();
  EXPECT_EQ(AgentOf(steer).destination().x, 20.0f);
  ASSERT_TRUE(RunUntil([&] { return steer.RunCheck; }, 30));
  EXPECT_LE(Flat(deer.transform().position(), {20, 0, 0}), 0.55f);
}

// The bullet camera switches off the steering and the agent of the animal it follows.
TEST_F(SteeringTest, WithItsAgentOffItNeitherMovesNorCountsAsArrived) {
  for (bool steeringOff : {false, true}) {
    SCOPED_TRACE(steeringOff ? "steering and agent off" : "agent off");
    GameObject& deer = Walker("Deer", {0, 0, 0});
    Steering& steer = *deer.GetComponent<Steering>();
    steer.target = &wayPoints->transform().GetChild(1)->gameObject();
    Advance(1);
    const Vector3 at = deer.transform().position();
    AgentOf(steer).SetEnabled(false);
    if (steeringOff) steer.SetEnabled(false);
    steer.RunCheck = false;
    Advance(2);
    EXPECT_LT(Flat(deer.transform().position(), at), 0.05f);
    EXPECT_FALSE(steer.RunCheck);
    GameObject::Destroy(&deer);
    Frame();
  }
}

}  // namespace
}  // namespace hunt::test
