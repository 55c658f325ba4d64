/*
 * Lets birds fly between given points on the simulated clock and checks speed, landing, the choice
 * of point and clip, and the pause. Bird() builds an eagle with two clips and its points, and
 * switches it on last. After that the tests only advance time and compare the position, the
 * current target and the recorded clip plays.
 */
#include "hunt/BirdControls.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/media/Animation.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class BirdControlsTest : public TestWorld {
 protected:
  BirdControls& Bird(Vector3 at, const std::vector<Vector3>& points, float speed) {
    GameObject& go = GameObject::Create("Eagle");
    // Kept inactive until the clips, speed and points are in place, because the bird makes its
    // first pick when it starts.
    go.SetActive(false);
    auto& clips = go.AddComponent<Animation>();
    clips.AddClip("fly", 1, true);
    clips.AddClip("glide", 1, true);
    // Without this the history could hold a play that the bird did not ask for, and the counts of
    // picks would be off.
    clips.playAutomatically = false;
    auto& bird = go.AddComponent<BirdControls>();
    bird.speed = speed;
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject& p = GameObject::Create("BirdPoint" + std::to_string(i));
      p.transform().SetPosition(points[i]);
      bird.movePoints.emplace_back(&p);
    }
    go.transform().SetPosition(at);
    go.SetActive(true);
    return bird;
  }
  static std::vector<std::string> Played(const BirdControls& bird) {
    std::vector<std::string> out;
    for (const auto& c : bird.gameObject().GetComponent<Animation>()->history())
      if (c.kind == Animation::Call::Kind::Play) out.push_back(c.clip);
    return out;
  }
};

TEST_F(BirdControlsTest, FliesStraightAtItsPointAtItsSpeedFacingItAndLandsOnIt) {
  BirdControls& bird = Bird({0, 20, 0}, {{30, 20, 0}}, 6);
  Frame();
  ASSERT_EQ(bird.currentTarget.get(), bird.movePoints[0].get());
  Advance(1);
  const Vector3 at = bird.transform().position();
  // The tolerance is one frame of flight, 6 / 60 = 0.1 m.
  EXPECT_NEAR(at.x, 6, 6.0 / 60 + 1e-3) << "6 m in a second";
  EXPECT_NEAR(at.y, 20, 1e-4);
  EXPECT_NEAR(at.z, 0, 1e-4);
  EXPECT_GT(Vector3::Dot(bird.transform().forward(), {1, 0, 0}), 0.999f);
  Advance(3.5);  // 4 s pass: the one point is picked again
  bird.speed = 1000;  // 16 m a frame, 3 m left
  Frame();
  EXPECT_EQ(bird.transform().position(), Vector3(30, 20, 0)) << "closer than a step: exactly on it";
  Advance(0.5);
  EXPECT_EQ(bird.transform().position(), Vector3(30, 20, 0));
}

TEST_F(BirdControlsTest, PicksAPointAndAClipEveryFourSecondsReachedOrNot) {
  // In 48 s at 2 m/s the bird covers at most 96 m of the 500 m, so it never arrives and each new
  // pick must come from the timer.
  BirdControls& bird = Bird({0, 20, 0}, {{500, 20, 0}, {-500, 20, 0}, {0, 20, 500}}, 2);
  std::set<int> picked;
  std::set<std::string> clips;
  for (int second = 0; second < 48; ++second) {
    Advance(1);
    picked.insert(bird.amount);
    EXPECT_EQ(bird.currentTarget.get(), bird.movePoints[static_cast<std::size_t>(bird.amount)].get());
  }
  const auto played = Played(bird);
  // The timer must pass 4 s, so each round lasts slightly longer than that and the twelfth timed
  // pick falls just after the 48 s.
  EXPECT_EQ(played.size(), 1u + 11u) << "the first pick at start, then one each 4 s (timer over 4)";
  for (const auto& c : played) clips.insert(c);
  EXPECT_EQ(clips, (std::set<std::string>{"fly", "glide"}));
  EXPECT_EQ(picked.size(), 3u);
  EXPECT_LT(bird.timer, 4.0f + 1.0f / 60);
}

TEST_F(BirdControlsTest, HoldsStillWhileThePauseHoldsTheClockAndWithoutPoints) {
  BirdControls& lonely = Bird({0, 10, 0}, {}, 5);
  BirdControls& bird = Bird({0, 20, 0}, {{30, 20, 0}}, 5);
  Advance(1);
  const Vector3 at = bird.transform().position();
  Time::SetTimeScale(0);
  Advance(10);
  EXPECT_EQ(bird.transform().position(), at);
  // Had the timer run on during the 10 s pause, there would be more than the first pick.
  EXPECT_EQ(Played(bird).size(), 1u);
  Time::SetTimeScale(1);
  // Takes the running time to 6 s, so the bird without points also passes the moment of a timed
  // pick.
  Advance(5);
  EXPECT_EQ(lonely.transform().position(), Vector3(0, 10, 0));
  EXPECT_EQ(lonely.currentTarget.get(), nullptr);
}

}  // namespace
}  // namespace hunt::test
