/*
 * Checks how CharacterLocomotion carries an animal along the path its NavMeshAgent holds. A test
 * places an animal in the walled level, gives the agent a destination, steps simulated time, and
 * then reads the transform, the agent's velocity and the locomotion's turn and forward amounts.
 * The cases cover arrival, turning toward the motion, a behaviour that calls Move itself, and the
 * hand-over to the crowd when the locomotion is disabled.
 */
#include "platform/navigation/CharacterLocomotion.h"

#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/navigation/NavTestLevel.h"

namespace hunt::test {
namespace {

class CharacterLocomotionTest : public NavWorld {};

// A behaviour that drives the locomotion itself, as the animals' steering does.
class LocomotionDriver : public Component {
  HUNT_COMPONENT(LocomotionDriver)

 public:
  Vector3 velocity;
  // Calls Move on every update, even with a zero velocity, so a driver left at zero is an order to
  // stand and not the absence of one.
  void Update() override { gameObject().GetComponent<CharacterLocomotion>()->Move(velocity); }
};

TEST_F(CharacterLocomotionTest, WalksAcrossTheLevelAndStopsWithinStoppingDistance) {
  for (float stopping : {0.0f, 2.0f}) {
    SCOPED_TRACE(stopping);
    GameObject& deer = Animal({-40, 0, 0});
    NavMeshAgent& agent = AgentOf(deer);
    agent.stoppingDistance = stopping;
    const Vector3 goal{40, 0, 30};
    ASSERT_TRUE(agent.SetDestination(goal));
    float last = agent.remainingDistance();
    // The straight line to the goal is at z = 14.25 where x = -2, just inside the wall's end at z
    // = 15, so the walk has to bend. It is a little over 85 m, about 25 s at 3.5 m/s, which the 40
    // s bound covers.
    for (int second = 0; second < 40 && agent.remainingDistance() > stopping; ++second) {
      Advance(1);
      EXPECT_LT(agent.remainingDistance(), last) << "after " << second + 1 << " s";
      last = agent.remainingDistance();
      ASSERT_FALSE(OnWall(deer.transform().position()));
    }
    ASSERT_LE(agent.remainingDistance(), stopping);
    EXPECT_NEAR(FlatDistance(deer.transform().position(), goal), stopping, 0.15f);
    const Vector3 stoppedAt = deer.transform().position();
    Advance(2);
    EXPECT_EQ(deer.transform().position(), stoppedAt) << "it stays stopped";
    EXPECT_EQ(agent.velocity(), Vector3{});
    EXPECT_EQ(deer.GetComponent<CharacterLocomotion>()->forwardAmount(), 0.0f);
    GameObject::Destroy(&deer);
    Frame();
  }
}

TEST_F(CharacterLocomotionTest, FacesItsMotionAndTellsTheAnimator) {
  GameObject& deer = Animal({-20, 0, 20});
  deer.transform().SetRotation(Quaternion::Euler(0, 180, 0));  // facing away from the goal
  NavMeshAgent& agent = AgentOf(deer);
  auto& legs = *deer.GetComponent<CharacterLocomotion>();
  agent.SetDestination({20, 0, 20});
  Advance(0.1);
  EXPECT_GT(std::fabs(legs.turnAmount()), 1.0f) << "a sharp turn toward the motion";
  // After 3.1 s at 3.5 m/s the deer has covered at most 11 of its 40 m, so no arrival slows it
  // yet, and the line z = 20 passes clear of the wall.
  Advance(3);
  const Vector3 motion = agent.velocity().normalized();
  EXPECT_GT(Vector3::Dot(deer.transform().forward(), motion), 0.99f);
  EXPECT_NEAR(legs.forwardAmount(), 1.0f, 0.05f) << "at the agent's full speed";
  EXPECT_NEAR(legs.turnAmount(), 0.0f, 0.05f);
}

TEST_F(CharacterLocomotionTest, AMoveFromABehaviourReplacesItsOwnMove) {
  GameObject& boar = Animal({-30, 2, -30});
  NavMeshAgent& agent = AgentOf(boar);
  LocomotionDriver& driver = boar.AddComponent<LocomotionDriver>();
  agent.SetDestination({30, 0, 30});
  Advance(1);
  EXPECT_NEAR(boar.transform().position().x, -30, 1e-3) << "told to stand, it stands, path or not";
  EXPECT_NEAR(boar.transform().position().y, 2, 1e-3);

  driver.velocity = {0, 5, 3};  // only the horizontal part counts
  Frame();
  const Vector3 before = boar.transform().position();
  // The first frame takes up the new velocity, this second one is measured: 3 m/s at 60 frames a
  // second is 0.05 m along z.
  Frame();
  const Vector3 step = boar.transform().position() - before;
  EXPECT_NEAR(step.z, 3.0f / 60, 1e-4);
  EXPECT_NEAR(step.x, 0, 1e-4);
  EXPECT_NEAR(boar.transform().position().y, 0.05, 0.1) << "on the mesh surface, not 2 m above it";
}

TEST_F(CharacterLocomotionTest, TheCrowdMovesTheTransformAgainOnceTheLocomotionIsOff) {
  GameObject& deer = Animal({-20, 0, 20});
  NavMeshAgent& agent = AgentOf(deer);
  auto& legs = *deer.GetComponent<CharacterLocomotion>();
  legs.SetEnabled(false);
  agent.SetDestination({20, 0, 20});
  Advance(2);
  EXPECT_GT(deer.transform().position().x, -15) << "moved by the crowd";
  // Switched on again first, so that the copy is made from an animal with active legs and its own
  // SetEnabled(false) has to hand its agent to the crowd.
  legs.SetEnabled(true);
  GameObject& copy = GameObject::Instantiate(deer, {-20, 0, 30}, Quaternion::identity());
  copy.GetComponent<CharacterLocomotion>()->SetEnabled(false);
  AgentOf(copy).SetDestination({20, 0, 30});
  Advance(2);
  EXPECT_GT(copy.transform().position().x, -15) << "a copy's agent is not left without a mover";
}

}  // namespace
}  // namespace hunt::test
