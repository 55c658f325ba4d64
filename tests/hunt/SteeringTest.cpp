#include "hunt/Steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Eight animals sent to one point: only one or two fit within the stopping distance, the others stop where
// they meet those standing there. Every one arrives and stands, near the point, until it is sent on.
TEST_F(SteeringTest, AHerdSentToOnePointGathersRoundItAndEachWalksOnWhenSentOn) {
  // A loose group: those arriving one behind the other stop a little apart, so it may trail back a few
  // body lengths; the two points are 20 m apart.
  constexpr float kGroupAcross = 10;
  GameObject& point = wayPoints->transform().GetChild(2)->gameObject();  // (-10, 0, 15)
  GameObject& next = wayPoints->transform().GetChild(3)->gameObject();   // (10, 0, 15)
  std::vector<Steering*> herd;
  for (int i = 0; i < 8; ++i) {
    Steering& s = *Walker("Deer" + std::to_string(i), {-16.0f + 2.0f * static_cast<float>(i % 4), 0,
                                                        static_cast<float>(i / 4) * 2.0f})
                       .GetComponent<Steering>();
    s.target = &point;
    herd.push_back(&s);
  }
  Frame();
  for (Steering* s : herd) s->RunCheck = false;
  ASSERT_TRUE(RunUntil([&] { return std::all_of(herd.begin(), herd.end(), [](Steering* s) { return s->RunCheck; }); },
                       30))
      << "some of the herd keep pressing in on the point";

  Advance(3);
  for (Steering* s : herd) {
    EXPECT_TRUE(s->RunCheck);
    EXPECT_LT(Flat(s->transform().position(), point.transform().position()), kGroupAcross);
    EXPECT_LT(AgentOf(*s).velocity().magnitude(), 0.05f) << "it stands";
  }
  // The whole herd is sent on at once: each leaves the group (none stays for those that stood beside
  // it a moment ago) and they gather round the next point.
  for (Steering* s : herd) {
    s->target = &next;
    s->RunCheck = false;
  }
  Frame();
  for (Steering* s : herd) EXPECT_FALSE(s->RunCheck);
  ASSERT_TRUE(RunUntil([&] { return std::all_of(herd.begin(), herd.end(), [](Steering* s) { return s->RunCheck; }); },
                       40));
  for (Steering* s : herd) EXPECT_LT(Flat(s->transform().position(), next.transform().position()), kGroupAcross);
}

// Animals standing at one point are no reason to stop for one going elsewhere, even one that brushes past.
TEST_F(SteeringTest, OnlyThoseAtTheSameTargetStopByTheOthers) {
  GameObject& point = wayPoints->transform().GetChild(0)->gameObject();  // (-10, 0, 0)
  GameObject& beyond = wayPoints->transform().GetChild(1)->gameObject();  // (10, 0, 0)
  Steering& grazer = *Walker("Grazer", {-10, 0, 0}).GetComponent<Steering>();
  grazer.target = &point;
  Frame();
  ASSERT_TRUE(grazer.RunCheck);
  for (GameObject* to : {&beyond, &point}) {
    SCOPED_TRACE(to == &point ? "to the same point" : "to another point");
    GameObject& deer = Walker("Deer", {-20, 0, 0.4f});
    Steering& s = *deer.GetComponent<Steering>();
    s.target = to;
    s.RunCheck = false;
    ASSERT_TRUE(RunUntil([&] { return s.RunCheck; }, 30));
    const float left = Flat(deer.transform().position(), to->transform().position());
    if (to == &point) {
      EXPECT_GT(left, 1.0f) << "it stops by the one standing there, short of the point";
      EXPECT_LT(left, 4.0f);
    } else {
      EXPECT_LE(left, 0.55f);
    }
    GameObject::Destroy(&deer);
    Frame();
  }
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
