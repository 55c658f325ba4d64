/*
 * Runs the real "MainMenu" scene by button taps and direct calls, then reads the outcome from
 * PlayerPrefs, panel visibility and what the ad, purchase and Firebase doubles recorded. Keys that
 * steer the opening are written before Open; Reopen passes through an empty scene, so the opening
 * runs again over the same store. Open refreshes `menu`, so a pointer taken from it earlier must
 * not be used after Reopen. The gun tests go on through OpenGunSelection and step with Rightbtn
 * and LeftBtn, and GunCounter then says which gun select, buy and video act on.
 */
#include "menus/MainMenuTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/app/Settings.h"
#include "platform/media/AudioSource.h"
#include "platform/services/PurchaseFake.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"

namespace hunt::test {
namespace {

using ::testing::Contains;

// Used as an exclusive end, so the last gun index is 9. It has to change together with the data,
// because the first test compares it with GunCount.
constexpr int kShippedGuns = 10;  // data/guns.json

// ---- Opening ----

TEST_F(MainMenuTest, FirstStartSetsUpTheStoreAndASecondStartChangesNothing) {
  Open();
  EXPECT_EQ(Int(keys::kSensitivity), 1);
  EXPECT_EQ(Int(keys::kGameQuality), 1);
  // A reading of 0 could also come from a key that was never written, so presence is checked apart
  // from the value.
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kUnlockLevel));
  EXPECT_EQ(Int(keys::kUnlockLevel), 0);
  EXPECT_EQ(Int(keys::kOnetime), 1);
  EXPECT_EQ(Int(keys::kGameOverGunCheck), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::GunVideoUnlock(0))) << "the first gun is owned from the start";
  // The stored 2 is the number of videos still to watch; each reward lowers it by one until 0
  // unlocks the gun.
  for (int g = 1; g < kShippedGuns; ++g) EXPECT_EQ(Int(keys::GunVideoUnlock(g)), 2) << g;
  EXPECT_EQ(menu->GunCount(), kShippedGuns);
  EXPECT_TRUE(Shown(menu->MainMenuobj));
  EXPECT_FALSE(Shown(menu->StoreObj));

  // These values differ from the first-start ones (1, 0 and 2), so an opening that wrote its
  // defaults again would show in each of them.
  PlayerPrefs::SetInt(keys::kSensitivity, 4);
  PlayerPrefs::SetInt(keys::kUnlockLevel, 7);
  PlayerPrefs::SetInt(keys::GunVideoUnlock(3), 1);
  Reopen();
  EXPECT_EQ(Int(keys::kSensitivity), 4);
  EXPECT_EQ(Int(keys::kUnlockLevel), 7);
  EXPECT_EQ(Int(keys::GunVideoUnlock(3)), 1);
  EXPECT_EQ(Int(keys::kGameOverGunCheck), 2);
}

TEST_F(MainMenuTest, AStoredFiftyOneReadsFiftyAndOtherCountersStay) {
  // Both neighbours of 51 are tried to show that the correction is for that one value and not a
  // cap: 52 stays 52.
  for (int stored : {51, 50, 52, 10, 0}) {
    // No menu has opened before the first round, so the flag that a first start leaves behind is
    // written by hand.
    PlayerPrefs::SetInt(keys::kOnetime, 1);
    PlayerPrefs::SetInt(keys::kUnlockLevel, stored);
    Reopen();
    EXPECT_EQ(Int(keys::kUnlockLevel), stored == 51 ? 50 : stored) << stored;
  }
}

TEST_F(MainMenuTest, OpenGunOpensTheGunSelectionOnceAndBackFromTryOpensTheLevelList) {
  PlayerPrefs::SetInt(keys::kOpenGun, 1);
  Open();
  EXPECT_FALSE(Shown(menu->MainMenuobj));
  EXPECT_TRUE(Shown(menu->StoreObj));
  EXPECT_TRUE(Shown(menu->GunsArray));
  // The request is used up by the opening, so the next start shows the ordinary main menu again.
  EXPECT_EQ(Int(keys::kOpenGun), 0);

  // kOpenGun is 0 by now, so the level list seen below comes from these two flags alone.
  PlayerPrefs::SetInt(keys::kISBackFromTryLevel, 1);
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 1);
  Reopen();
  EXPECT_TRUE(Shown(menu->LevelSelection));
  EXPECT_FALSE(Shown(menu->GunSelection));
  EXPECT_FALSE(Shown(menu->GunsObj));
  EXPECT_EQ(Int(keys::kISBackFromTryLevel), 0);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 0);
}

