/*
 * Checks when OnRewardedComplete::GiveReward pays for a "video watched" flag in PlayerPrefs and
 * when it just clears it. A flag pays if it was set while the current results screen was open and
 * a frame has run since. A flag from an earlier run, from a replaced screen or without its screen
 * is cleared and pays nothing.
 */
#include "ads/OnRewardedComplete.h"

#include <gtest/gtest.h>

#include "menus/_GameOver.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// The router kept across loads, and a results screen of a won level worth 600 coins, credited.
class OnRewardedCompleteTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Stored before the results scene loads, since that screen works out its credit from them: 500
    // and 100 make the 600 coins.
    PlayerPrefs::SetInt(keys::kWinLoseFlag, 0);
    PlayerPrefs::SetInt(keys::kTotalkill, 500);
    PlayerPrefs::SetInt(keys::kHeadShot, 100);
    PlayerPrefs::SetInt(keys::kLevelNo, 2);
  }
  OnRewardedComplete& StartRouter() {
    GameObject& holder = GameObject::Create("OnRewardedComplete");
    // OpenResults() loads a scene, which would otherwise destroy the router along with the old
    // one.
    GameObject::DontDestroyOnLoad(&holder);
    OnRewardedComplete& router = holder.AddComponent<OnRewardedComplete>();
    Frame();
    return router;
  }
  void OpenResults() {
    SceneManager::LoadScene("Gameover");
    Frame();
    Advance(3);  // the level's credit is paid at 2.5 s
    ASSERT_NE(_GameOver::instance, nullptr);
  }
  static int Coins() { return PlayerPrefs::GetInt(keys::kCoins); }
};

TEST_F(OnRewardedCompleteTest, AFlagTheLiveScreenSetIsGrantedOnceAndCleared) {
  OnRewardedComplete& router = StartRouter();
  OpenResults();
  ASSERT_EQ(Coins(), 600);
  PlayerPrefs::SetInt(keys::kDoubleVideoWatched, 1);  // the double-reward offer, just before its video
  // This frame lets the router see the flag while the screen is live; the grant then adds 600 to
  // the 600 already credited.
  Frame();
  router.GiveReward();
  EXPECT_EQ(Coins(), 1200);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kDoubleVideoWatched), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kAdsRewardIndex), 0);
  router.GiveReward();  // nothing pending any more
  EXPECT_EQ(Coins(), 1200);
}

TEST_F(OnRewardedCompleteTest, AFlagLeftByAScreenThatIsGoneGrantsNothing) {
  struct Case {
    const char* what;
    bool setBeforeTheRouter;  // true: left over from an earlier run of the app
  };
  for (const Case c : {Case{"earlier run", true}, Case{"earlier results screen", false}}) {
    SCOPED_TRACE(c.what);
    // Both cases share one set of preferences, so the coins credited by the first are removed.
    PlayerPrefs::SetInt(keys::kCoins, 0);
    if (c.setBeforeTheRouter) PlayerPrefs::SetInt(keys::kDoubleVideoWatched, 1);
    OnRewardedComplete& router = StartRouter();
    OpenResults();
    if (!c.setBeforeTheRouter) {
      PlayerPrefs::SetInt(keys::kDoubleVideoWatched, 1);
      Frame();
      OpenResults();  // the next level's results: a different screen
    }
    // Read after the level's own credit is paid, so a difference could only come from
    // GiveReward().
    const int before = Coins();
    router.GiveReward();
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kDoubleVideoWatched), 0);
    // Without this the next case's router would count as a second one and remove itself.
    GameObject::Destroy(&router.gameObject());
    Frame();
  }
}

TEST_F(OnRewardedCompleteTest, WithoutTheirScreensFlagsAreClearedAndNothingIsGranted) {
  OnRewardedComplete& router = StartRouter();
  PlayerPrefs::SetInt(keys::kLevelVideoWatched, 1);
  PlayerPrefs::SetInt(keys::kAdsRewardIndex, 2);
  PlayerPrefs::SetInt(keys::kModeVideoWatched, 1);
  Frame();
  router.GiveReward();
  for (auto key : {keys::kLevelVideoWatched, keys::kAdsRewardIndex, keys::kModeVideoWatched})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  // Clearing the level flag must not unlock anything when no level screen is there.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockLevel), 0);
}

TEST_F(OnRewardedCompleteTest, ASecondRouterRemovesItsWholeObject) {
  OnRewardedComplete& first = StartRouter();
  GameObject& second = GameObject::Create("Second");
  second.AddComponent<OnRewardedComplete>();
  // The duplicate removes its GameObject and not just its component, so Find() no longer sees it
  // after this frame.
  Frame();
  EXPECT_EQ(OnRewardedComplete::instance, &first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
}  // namespace hunt::test
