/*
 * Steps animals through simulated frames and checks how they graze, flee and attack. A test places
 * an animal with Animal(), lets it settle with Advance(), then sets it off through
 * CloseInstruction(), InstructionNext() or FirstShot(). Outcomes are read from the animal's own
 * flags, its Steering target, the fields of gm and ui, and the call histories that Animator and
 * AudioSource keep. The fixture's gm, ui and clock outlive a single animal, so tests that loop
 * over several cases put back the state the previous case changed before they place the next one.
 */
#include "hunt/AI_Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hunt/SteeringWorld.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt::test {
namespace {

class AI_ControllerTest : public SteeringWorld {
 protected:
  // Counts Play calls only when their played flag is also set, so a recorded request alone is not
  // enough.
  static int Plays(const AudioSource& s) {
    return static_cast<int>(std::count_if(s.history().begin(), s.history().end(), [](const AudioSource::Call& c) {
      return c.kind == AudioSource::Call::Kind::Play && c.played;
    }));
  }
  // Reads the history rather than a current state, so a trigger set twice counts as 2. The
  // component's own object must carry an Animator, because the result is used without a null
  // check.
  static int Triggers(const Component& c, const std::string& name) {
    const auto& h = c.gameObject().GetComponent<Animator>()->history();
    return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const Animator::Call& call) {
      return call.kind == Animator::Call::Kind::SetTrigger && call.name == name;
    }));
  }
  // Compares the whole text, so a longer line that merely contains it does not count.
  static int LogLines(std::string_view text) {
    const auto lines = Log::Peek();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
  }
  // Takes the AudioSource of child 0, which is separate from the one on the animal itself; the
  // order of the children therefore matters.
  static const AudioSource& Voice(const Component& c) {
    return *c.transform().GetChild(0)->gameObject().GetComponent<AudioSource>();
  }
  float ToPlayer(const Component& c) const {
    return Vector3::Distance(c.transform().position(), player->transform().position());
  }
  // Near a whole number of seconds, give or take the frames between the scheduling and the check.
  static bool WholeSeconds(double s) { return std::fabs(s - std::round(s)) <= 2.5 / 60; }
};

TEST_F(AI_ControllerTest, GrazesWithPausesOfFiveToFourteenSecondsBetweenWaypointsOnceTheInstructionIsClosed) {
  AI_Controller& deer = Animal({0, 0, 5});
  Steering& steer = SteeringOf(deer);
  // Thirty seconds is about twice the longest pause of 14 s, so a grazing timer that started too
  // early would show up as a target or as movement.
  Advance(30);
  EXPECT_EQ(steer.target.get(), nullptr) << "before the instruction closes it stays where it stands";
  EXPECT_LT(Flat(deer.transform().position(), {0, 0, 5}), 0.01f);
  EXPECT_FALSE(deer.IsInvoking("waitforOnetime"));

  CloseInstruction();
  std::vector<double> pauses;
  double pauseBegan = -1;
  // The limit is 200 s of frames. Six pauses of at most 14 s take 84 s, which leaves 116 s for the
  // walks between them.
  for (int frame = 0; frame < 200 * 60 && pauses.size() < 6; ++frame) {
    // Sampled before the frame, so that comparing it with the flag afterwards reveals the very
    // frame on which a pause begins or ends.
    const bool wasPausing = deer.onetime;
    Frame();
    if (!wasPausing && deer.onetime) {
      pauseBegan = Time::time();
      // The first pause can begin before any waypoint was chosen, so a null target is skipped
      // here.
      if (GameObject* at = steer.target.get()) {
        EXPECT_LE(Flat(deer.transform().position(), at->transform().position()), 0.55f)
            << "a pause begins only once the animal stands at its waypoint";
      }
    } else if (wasPausing && !deer.onetime) {
      pauses.push_back(Time::time() - pauseBegan);
      EXPECT_TRUE(IsWayPoint(steer.target.get()));
    }
  }
  ASSERT_EQ(pauses.size(), 6u);
  for (double p : pauses) {
    // The bounds allow for whole frames: a pause may measure one frame short, and up to two and a
    // half frames (about 0.04 s) long.
    EXPECT_GE(p, 5 - 1.0 / 60);
    EXPECT_LE(p, 14 + 2.5 / 60);
    EXPECT_TRUE(WholeSeconds(p)) << p;
  }
}