// Regression: the click sound was taken only on a normal opening, so after a try level every click
// (and the sound setting's mute) reached nothing.
TEST_F(MainMenuTest, TheClickSoundIsTakenAlsoWhenComingBackFromATryLevel) {
  PlayerPrefs::SetInt(keys::kISBackFromTryLevel, 1);
  Open();
  AudioSource* click = menu->clicksoundaudio.get();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click, menu->gameObject().GetComponent<AudioSource>());
  Tap("Modes");
  // An assertion that stops the test, because back() needs at least one entry.
  ASSERT_FALSE(click->history().empty());
  EXPECT_EQ(click->history().back().clip, "click");
  EXPECT_TRUE(click->history().back().played);
}

// ---- Play ----

TEST_F(MainMenuTest, ANewPlayersFirstPlayStartsLevelZeroThroughTheLoader) {
  Open();
  // Set after the opening, so that clearing it can only be the work of Play.
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 1);  // an abandoned try video
  Tap("Play");
  EXPECT_EQ(Int(keys::kModeNumber), 0);
  EXPECT_EQ(PlayerPrefs::GetString(keys::kModeNameString), "Deer_Mode");
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::UnlockLevel(0)));
  // The level is stored counting from 0 and the selected number counting from 1, so level 0 gives
  // 1 here and "Level_1" in the logged event.
  EXPECT_EQ(Int(keys::kLevelNo), 0);
  EXPECT_EQ(Int(keys::kLevelNumberSelectedString), 1);
  EXPECT_EQ(Int(keys::kISTryLevelClicked), 0);
  // No frame has run since the tap, so the load has only been started and the menu's objects can
  // still be read.
  EXPECT_EQ(Loading(), "Gameplay");
  EXPECT_TRUE(Shown(menu->Loading));
  EXPECT_TRUE(FirebaseLogged("Selected_Mode_Deer_Mode"));
  EXPECT_TRUE(FirebaseLogged("Mode_Deer_Mode_Selected_Level_1"));
}

TEST_F(MainMenuTest, APlayerWhoPlayedBeforeGetsTheGunSelection) {
  PlayerPrefs::SetInt(keys::kFirstTimer, 1);
  Open();
  Tap("Play");
  EXPECT_EQ(Loading(), "");
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kLevelNo));
  EXPECT_TRUE(Shown(menu->StoreObj));
  EXPECT_FALSE(Shown(menu->MainMenuobj));
}

TEST_F(MainMenuTest, SelectingAGunStoresItAndChoosesModeZero) {
  // Ownership keys count from 1 while the carousel counts from 0: two steps right reach index 2,
  // whose key is GunObj3. The video keys use the carousel's index unchanged.
  PlayerPrefs::SetInt(keys::GunObj(3), 1);
  Open();
  OpenGunSelection();
  menu->Rightbtn();
  menu->Rightbtn();
  Tap("SelectBtn");
  EXPECT_EQ(Int(keys::kWeaponNo), 2);
  EXPECT_EQ(Int(keys::kPreWeaponNo), 2);
  EXPECT_EQ(Int(keys::kModeNumber), 0);
  EXPECT_TRUE(Shown(menu->LevelSelection));
  EXPECT_THAT(FirebaseNames(), Contains("Selected_Mode_Deer_Mode"));
  // The counter is read only after more than a second has passed, unlike the keys above, which
  // hold right after the tap.
  Advance(1.1);
  EXPECT_EQ(Int(keys::kUnlockAllLevelsCount), 1);
}

// ---- Carousel ----

