// The results screen built as the "Gameover" scene from stored outcomes: the reveal and the level's
// credit, the rewarded extras, the skip offer, the milestone gun, the featured gun, and where each exit
// leads (the loader is asked; the main menu has no builder here, so only the request is checked).
#include "menus/_GameOver.h"

#include <gmock/gmock.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ads/RemoteValuesFixture.h"
#include "hunt/ScoreCounter1.h"
#include "menus/LoadingManager.h"
#include "menus/starFxController.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

constexpr int kBalance = 1000;
// A won level 2: kill bonus 1500, one lungs, one head and one heart kill.
constexpr int kKill = 1500, kLungs = 50, kHead = 150, kHeart = 100;
constexpr int kNet = kKill + kLungs + kHead + kHeart;

struct Outcome {
  bool won = true;
  int level = 2;
  int unlockLevel = 3;
  bool tryLevel = false;
  int firstTimer = 1;
};

// The dispatcher and its services stay across the scene load, as they do after start-up.
class GameOverTest : public RemoteValuesTest {
 protected:
  void SetUp() override {
    RemoteValuesTest::SetUp();
    GameObject::DontDestroyOnLoad(&ram->gameObject());
    GameObject::DontDestroyOnLoad(&handler->gameObject());
    Apply(nlohmann::json::parse(
        R"({"Rewarded":{"MissionComplete2xReward_Rewarded":{"AdStatus":true,"AdType":"MAX"},)"
        R"("SkipMissionGameFailed_Rewarded":{"AdStatus":true,"AdType":"MAX"},)"
        R"("TryCarVideo_Rewarded":{"AdStatus":true,"AdType":"MAX"}}})"));
  }
  void TearDown() override {
    Settle();
    Application::Reset();
    RemoteValuesTest::TearDown();
  }

  // Stores the outcome of a level and opens the results screen on it (Start has run when this returns).
  void Open(const Outcome& o = {}) {
    Settle();
    Set(keys::kWinLoseFlag, o.won ? 0 : 1);
    Set(keys::kTotalkill, o.won ? kKill : 300);
    Set(keys::kLungsShot, o.won ? kLungs : 0);
    Set(keys::kHeadShot, o.won ? kHead : 0);
    Set(keys::kHeartShot, o.won ? kHeart : 0);
    Set(keys::kCoins, kBalance);
    Set(keys::kLevelNo, o.level);
    Set(keys::kLevelNumberSelectedString, o.level % 10 + 1);
    Set(keys::kUnlockLevel, o.unlockLevel);
    Set(keys::kISTryLevelClicked, o.tryLevel ? 1 : 0);
    Set(keys::kFirstTimer, o.firstTimer);
    ASSERT_TRUE(SceneManager::LoadScene("Gameover"));
    Frame();  // built and woken
    Frame();  // Start: the opening
    screen = _GameOver::instance;
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(LoadingManager::instance, nullptr);
  }