TEST_F(AI_ControllerTest, AFleeingAnimalVisitsItsWaypointsThenRunsForTheEscapeAndCountsOneEscape) {
  AI_Controller& deer = Animal({0, 0, 5});
  // The Ref turns false once the animal is destroyed, while the plain reference would dangle. It
  // has to be tested before deer is touched again.
  Ref<AI_Controller> alive(&deer);
  Frame();
  EXPECT_GE(deer.PicPointAfterAttack, 3);
  EXPECT_LE(deer.PicPointAfterAttack, 6);
  // Replaces the random 3 to 6 with a fixed 3, so the number of choices below is known.
  deer.PicPointAfterAttack = 3;
  deer.waitforOnetime();  // off to graze at a waypoint, 11 m or more away
  Advance(1);             // walking, not standing, when the shot comes
  FirstShot();
  Frame();
  EXPECT_TRUE(deer.RunRun);
  EXPECT_EQ(AgentOf(deer).speed, AI_Controller::kRunSpeed);

  std::vector<GameObject*> chosen{SteeringOf(deer).target.get()};
  int counter = deer.PicPointCounter;
  EXPECT_EQ(counter, 1);
  for (int frame = 0; frame < 200 * 60 && alive; ++frame) {
    // Target and position are saved before the frame, because the frame may pick a new target or
    // destroy the animal.
    GameObject* before = SteeringOf(deer).target.get();
    const Vector3 at = deer.transform().position();
    Frame();
    if (!alive) break;
    if (deer.PicPointCounter != counter) {
      counter = deer.PicPointCounter;
      chosen.push_back(SteeringOf(deer).target.get());
      EXPECT_LE(Flat(at, before->transform().position()), 0.6f) << "it chose again only on arrival";
    }
  }
  ASSERT_FALSE(alive) << "it reached the escape and is gone";
  // One choice at the shot plus four on arrival: with PicPointAfterAttack at 3 the first four are
  // waypoints and the fifth is the escape.
  ASSERT_EQ(chosen.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsWayPoint(chosen[i])) << i;
  EXPECT_EQ(chosen[4], escape);
  EXPECT_EQ(gm->RunAwayAnimal, 1);
  EXPECT_EQ(gm->AnimalRunShot, 1);
  EXPECT_FALSE(gm->gameComplete) << "the level allows one escape";
}

TEST_F(AI_ControllerTest, StandingAtTheFirstShotItChoosesTwiceOnThatFrame) {
  AI_Controller& deer = Animal({0, 0, 5});
  Advance(0.5);
  // Precondition: with no target yet the animal counts as standing. The shot then causes one
  // choice and standing causes another, which gives 2, where the walking animal in the test above
  // had 1.
  ASSERT_TRUE(SteeringOf(deer).RunCheck);
  FirstShot();
  Frame();
  EXPECT_EQ(deer.PicPointCounter, 2);
  EXPECT_FALSE(SteeringOf(deer).RunCheck);
}