TEST_F(MainMenuTest, TheCarouselStopsAtBothEnds) {
  Open();
  OpenGunSelection();
  // A step past the first gun must leave the index at 0, neither going negative nor wrapping to
  // the last gun.
  menu->LeftBtn();  // at the first gun already
  EXPECT_EQ(menu->GunCounter, 0);
  EXPECT_FALSE(Shown(menu->StoreLeftbtn));
  EXPECT_TRUE(Shown(menu->SelectBtn));
  EXPECT_TRUE(Shown(menu->StoreObject[0]));

  for (int g = 1; g < kShippedGuns; ++g) menu->Rightbtn();
  EXPECT_EQ(menu->GunCounter, kShippedGuns - 1);
  EXPECT_FALSE(Shown(menu->StoreRightbtn));
  EXPECT_TRUE(Shown(menu->StoreLeftbtn));

  // Regression: only the hidden arrow guarded the end of the list.
  menu->Rightbtn();
  EXPECT_EQ(menu->GunCounter, kShippedGuns - 1);
  // The index alone is not enough: the extra step must also leave the last gun, its panel and its
  // lock on screen.
  EXPECT_TRUE(Shown(menu->StoreObject[kShippedGuns - 1]));
  EXPECT_TRUE(Shown(menu->InfoPanel[kShippedGuns - 1]));
  EXPECT_TRUE(Shown(menu->Lock));

  for (int g = kShippedGuns - 1; g > 0; --g) menu->LeftBtn();
  EXPECT_EQ(menu->GunCounter, 0);
  EXPECT_FALSE(Shown(menu->StoreLeftbtn));
  EXPECT_TRUE(Shown(menu->StoreRightbtn));
  EXPECT_TRUE(Shown(menu->SelectBtn));
  EXPECT_FALSE(Shown(menu->Lock));
}

TEST_F(MainMenuTest, ALockedGunShowsItsPriceVideosAndTheRightBuyButton) {
  struct Case {
    int coins;
    NetworkReachability net;
    bool buy, video, lock;
  };
  // Enough coins offer the coin purchase. Too few offer the video instead, but only online;
  // offline the coin button comes back, since no video could be shown.
  const std::vector<Case> cases{
      {100000, NetworkReachability::ReachableViaLocalAreaNetwork, true, false, true},
      {0, NetworkReachability::ReachableViaLocalAreaNetwork, false, true, true},
      {0, NetworkReachability::NotReachable, true, false, true},
  };
  Open();
  OpenGunSelection();
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(keys::kCoins, c.coins);
    Application::SetInternetReachability(c.net);
    // Stepping away and back shows the gun again under the new coins and connection. In the first
    // round the left step stays at 0, later it goes from 1 to 0, so every round ends at gun 1.
    menu->LeftBtn();
    menu->Rightbtn();
    EXPECT_EQ(menu->GunCounter, 1);
    EXPECT_EQ(menu->PriceTxt->text, std::to_string(menu->VehiclePrice[1]));
    EXPECT_EQ(menu->GunVideoText->text, "2 Videos");
    EXPECT_EQ(Shown(menu->Buybtn), c.buy) << c.coins;
    EXPECT_EQ(Shown(menu->buyWithVideo), c.video) << c.coins;
    EXPECT_EQ(Shown(menu->Lock), c.lock) << c.coins;
    EXPECT_FALSE(Shown(menu->SelectBtn));
    for (const auto& upgrade : menu->Upgrades) EXPECT_FALSE(upgrade->gameObject().activeSelf());
  }
}

// The bars of the gun arrived at start from the bonus of the gun the player came from.
TEST_F(MainMenuTest, StatBarsStartFromTheNeighbouringGunsUpgrades) {
  // In these numbers a stored level n adds 5 * (n + 1) to the bar: 2 gives 15, 4 gives 25 and 7
  // gives 40. Scope has no stored level and so gets 5.
  PlayerPrefs::SetInt(keys::Power(0), 2);
  PlayerPrefs::SetInt(keys::Power(1), 4);
  PlayerPrefs::SetInt(keys::Power(2), 7);
  Open();
  OpenGunSelection();
  SpecificationsHandler* stats1 = menu->StatsOf(1);
  ASSERT_NE(stats1, nullptr);
  menu->Rightbtn();  // 0 -> 1
  // prevalue is where the bar starts and BarValue where it ends. The start mixes gun 1's own base
  // with gun 0's bonus of 15, so the bar grows from +15 to +25.
  EXPECT_FLOAT_EQ(stats1->PowerTxt->prevalue, static_cast<float>(stats1->Power + 15));
  EXPECT_EQ(stats1->PowerTxt->BarValue, stats1->Power + 25);
  EXPECT_EQ(stats1->ScopeTxt->BarValue, stats1->Scope + 5);
  EXPECT_EQ(stats1->PowerTxt->preShow->text, std::to_string(stats1->Power + 25) + "%");
  menu->Rightbtn();  // 1 -> 2
  menu->LeftBtn();   // 2 -> 1
  // Coming from gun 2 the start carries that gun's bonus of 40, so the same bar now shrinks to
  // +25.
  EXPECT_FLOAT_EQ(stats1->PowerTxt->prevalue, static_cast<float>(stats1->Power + 40));
  EXPECT_EQ(stats1->PowerTxt->BarValue, stats1->Power + 25);
  Advance(1);
  // The fill is the percentage divided by 100, and the tolerance is just over one percentage
  // point.
  EXPECT_NEAR(stats1->PowerTxt->Bar->fillAmount(), (stats1->Power + 25) / 100.0f, 0.011f);
}