  // Lets a scene the loader is building take over, so no half-built scene is left behind.
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      LoadingManager* loader = LoadingManager::instance;
      if (!loader || !loader->operation || loader->operation->isDone()) return;
      Frame();
    }
  }
  static void Set(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
  static int Get(std::string_view key) { return PlayerPrefs::GetInt(key); }
  static bool Active(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  // The scene the loader was last asked for ("" when none).
  static std::string Requested() { return LoadingManager::instance ? LoadingManager::instance->loadingSceneName : ""; }
  int Gained() const { return Get(keys::kCoins) - kBalance; }

  // Plays the rewarded video that was asked for through MAX to its reward.
  void WatchVideo() {
    maxClient->FireReceivedReward(max->RewardedAdUnitId);
    Frame();
  }

  _GameOver* screen = nullptr;
};

// ---- The reveal and the level's credit ----

TEST_F(GameOverTest, TheBonusesCountUpOneAfterAnotherAndTheLevelIsCreditedOnceAt2_5s) {
  Open();
  EXPECT_EQ(screen->Int_NetReward, kNet);
  EXPECT_EQ(screen->OverAllTotalCoins->text, std::to_string(kBalance));
  struct Step {
    double at;  // [s after the opening]
    ScoreCounter1* counter;
    int value;
  } steps[] = {{0.5, screen->Totalkill.get(), kKill},
               {1.0, screen->LungsShot.get(), kLungs},
               {1.5, screen->HeadShot.get(), kHead},
               {2.0, screen->HeartShot.get(), kHeart}};
  // Each count starts at its step and takes 0.5 s, so it ends as the next one starts.
  double now = 0;
  const auto advanceTo = [&](double t) {
    Advance(t - now);
    now = t;
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].at);
    advanceTo(steps[i].at - 0.05);
    EXPECT_EQ(steps[i].counter->score, 0) << "not started yet";
    if (i > 0) {
      EXPECT_LT(steps[i - 1].counter->score, steps[i - 1].value) << "the one before still counts";
    }
    advanceTo(steps[i].at + 0.05);
    EXPECT_GT(steps[i].counter->score, 0);
    if (i > 0) {
      EXPECT_EQ(steps[i - 1].counter->score, steps[i - 1].value);
    }
  }
  advanceTo(2.45);
  EXPECT_EQ(Gained(), 0) << "nothing is credited before 2.5 s";
  EXPECT_FALSE(Active(screen->DoubleRewardObj));
  advanceTo(2.55);
  EXPECT_EQ(steps[3].counter->score, kHeart);
  EXPECT_EQ(Gained(), kNet);
  EXPECT_TRUE(Active(screen->DoubleRewardObj));
  EXPECT_EQ(screen->DoubleRewardText->text, std::to_string(2 * kNet));
  advanceTo(3.25);
  EXPECT_FALSE(Active(screen->CoinsAnim));
  advanceTo(3.35);
  EXPECT_TRUE(Active(screen->CoinsAnim));
  advanceTo(4.05);
  EXPECT_EQ(screen->OverAllTotalCoins->text, std::to_string(kBalance)) << "the balance counts up from 4.1 s";
  advanceTo(4.7);
  EXPECT_EQ(screen->OverAllTotalCoins->text, std::to_string(kBalance + kNet));
  EXPECT_EQ(screen->NetReward->score, kNet);
  Advance(10);
  EXPECT_EQ(Gained(), kNet) << "paid exactly once";
}

// Leaving before 2.5 s pays the level's credit on the way out, once: the 2.5 s step, should it still
// run while the next scene builds, pays nothing more.
TEST_F(GameOverTest, LeavingEarlyCreditsTheLevelOnceWhicheverWayThePlayerLeaves) {
  struct Case {
    const char* name;
    Outcome outcome;
    std::function<void(_GameOver&)> exit;
    const char* scene;
    int levelStep;  // change of "LevelNo"
  } cases[] = {
      {"next", {}, &_GameOver::Nextbtn, "GamePlay", 1},
      {"replay", {}, &_GameOver::ReplyBtn, "GamePlay", 0},
      {"home", {}, &_GameOver::MainMenu, "MainMenu", 0},
      {"skip", {.won = false}, &_GameOver::SkipLevelAfter, "GamePlay", 1},
      {"milestone no thanks", {}, &_GameOver::NoThanksGunUnlock, "GamePlay", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.outcome);
    const int net = screen->Int_NetReward;
    Advance(1);
    c.exit(*screen);
    EXPECT_EQ(Gained(), net);
    EXPECT_EQ(Requested(), c.scene);
    EXPECT_EQ(Get(keys::kLevelNo), c.outcome.level + c.levelStep);
    EXPECT_TRUE(Active(screen->LoadingCrossPromo));
    screen->WaitNetReward();
    EXPECT_EQ(Gained(), net) << "the credit is not paid again";
    Advance(3);
    EXPECT_EQ(Gained(), net);
  }
}

