/*
 * Runs a SpawnAnimal against the small world of SteeringWorld and checks when it releases copies
 * of its template animal, how many it releases, and that a copy moves independently of the
 * template. Both tests build the spawner with Spawner(), then raise the first shot, and find the
 * copies by the tag "Released". The count works because the template carries the same tag but
 * stays inactive, so the search passes it over. Releases are timed on game time, with a slack of a
 * frame or two.
 */
#include "hunt/SpawnAnimal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hunt/SteeringWorld.h"

namespace hunt::test {
namespace {

class SpawnAnimalTest : public SteeringWorld {
 protected:
  // A spawner whose template is a fleeing deer kept inactive, released at (20, 0, 0) facing west.
  SpawnAnimal& Spawner(int quantity) {
    AI_Controller& deer = Animal({0, 0, 0});
    template_ = &deer.gameObject();
    // The tag goes on the template so that the copies carry it from the start; Released() counts
    // nothing else.
    template_->SetTag("Released");
    template_->SetActive(false);
    GameObject& point = GameObject::Create("SpawnPoint");
    point.transform().SetPosition({20, 0, 0});
    point.transform().SetRotation(Quaternion::Euler(0, -90, 0));
    auto& spawner = GameObject::Create("Spawner").AddComponent<SpawnAnimal>();
    spawner.Animal = template_;
    spawner.SpawnQuantity = quantity;
    spawner.SpawnPoint = &point;
    return spawner;
  }
  static int Released() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Released").size()); }

  GameObject* template_ = nullptr;
};

TEST_F(SpawnAnimalTest, ReleasesOneFewerThanItsQuantityAfterTheFirstShot) {
  struct Case {
    int quantity;
    int released;
  };
  for (Case c : {Case{1, 0}, Case{4, 3}}) {
    SCOPED_TRACE(c.quantity);
    // gm outlives a case, so the flag left raised by the case before has to be lowered first.
    gm->PlayerFirstShot = false;
    SpawnAnimal& spawner = Spawner(c.quantity);
    Advance(20);
    EXPECT_EQ(Released(), 0) << "nothing before the first shot";
    FirstShot();
    std::vector<double> releases;
    const double shot = Time::time();
    for (int frame = 0; frame < 40 * 60; ++frame) {
      const int before = Released();
      Frame();
      // Notes one time per frame in which the count rose; releases[k] is therefore the k-th
      // release as long as no two share a frame.
      if (Released() > before) releases.push_back(Time::time() - shot);
    }
    EXPECT_EQ(Released(), c.released);
    // The counter ends at the full quantity although one animal fewer came out: quantity 4 gives i
    // = 4 and three copies.
    EXPECT_EQ(spawner.i, c.quantity);
    EXPECT_FALSE(spawner.IsInvoking("waitforanim"));
    std::set<std::string> names;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Released")) names.insert(g->name());
    EXPECT_EQ(static_cast<int>(names.size()), c.released) << "each released animal has a name of its own";
    if (c.released > 0) {
      EXPECT_TRUE(names.contains(template_->name() + "1"));
    }
    // The checks below read releases[2], so they need three releases; a new case with one or two
    // would index past the end.
    if (c.released > 0) {
      EXPECT_NEAR(releases[0], SpawnAnimal::kFirstTick, 2.5 / 60);
      const double period = releases[1] - releases[0];
      EXPECT_GE(period, 3 - 1.5 / 60);
      EXPECT_LE(period, 5 + 1.5 / 60);
      EXPECT_NEAR(period, std::round(period), 1.5 / 60) << "a whole number of seconds";
      EXPECT_NEAR(releases[2] - releases[1], period, 1.5 / 60) << "drawn once";
    }
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Released")) GameObject::Destroy(g);
    GameObject::Destroy(&spawner.gameObject());
    // Lets the destruction take effect, so the next case counts from zero.
    Frame();
  }
}

TEST_F(SpawnAnimalTest, AReleasedAnimalStartsAtThePointAndFleesOnItsOwnLegs) {
  // A quantity of 2 releases a single copy, so FindWithTag below can mean no other.
  Spawner(2);
  FirstShot();
  ASSERT_TRUE(RunUntil([] { return Released() == 1; }, 5));
  GameObject& copy = *GameObject::FindWithTag("Released");
  EXPECT_LT(Flat(copy.transform().position(), {20, 0, 0}), 0.05f);
  EXPECT_LT(Quaternion::Angle(copy.transform().rotation(), Quaternion::Euler(0, -90, 0)), 0.5f);
  Advance(1);
  AI_Controller& ai = *copy.GetComponent<AI_Controller>();
  EXPECT_TRUE(ai.RunRun);
  EXPECT_EQ(ai.AIAnimal.get(), copy.GetComponent<NavMeshAgent>()) << "its own agent, not the template's";
  EXPECT_EQ(copy.GetComponent<NavMeshAgent>()->speed, AI_Controller::kRunSpeed);
  // The template keeps the 1.5 that Walker() gave it, which shows that the copy's run speed was
  // not written to a shared agent.
  EXPECT_EQ(template_->GetComponent<NavMeshAgent>()->speed, 1.5f);
  EXPECT_GT(Flat(copy.transform().position(), {20, 0, 0}), 1.0f);
}

}  // namespace
}  // namespace hunt::test