TEST_F(AI_ControllerTest, InLevelsSevenAndNineFleeingAnimalsHeadStraightForTheEscape) {
  struct Case {
    int level;
    bool straight;
  };
  for (Case c : {Case{6, false}, Case{7, true}, Case{9, true}}) {
    SCOPED_TRACE(c.level);
    // Both flags survive from the previous case and would set off the new animal before its turn.
    gm->PlayerFirstShot = false;
    ui->SpecialRunLevel = false;
    AI_Controller& deer = Animal({0, 0, 5});
    // A known target other than the escape, so finding the escape there later proves that the
    // animal chose it.
    SteeringOf(deer).target = &wayPoints->transform().GetChild(0)->gameObject();
    Advance(0.5);
    PlayerPrefs::SetInt(keys::kLevelNo, c.level);
    ui->InstructionNext();
    // Levels 7 and 9 get no shot: closing the instruction alone must start the run. Level 6 does
    // get one and must still not head for the escape.
    if (!c.straight) FirstShot();
    Frame();
    EXPECT_EQ(SteeringOf(deer).target.get() == escape, c.straight);
    EXPECT_EQ(deer.RunAwayCheck, c.straight);
    GameObject::Destroy(&deer.gameObject());
    // Lets the destruction take effect before the next case places its animal.
    Frame();
  }
}

TEST_F(AI_ControllerTest, AnAttackerChargesAfterZeroToFourSecondsSlowsTheGameOnceAndFailsTheLevelOnce) {
  AI_Controller& boar = Animal({0, 0, 0}, /*attacking=*/true, /*attackDistance=*/1.5f);
  Advance(0.5);
  // Raised beforehand, so that finding it false later proves the attack lowered it.
  ui->zoominout = true;
  FirstShot();
  Frame();
  EXPECT_TRUE(tenseMusic->isPlaying());
  EXPECT_TRUE(boar.onetimein);
  EXPECT_FALSE(boar.RunRun) << "an attacker does not flee";
  const double shot = Time::time();
  // The limit of 5 s lies above the longest wait of 4 s, so a timeout means that the charge never
  // came.
  ASSERT_TRUE(RunUntil([&] { return boar.AtackonetimeCheck; }, 5));
  const double wait = Time::time() - shot;
  EXPECT_LE(wait, 4 + 2.5 / 60);
  EXPECT_TRUE(WholeSeconds(wait)) << wait;
  EXPECT_EQ(SteeringOf(boar).target.get(), player);
  EXPECT_EQ(AgentOf(boar).speed, AI_Controller::kRunSpeed);
  EXPECT_EQ(Plays(Voice(boar)), 1) << "the charge plays the sound of its first child";

  ASSERT_TRUE(RunUntil([&] { return boar.GameOverCheck; }, 40));
  EXPECT_LE(ToPlayer(boar), AI_Controller::kAttackAnimationDistance);
  // The lower bound shows that the animation starts soon after the animal crosses the limit, not
  // somewhere further along its run.
  EXPECT_GT(ToPlayer(boar), 4.0f);
  EXPECT_TRUE(gm->Attackshoot);
  EXPECT_FALSE(ui->zoominout) << "the scope comes down";
  EXPECT_EQ(Triggers(boar, "Attack"), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The slow motion is due 0.5 s after the animation; the two extra frames absorb the rounding to
  // whole frames.
  Advance(0.5 + 2.0 / 60);
  EXPECT_EQ(Time::timeScale(), AI_Controller::kAttackTimeScale) << "0.5 s after the attack animation";

  ASSERT_TRUE(RunUntil([&] { return boar.OnetimeHit; }, 60));
  EXPECT_LE(ToPlayer(boar), 1.5f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(gm->GameOverTimeCheck);
  EXPECT_TRUE(gm->AttackCheck);
  EXPECT_TRUE(deadPanel->activeSelf());
  // This is the source on the animal itself, not the child's source that played the charge.
  EXPECT_EQ(Plays(*boar.gameObject().GetComponent<AudioSource>()), 1) << "its own call";
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kWinLoseFlag), 1);
  EXPECT_TRUE(gm->gameComplete);

  // Four more seconds within reach give every one-time step the chance to repeat; the counts below
  // must stay at 1.
  Advance(4);  // it stays at the player
  EXPECT_EQ(LogLines("GameOver"), 1);
  EXPECT_FALSE(Logged("MissionFailed ignored")) << "the level is failed once";
  EXPECT_EQ(Triggers(boar, "Attack"), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AI_ControllerTest, NoSlowMotionOnceAnAnimalHasReachedThePlayer) {
  // It reaches the player (5 m) before it comes within attack distance (4.5 m): no slow motion.
  AI_Controller& boar = Animal({0, 0, -20}, /*attacking=*/true, /*attackDistance=*/5.0f);
  Advance(0.5);
  FirstShot();
  ASSERT_TRUE(RunUntil([&] { return boar.OnetimeHit; }, 30));
  EXPECT_FALSE(boar.GameOverCheck);
  ASSERT_TRUE(RunUntil([&] { return boar.GameOverCheck; }, 5));
  EXPECT_EQ(Triggers(boar, "Attack"), 1);
  // Well past the 0.5 s after which slow motion would have begun.
  Advance(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(boar.onetimes);
}

TEST_F(AI_ControllerTest, AnAttackerShotDeadBeforeItReachesThePlayerNeverFailsTheLevel) {
  // At 10 m the animal is still charging. At 4 m it is already inside the attack animation
  // distance, so the slow motion and the hit are what its death must prevent.
  for (float killedAt : {10.0f, 4.0f}) {
    SCOPED_TRACE(killedAt);
    gm->PlayerFirstShot = false;
    AI_Controller& boar = Animal({0, 0, -20}, /*attacking=*/true, /*attackDistance=*/1.5f);
    Advance(0.5);
    FirstShot();
    ASSERT_TRUE(RunUntil([&] { return ToPlayer(boar) <= killedAt; }, 30));
    // As the damage logic kills: deactivated at once, destroyed a second later.
    boar.gameObject().SetActive(false);
    GameObject::Destroy(&boar.gameObject(), 1);
    // Outlasts the destruction after 1 s and the 0.5 s delay of the slow motion. The boar
    // reference must not be used after this.
    Advance(10);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a dead animal starts no slow motion";
    // Asks for the key rather than its value, because nothing may have been written at all.
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::kWinLoseFlag));
    EXPECT_FALSE(gm->gameComplete);
    EXPECT_FALSE(deadPanel->activeSelf());
    EXPECT_FALSE(Logged("GameOver"));
  }
}