TEST_F(GameOverTest, TryingAGunLeavesWithTheLevelCredited) {
  Set(keys::kGameOverGunCheck, 2);
  Open();
  screen->GiveGunReward();  // the first video: the trial
  screen->LetsTry();
  EXPECT_EQ(Gained(), kNet);
  EXPECT_EQ(Requested(), "GamePlay");

  Open();
  screen->TryGunBtnCallBackGO();
  Advance(1.1);  // the leave comes 1 s after the video
  EXPECT_EQ(Gained(), kNet);
  EXPECT_EQ(Get(keys::kTryGunRestart), 1);
  EXPECT_EQ(Get(keys::kTryGunGO), 0);
  EXPECT_EQ(Requested(), "GamePlay");
  Advance(3);
  EXPECT_EQ(Gained(), kNet);
}

// ---- Double and triple reward ----

TEST_F(GameOverTest, TheDoubleRewardVideoPaysTheNetRewardOnceMore) {
  Open();
  Advance(2.6);
  maxClient->rewardedReady = true;
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  screen->DoubleRewardBefore();
  EXPECT_EQ(maxClient->rewardedShows, 0) << "offline: nothing is asked for";
  EXPECT_EQ(Get(keys::kDoubleVideoWatched), 0);

  Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  screen->DoubleRewardBefore();
  EXPECT_EQ(Get(keys::kDoubleVideoWatched), 1);
  ASSERT_EQ(maxClient->rewardedShows, 1);
  WatchVideo();
  EXPECT_EQ(Gained(), 2 * kNet);
  EXPECT_FALSE(Active(screen->DoubleRewardObj));
  EXPECT_TRUE(Active(screen->OtherButtonComplete));
  Advance(1);
  EXPECT_EQ(screen->OverAllTotalCoins->text, std::to_string(kBalance + 2 * kNet));
}

// The triple reward makes the level's whole credit three times the net reward, never more, whether it
// comes before or after the 2.5 s credit and however often it is granted (the ad's callback and the
// reward router may both grant it).
TEST_F(GameOverTest, TheTripleRewardMakesTheLevelsCreditThreeTimesTheNetReward) {
  struct Case {
    const char* name;
    double before;  // [s] from the opening to the reward
    int grants;
  } cases[] = {{"after the credit", 3, 1}, {"before the credit", 1, 1}, {"granted twice", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Advance(c.before);
    for (int i = 0; i < c.grants; ++i) screen->GiveTripleReward();
    EXPECT_EQ(Gained(), 3 * kNet);
    EXPECT_EQ(screen->TempNetReward, 3 * kNet);
    EXPECT_FALSE(Active(screen->StartCam));
    EXPECT_TRUE(Active(screen->GameClearPanel));
    Advance(5);
    EXPECT_EQ(Gained(), 3 * kNet);
    EXPECT_EQ(screen->NetReward->score, 3 * kNet);
    EXPECT_EQ(screen->OverAllTotalCoins->text, std::to_string(kBalance + 3 * kNet));
  }
}

TEST_F(GameOverTest, TheTripleRewardButtonAsksForAVideoAndItsRewardTriples) {
  Open();
  maxClient->rewardedReady = true;
  screen->TripleRewardBtn();
  EXPECT_EQ(Get(keys::kAdsRewardIndex), 1);
  ASSERT_EQ(maxClient->rewardedShows, 1);
  WatchVideo();
  EXPECT_EQ(Gained(), 3 * kNet);
}

// ---- Panels ----

TEST_F(GameOverTest, ALostLevelOffersTheSkipUpToLevel8AndNeverOnATryLevel) {
  struct Case {
    int level;
    bool tryLevel;
    bool skip;
  } cases[] = {{0, false, true}, {8, false, true}, {9, false, false}, {15, false, false}, {3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.tryLevel ? " (try)" : ""));
    Open({.won = false, .level = c.level, .tryLevel = c.tryLevel});
    EXPECT_TRUE(Active(screen->GameOverPanel));
    EXPECT_FALSE(Active(screen->GameClearPanel));
    EXPECT_TRUE(Active(screen->Loose));
    EXPECT_EQ(Active(screen->SkipLevelObj), c.skip);
    EXPECT_EQ(Active(screen->SkipLevelOtherBtns), !c.skip);
  }
}