// ---- Buying ----

TEST_F(MainMenuTest, BuyingWithCoinsChargesOnceEvenWhenConfirmedTwice) {
  Open();
  OpenGunSelection();
  menu->Rightbtn();
  const int price = menu->VehiclePrice[1];
  // With a price of 0 the "one coin short" balance below would be negative and prove nothing.
  ASSERT_GT(price, 0);

  PlayerPrefs::SetInt(keys::kCoins, price - 1);
  menu->BuyBtnFunc();
  EXPECT_FALSE(Shown(menu->BuyConfirmationDialog)) << "too few coins open nothing";

  PlayerPrefs::SetInt(keys::kCoins, price + 10);
  menu->BuyBtnFunc();
  EXPECT_TRUE(Shown(menu->BuyConfirmationDialog));
  Tap("BuyConfirm");
  EXPECT_EQ(Int("GunObj2"), 1);
  EXPECT_EQ(Int(keys::kCoins), 10);
  EXPECT_FALSE(Shown(menu->BuyConfirmationDialog));
  EXPECT_TRUE(Shown(menu->SelectBtn));
  EXPECT_FALSE(Shown(menu->Lock));
  // The label is found by position, as the second child of the info panel, so a change in the
  // panel's layout breaks this line.
  EXPECT_EQ(menu->InfoPanel[1]->transform().GetChild(1)->gameObject().GetComponent<Text>()->text, "OWN");
  EXPECT_EQ(menu->coins->text, "10");

  // Regression: a repeated confirm charged again, down below 0.
  menu->BuyConfirm();
  EXPECT_EQ(Int(keys::kCoins), 10);
  menu->Rightbtn();  // gun 2, but the coins ran short since the dialog opened
  // Exactly the price is enough to open the dialog. The balance then drops to 5 before the
  // confirm, which therefore has to check the coins again itself.
  PlayerPrefs::SetInt(keys::kCoins, menu->VehiclePrice[2]);
  menu->BuyBtnFunc();
  PlayerPrefs::SetInt(keys::kCoins, 5);
  menu->BuyConfirm();
  EXPECT_EQ(Int(keys::kCoins), 5);
  EXPECT_EQ(Int("GunObj3"), 0);
}

TEST_F(MainMenuTest, TwoVideosUnlockAGunAndALateRewardCountsNothing) {
  Open();
  OpenGunSelection();
  menu->Rightbtn();
  // This call only marks the request and shows the ad; the countdown moves when PayVideo delivers
  // the reward.
  menu->VideoGunUnlockBefore();
  EXPECT_EQ(Int(keys::kGunVideo), 1);
  PayVideo();
  EXPECT_EQ(menu->GunVideoText->text, "1 Videos");
  // One of two videos is paid, so the counter goes from 2 to 1 and the gun stays locked.
  EXPECT_EQ(Int("GunObj2"), 0);

  menu->VideoGunUnlockBefore();
  PayVideo();
  EXPECT_EQ(Int(keys::GunVideoUnlock(1)), 0);
  EXPECT_EQ(Int("GunObj2"), 1);
  EXPECT_TRUE(Shown(menu->SelectBtn));
  EXPECT_FALSE(Shown(menu->Lock));
  for (const auto& upgrade : menu->Upgrades) EXPECT_TRUE(upgrade->gameObject().activeSelf());

  // Regression: the reward router could run the reward again for the owned gun and store -1.
  menu->VideoGunUnlockAfter();
  // The counter stops at 0 even when the reward step runs for a gun already unlocked.
  EXPECT_EQ(Int(keys::GunVideoUnlock(1)), 0);
}

TEST_F(MainMenuTest, NoVideoWithoutInternet) {
  Open();
  OpenGunSelection();
  menu->Rightbtn();
  // The connection drops after the gun is on screen, so the method must check it itself and cannot
  // rely on which button was shown.
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  menu->VideoGunUnlockBefore();
  EXPECT_EQ(Int(keys::kGunVideo), 0);
  EXPECT_EQ(maxClient->rewardedShows, 0);
}

