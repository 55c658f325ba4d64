/*
 * Checks the points given for kills and hits, with the bonus for the struck part and for distance,
 * and that the manager is reachable through a static `instance` for as long as it exists.
 */
#include "platform/gunkit/ScoreManager.h"

#include <gmock/gmock.h>

#include "platform/gunkit/HitReceiver.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ScoreManagerTest = TestWorld;

TEST_F(ScoreManagerTest, HitsAndKillsScoreWithSuffixAndDistanceBonuses) {
  auto& score = GameObject::Create("Score").AddComponent<ScoreManager>();
  ASSERT_EQ(ScoreManager::instance, &score);
  struct Case {
    HitSuffix suffix;
    float distance;
    int points;
  };
  // 10 for the kill, the part's bonus, 0.1 a metre (truncated).
  for (Case c : {Case{HitSuffix::Body, 0, 10}, Case{HitSuffix::Head, 55, 35}, Case{HitSuffix::Heart, 9.9f, 25},
                 Case{HitSuffix::Lungs, -3, 20}})
    EXPECT_EQ(score.AddScore(10, c.distance, c.suffix), c.points) << HitSuffixName(c.suffix);
  // Head at 55 m gives 10 + 20 + 5 = 35. Heart at 9.9 m gives 10 + 15, since 0.99 truncates to 0.
  // A negative distance takes nothing away: 10 + 10 for Lungs.
  EXPECT_EQ(score.kills, 4);
  EXPECT_EQ(score.score, 90);

  auto& part = GameObject::Create("Head").AddComponent<HitReceiver>();
  part.suffix = HitSuffix::Head;
  // The damage of 10 does not enter the score: a hit is worth 1 point plus the head's 20.
  part.ReceiveHit(10, {});
  EXPECT_EQ(score.hits, 1);
  EXPECT_EQ(score.score, 90 + 1 + 20) << "a receiver's hit counts with its part's bonus";

  // The receiver must cope with the manager being gone, and still count its own hits.
  GameObject::Destroy(&score.gameObject());
  Frame();
  EXPECT_EQ(ScoreManager::instance, nullptr);
  part.ReceiveHit(10, {});  // no score manager: nothing to tell
  EXPECT_EQ(part.hitCount, 2);
}

}  // namespace
}  // namespace hunt::test