TEST_F(GameOverTest, AfterLevel9NextAndTheMilestonePanelStayHiddenAndTheLastLevelHasNoNext) {
  Open({.level = 9, .unlockLevel = 9});
  EXPECT_TRUE(Active(screen->GameClearPanel));
  EXPECT_FALSE(Active(screen->LevelNextBtn));
  EXPECT_FALSE(Active(screen->GunUnlockPanel));
  Open({.level = 8, .unlockLevel = 9});
  EXPECT_TRUE(Active(screen->LevelNextBtn));
  // The last level of all has no next level either (Next would ask for a forty-first).
  Open({.level = 39, .unlockLevel = 10});
  EXPECT_TRUE(Active(screen->GameClearPanel));
  EXPECT_FALSE(Active(screen->LevelNextBtn));
}

TEST_F(GameOverTest, TheStarsAppearOneByOneThreeForAWinOneForALoss) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Open({.won = won});
    auto* stars = screen->StartCam->GetComponent<starFxController>();
    ASSERT_NE(stars, nullptr);
    auto shown = [&] {
      int n = 0;
      for (const auto& s : stars->starFX) n += s->activeSelf() ? 1 : 0;
      return n;
    };
    EXPECT_EQ(shown(), 0);
    Advance(stars->delay + 0.05);
    EXPECT_EQ(shown(), 1);
    Advance(3 * stars->delay);
    EXPECT_EQ(shown(), won ? 3 : 1);
    EXPECT_TRUE(stars->isEnd);
  }
}

// ---- Milestone gun ----

TEST_F(GameOverTest, TheMilestoneBarFillsByTheUnlockedLevelAndEveryThirdOpensTheGunPanel) {
  struct Case {
    int unlockLevel;
    int segments;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {2, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}, {10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlockLevel);
    Set(keys::GunObj(2), 1);  // the first milestone gun left is gun 3
    Open({.unlockLevel = c.unlockLevel});
    Advance(2);
    const Image* bar[] = {screen->GunUnlockFillerBgLevevl1.get(), screen->GunUnlockFillerBgLevevl2.get(),
                          screen->GunUnlockFillerBgLevevl3.get()};
    for (int s = 0; s < 3; ++s) EXPECT_FLOAT_EQ(bar[s]->fillAmount(), s < c.segments ? 1.0f : 0.0f) << "segment " << s;
    const bool due = c.segments == 3;
    EXPECT_EQ(screen->IsTurnOnPanel, due);
    EXPECT_EQ(screen->GunsObjectsUnlockPanel[2]->activeSelf(), due) << "the picture of gun 3";
    screen->NoThanksDoubleReward();
    EXPECT_EQ(Active(screen->GunUnlockPanel), due);
    EXPECT_EQ(Active(screen->GameOverThingsPanel), !due);
  }
}

TEST_F(GameOverTest, AWonTryLevelFillsNoBarAndNextReturnsToTheLevelList) {
  Open({.unlockLevel = 3, .tryLevel = true});
  Advance(2);
  EXPECT_FLOAT_EQ(screen->GunUnlockFillerBgLevevl1->fillAmount(), 0);
  EXPECT_FALSE(screen->IsTurnOnPanel);
  screen->Nextbtn();
  EXPECT_EQ(Requested(), "MainMenu");
  EXPECT_EQ(Get(keys::kLevelNo), 2);
  EXPECT_EQ(Get(keys::kISTryLevelClicked), 0);
  EXPECT_EQ(Get(keys::kISBackFromTryLevel), 1);
}