TEST_F(AI_ControllerTest, AnAnimalThatDoesNotMoveKeepsItsPlaceButStillAttacksWithinReach) {
  for (bool attacking : {false, true}) {
    SCOPED_TRACE(attacking ? "attacking" : "fleeing");
    // The previous case ends in slow motion, which would otherwise stretch this one.
    Time::SetTimeScale(1);
    gm->PlayerFirstShot = false;
    const Vector3 at = kPlayerAt + Vector3{0, 0, 3};
    AI_Controller& animal = Animal(at, attacking, /*attackDistance=*/1.5f);
    animal.AnimalDontMove = true;
    CloseInstruction();
    // Longer than the longest grazing pause of 14 s, and the second wait is longer than the 4 s
    // before a charge, so a choice or charge that was not held back would show.
    Advance(20);
    FirstShot();
    Advance(20);
    EXPECT_EQ(SteeringOf(animal).target.get(), nullptr);
    EXPECT_LT(Flat(animal.transform().position(), at), 0.01f);
    EXPECT_EQ(animal.PicPointCounter, 0);
    EXPECT_FALSE(animal.onetimein);
    EXPECT_EQ(Triggers(animal, "Attack"), 1) << "3 m from the player";
    EXPECT_EQ(Time::timeScale(), AI_Controller::kAttackTimeScale);
    // At 3 m it is near enough for the animation but outside its attackDistance of 1.5 m, so it
    // never lands the hit.
    EXPECT_FALSE(animal.OnetimeHit);
    GameObject::Destroy(&animal.gameObject());
    Frame();
  }
}

}  // namespace
}  // namespace hunt::test
