/*
 * Sends a NonTargetAI_Controller walker through the steering world and checks where it goes and
 * that none of the level's counters move. Each test holds a Ref to the controller, because the
 * object can be removed while frames run; the Ref then turns false, and from there on only gm may
 * be read, not `fox`.
 */
#include "hunt/NonTargetAI_Controller.h"

#include <gtest/gtest.h>

#include "hunt/SteeringWorld.h"

namespace hunt::test {
namespace {

class NonTargetAI_ControllerTest : public SteeringWorld {
 protected:
  NonTargetAI_Controller& Fox(Vector3 at) { return Walker("Fox", at).AddComponent<NonTargetAI_Controller>(); }
};

TEST_F(NonTargetAI_ControllerTest, WalksToTheExitRunsFromTheFirstShotAndLeavesUnreported) {
  NonTargetAI_Controller& fox = Fox({-20, 0, 20});
  Ref<NonTargetAI_Controller> alive(&fox);
  Advance(2);
  EXPECT_EQ(SteeringOf(fox).target.get(), exit);
  // At speed 1.5 two seconds cover at most 3 m, so asking for 2 m leaves room for the start.
  EXPECT_LT(Flat(fox.transform().position(), kExitAt), Flat({-20, 0, 20}, kExitAt) - 2) << "walking there";
  EXPECT_EQ(AgentOf(fox).speed, 1.5f);
  EXPECT_FALSE(fox.gameObject().GetComponent<Animator>()->GetBool("Run"));

  FirstShot();
  Frame();
  EXPECT_TRUE(fox.gameObject().GetComponent<Animator>()->GetBool("Run"));
  EXPECT_EQ(AgentOf(fox).speed, NonTargetAI_Controller::kRunSpeed);

  ASSERT_TRUE(RunUntil([&] { return !alive; }, 20)) << "gone in the exit volume";
  EXPECT_EQ(gm->RunAwayAnimal, 0);
  EXPECT_EQ(gm->AnimalRunShot, 0);
  EXPECT_FALSE(gm->gameComplete);
}

TEST_F(NonTargetAI_ControllerTest, TheTargetAnimalsEscapeIsNotItsWay) {
  NonTargetAI_Controller& fox = Fox(kEscapeAt + Vector3{5, 0, 0});
  Ref<NonTargetAI_Controller> alive(&fox);
  Advance(8);  // west towards the exit, through the escape volume of the target animals
  ASSERT_TRUE(alive);
  EXPECT_LT(fox.transform().position().x, kEscapeAt.x - 3);
  EXPECT_EQ(gm->RunAwayAnimal, 0);
}

}  // namespace
}  // namespace hunt::test