TEST_F(GameOverTest, TheMilestoneGunIsOwnedAndEquippedByItsNumberAndThePlayerMovesOn) {
  Set(keys::GunObj(2), 1);
  Open({.unlockLevel = 6});
  screen->NoThanksGunUnlock();
  EXPECT_EQ(Get(keys::GunObj(3)), 1);
  EXPECT_EQ(Get(keys::kWeaponNo), 2);
  EXPECT_EQ(Get(keys::kPreWeaponNo), 2);
  EXPECT_EQ(Get(keys::kLevelNo), 3);
  EXPECT_EQ(Requested(), "GamePlay");
}

// Every milestone gun owned: no panel, no picture, and no gun "0" granted (no gun index -1 equipped).
TEST_F(GameOverTest, WithEveryMilestoneGunOwnedNoPictureShowsAndNoGunIsGranted) {
  for (int n = 1; n <= 10; ++n) Set(keys::GunObj(n), 1);
  Set(keys::kWeaponNo, 4);
  Set(keys::kPreWeaponNo, 4);
  Open({.unlockLevel = 3});
  EXPECT_FALSE(screen->IsTurnOnPanel);
  for (const auto& picture : screen->GunsObjectsUnlockPanel) EXPECT_FALSE(picture->activeSelf());
  screen->NoThanksDoubleReward();
  EXPECT_FALSE(Active(screen->GunUnlockPanel));
  screen->NoThanksGunUnlock();
  EXPECT_EQ(Get(keys::kWeaponNo), 4);
  EXPECT_EQ(Get(keys::kPreWeaponNo), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GunObj(0)));
}

// ---- The first Next or skip ever ----