// Regression: the unlock button also granted the previous gun ("GunObj0" at the first gun).
TEST_F(MainMenuTest, TheFreeUnlockGrantsOnlyTheGunShown) {
  Open();
  OpenGunSelection();
  menu->buyWithInapp();
  // HasKey is needed here, since a key written as 0 would read the same as a missing one.
  EXPECT_FALSE(PlayerPrefs::HasKey("GunObj0"));
  menu->Rightbtn();
  menu->Rightbtn();
  menu->buyWithInapp();
  EXPECT_EQ(Int("GunObj3"), 1);
  EXPECT_EQ(Int("GunObj2"), 0);
  EXPECT_TRUE(Shown(menu->SelectBtn));
}

// ---- Back key, exit and links ----

TEST_F(MainMenuTest, TheBackKeyQuitsOnASecondPressWithinThreeSeconds) {
  struct Case {
    double gap;
    bool quits;
  };
  // One gap lies on each side of the three-second limit.
  for (const Case c : {Case{2.5, true}, Case{3.5, false}}) {
    // Clears the quit request that the first case leaves behind; otherwise the second case would
    // seem to quit.
    Application::Reset();
    Reopen();
    Input::PressKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(menu->exitcheck);
    Advance(c.gap);
    Input::PressKey(KeyCode::Escape);
    Frame();
    EXPECT_EQ(Application::isQuitRequested(), c.quits) << c.gap;
    if (!c.quits) {
      EXPECT_TRUE(menu->exitcheck) << "a late press arms the exit again";
      // The third press follows within a few frames, well inside the window that the late press
      // opened.
      Frame();
      Input::PressKey(KeyCode::Escape);
      Frame();
      EXPECT_TRUE(Application::isQuitRequested());
    }
  }
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirSettings) {
  Settings::Set("links.moreGames", "https://example.com/dev");
  Settings::Set("links.rateUs", "https://example.com/app");
  Settings::Set("links.privacyPolicy", "https://example.com/privacy");
  Open();
  // Drops whatever was opened earlier, because the comparison below covers the whole list,
  // including the order of the taps.
  Application::ClearOpenedURLs();
  Tap("MoreGames");
  Tap("RateUs");
  Tap("Privacy");
  EXPECT_EQ(Application::OpenedURLs(),
            (std::vector<std::string>{"https://example.com/dev", "https://example.com/app", "https://example.com/privacy"}));
}

TEST_F(MainMenuTest, TheBalanceTextsFollowTheCoins) {
  Open();
  Tap("CoinsReward");
  Frame();
  EXPECT_EQ(Int(keys::kCoins), 100);
  for (Text* text : {menu->coins.get(), menu->Levelcoins.get(), menu->shoppanelearning.get()}) EXPECT_EQ(text->text, "100");
}

// The shop and the settings are panels of the menu: unlocking every level opens the season grid's locked
// pages at once, and the settings mute the menu's own click and music.
TEST_F(MainMenuTest, TheShopAndTheSettingsActOnTheMenuTheyAreIn) {
  // The test keeps its own pointer, so it can answer the purchase after the services have been
  // given theirs.
  auto purchases = std::make_shared<PurchaseFake>();
  Services::Set(std::shared_ptr<PurchaseClient>(purchases));
  Open();
  // The covers are checked as present first, so their absence later is known to come from the
  // purchase.
  for (const Ref<GameObject>& cover : menu->LockRender) EXPECT_TRUE(cover->activeSelf());
  Tap("ShopBtn");
  Tap("Canvas/ShopPanel/UnlockAllLevels");
  // The tap leaves one purchase waiting; the levels are checked only after it is answered as
  // completed.
  ASSERT_EQ(purchases->open.size(), 1u);
  ASSERT_TRUE(purchases->Answer(PurchaseResult::Completed));
  Frame();
  EXPECT_EQ(Int(keys::kUnlockLevel), 50);
  for (const Ref<GameObject>& cover : menu->LockRender) EXPECT_FALSE(cover->activeSelf());

  Tap("SettingsBtn");
  Tap("SoundOff");
  Tap("MusicOff");
  Tap("SettingSaveBtn");
  // The click source sits on the menu's own object and the music on a separate one, so both are
  // checked.
  EXPECT_TRUE(menu->gameObject().GetComponent<AudioSource>()->mute);
  EXPECT_TRUE(GameObject::Find("MenuMusic")->GetComponent<AudioSource>()->mute);
}

}  // namespace
}  // namespace hunt::test