TEST_F(GameOverTest, TheFirstNextOrSkipEverLandsInTheGunSelection) {
  struct Case {
    const char* name;
    bool won;
    std::function<void(_GameOver&)> exit;
    int firstTimer;
    const char* scene;
    int openGun;
  } cases[] = {
      {"first next", true, &_GameOver::Nextbtn, 0, "MainMenu", 1},
      {"first skip", false, &_GameOver::SkipLevelAfter, 0, "MainMenu", 1},
      {"later next", true, &_GameOver::Nextbtn, 1, "GamePlay", 0},
      {"later skip", false, &_GameOver::SkipLevelAfter, 1, "GamePlay", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(keys::kOpenGun, 0);
    Open({.won = c.won, .level = 0, .unlockLevel = 0, .firstTimer = c.firstTimer});
    c.exit(*screen);
    EXPECT_EQ(Requested(), c.scene);
    EXPECT_EQ(Get(keys::kFirstTimer), 1);
    EXPECT_EQ(Get(keys::kOpenGun), c.openGun);
    EXPECT_EQ(Get(keys::kLevelNo), 1);
  }
}

TEST_F(GameOverTest, TheSkipVideoRaisesTheProgressOfThePlayedMode) {
  struct Case {
    int mode;
    std::string key;
  } cases[] = {{0, std::string(keys::kUnlockLevel)}, {2, keys::UnlockLevel(2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Set(keys::kModeNumber, c.mode);
    Set(keys::UnlockLevel(2), 4);
    Open({.won = false, .level = 10 * c.mode + 4, .unlockLevel = 4});
    maxClient->rewardedReady = true;
    screen->SkipLevelBefore();
    EXPECT_EQ(Get(keys::kSkipLevelVideoWatched), 1);
    WatchVideo();
    EXPECT_EQ(Get(c.key), 5);
    EXPECT_EQ(Get(keys::kLevelNo), 10 * c.mode + 5);
    EXPECT_EQ(Get(keys::kLevelNumberSelectedString), 5) << "the skip leaves the level number alone";
  }
}

// ---- Featured gun ----

TEST_F(GameOverTest, TheFeaturedGunIsTriedAfterOneVideoAndOwnedAfterElevenMore) {
  Set(keys::kGameOverGunCheck, 2);
  Open();
  const int n = Get(keys::kGunGameover);
  ASSERT_GE(n, 2);  // gun 1 is always owned
  ASSERT_LE(n, 9);
  EXPECT_EQ(Get(keys::kRewardedVideoCounter), 11);
  EXPECT_EQ(Get(keys::kGameOverGunCheck), 1);
  EXPECT_EQ(screen->TryGunTxt->text, "WATCH VIDEO TO TRY THIS GUN");
  Advance(3);
  screen->ContinueBtn();
  Advance(1.1);
  EXPECT_TRUE(Active(screen->GunsObj[static_cast<std::size_t>(n)]));

  maxClient->rewardedReady = true;
  screen->ShowRewardedVideo();
  EXPECT_EQ(Get(keys::kAdsRewardIndex), 2);
  WatchVideo();
  EXPECT_TRUE(Active(screen->LetsTryButton));
  EXPECT_EQ(Get(keys::kFirstvideo), 1);
  for (int v = 0; v < 10; ++v) screen->GiveGunReward();
  EXPECT_EQ(Get(keys::GunObj(n)), 0);
  EXPECT_EQ(screen->AdsCounter->text, "1");
  screen->GiveGunReward();
  EXPECT_EQ(Get(keys::GunObj(n)), 1);
  EXPECT_EQ(screen->Heading->text, "CONGRATULATIONS YOU UNLOCK THIS GUN");
  EXPECT_FALSE(Active(screen->GunBtn));
}

// The gun tried is the one shown and owned under "GunObj" n: gun index n - 1.
TEST_F(GameOverTest, TryingTheFeaturedGunEquipsTheGunShown) {
  for (int g = 1; g <= 9; ++g) Set(keys::GunObj(g), g == 6 ? 0 : 1);  // only gun 6 is left to feature
  Set(keys::kGameOverGunCheck, 2);
  Open();
  ASSERT_EQ(Get(keys::kGunGameover), 6);
  screen->GiveGunReward();
  screen->LetsTry();
  EXPECT_EQ(Get(keys::kWeaponNo), 5);
  EXPECT_EQ(Get(keys::kGunAgainPreCheck), 2);
  EXPECT_EQ(Get(keys::kLetstrycheck), 1);
  EXPECT_EQ(Get(keys::kLevelNo), 3);

  // The next results screen offers to own the same gun with the videos left.
  Open();
  EXPECT_EQ(screen->TryGunTxt->text, "OWN THIS GUN");
  EXPECT_EQ(screen->AdsCounter->text, "11");
  EXPECT_EQ(Get(keys::kGunGameover), 6);
}

TEST_F(GameOverTest, WithEveryGunOwnedNoGunIsFeaturedAndNothingCanBeTried) {
  for (int g = 1; g <= 9; ++g) Set(keys::GunObj(g), 1);
  Set(keys::kGameOverGunCheck, 2);
  Set(keys::kWeaponNo, 3);
  Open();  // returns: the draw does not hang
  EXPECT_EQ(Get(keys::kGunGameover), 0);
  EXPECT_FALSE(Active(screen->GunBtn));
  screen->GiveGunReward();  // a reward routed here anyway grants nothing
  EXPECT_FALSE(Active(screen->LetsTryButton));
  EXPECT_EQ(Get(keys::kFirstvideo), 0);
  screen->LetsTry();
  EXPECT_EQ(Get(keys::kWeaponNo), 3);
  EXPECT_EQ(Requested(), "");
  for (const auto& model : screen->GunsObj) EXPECT_FALSE(model->activeSelf());
}

// ---- Reaching the screen ----

TEST_F(GameOverTest, EveryButtonAndRewardOperationIsReachableByName) {
  const TypeInfo* type = Reflection::Find("_GameOver");
  ASSERT_NE(type, nullptr);
  for (const char* op :
       {"ContinueBtn", "TripleRewardBtn", "DoubleRewardBefore", "NoThanksDoubleReward", "SkipLevelBefore",
        "WatchVideoToUnlockGun", "NoThanksGunUnlock", "ShowRewardedVideo", "LetsTry", "TryGunCallGO", "Nextbtn",
        "ReplyBtn", "MainMenu", "ShopBtn", "ShopBackBtn", "ClickSound", "MoreGameBtn", "RateUSBtn",
        "PrivacyPolicyBtn", "GiveTripleReward", "GiveGunReward", "DoubleRewardAfter", "SkipLevelAfter",
        "BackFromVideoRewardGun", "TryGunBtnCallBackGO"})
    EXPECT_TRUE(type->HasOp(op)) << op;
  Open();
  ASSERT_NE(type->instance, nullptr);
  EXPECT_EQ(type->instance(), screen);
}

TEST_F(GameOverTest, TheLinksOpenTheirSettingsAddresses) {
  const char* const links[] = {"links.moreGames", "links.gameoverRateUs", "links.privacyPolicy"};
  std::vector<nlohmann::json> kept;
  for (const char* link : links) kept.push_back(Settings::GetJson(link));
  Settings::Set("links.moreGames", "https://store.example.com/dev");
  Settings::Set("links.gameoverRateUs", "https://store.example.com/app?review=1");
  Settings::Set("links.privacyPolicy", "https://studio.example.com/privacy");
  Open();
  screen->MoreGameBtn();
  screen->RateUSBtn();
  screen->PrivacyPolicyBtn();
  EXPECT_THAT(Application::OpenedURLs(),
              ElementsAre("https://store.example.com/dev", "https://store.example.com/app?review=1",
                          "https://studio.example.com/privacy"));
  for (std::size_t i = 0; i < kept.size(); ++i) Settings::Set(links[i], kept[i]);
}

TEST_F(GameOverTest, TheShopTakesTheFeaturedGunAwayAndBringsItBackUnlessTheLevelWasLost) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    for (int g = 1; g <= 9; ++g) Set(keys::GunObj(g), g == 4 ? 0 : 1);
    Set(keys::kGameOverGunCheck, 2);
    Open({.won = won});
    const auto& model = screen->GunsObj[4];
    screen->WaitForGun();
    screen->ShopBtn();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(screen->StartCam->activeSelf());
    screen->ShopBackBtn();
    EXPECT_EQ(model->activeSelf(), won);
    EXPECT_TRUE(screen->StartCam->activeSelf());
  }
}

TEST_F(GameOverTest, TheOutcomeAndTheWayOutAreLogged) {
  struct Case {
    bool won;
    std::function<void(_GameOver&)> exit;
    const char* opened;
    const char* left;
  } cases[] = {
      {true, &_GameOver::ReplyBtn, "Mode_Deer_Mode_Complete_Level_3", "Game_Complete_Restart"},
      {false, &_GameOver::ReplyBtn, "Mode_Deer_Mode_Failed_Level_3", "Game_Failed_Restart"},
      {true, &_GameOver::MainMenu, "Mode_Deer_Mode_Complete_Level_3", "Game_Complete_Home"},
      {false, &_GameOver::MainMenu, "Mode_Deer_Mode_Failed_Level_3", "Game_Failed_Home"},
      {true, &_GameOver::Nextbtn, "Mode_Deer_Mode_Complete_Level_3", "Game_Complete_Next"},
  };
  PlayerPrefs::SetString(keys::kModeNameString, "Deer_Mode");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Settle();  // the level the last case left for opens and, at its start, logs its own events
    Frame();
    Clear();
    Open({.won = c.won});
    c.exit(*screen);
    EXPECT_THAT(FirebaseNames(), ElementsAre(c.opened, c.left));
  }
}

}  // namespace
}  // namespace hunt::test
