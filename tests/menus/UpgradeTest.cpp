/*
 * Checks the gun upgrade screen, where each of four stats is raised with coins or by watching a
 * video. The fixture opens the menu and the gun selection, then keeps the screen and the first
 * gun's stats for the tests. An upgrade is followed from a button through the stored level and
 * coins to the price text, the pips and the animated bar. Stored levels run from 0 to 10, and a
 * level shows one more pip than its number. The last test drives a stat bar alone, without the
 * menu.
 */
#include <functional>
#include <string>
#include <vector>

#include "menus/MainMenuTest.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"

namespace hunt::test {
namespace {

// The upgrade screen of the first gun, started, on a fresh store.
class UpgradeTest : public MainMenuTest {
 protected:
  // The order matters: the screen instance and the menu's stats are read only after the gun
  // selection has been opened. Gun index 0 is the first gun.
  void SetUp() override {
    MainMenuTest::SetUp();
    Open();
    OpenGunSelection();
    screen = Upgradation::instance;
    ASSERT_NE(screen, nullptr);
    stats = menu->StatsOf(0);
    ASSERT_NE(stats, nullptr);
  }
  // Counts children by their own active flag, so the result does not depend on whether the row
  // itself is visible.
  int Pips(const Ref<GameObject>& row) const {
    int shown = 0;
    for (Transform* pip : row->transform().children()) shown += pip->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  Upgradation* screen = nullptr;
  SpecificationsHandler* stats = nullptr;
};

TEST_F(UpgradeTest, ANewGunShowsOnePipFiftyCoinPricesAndBarsAtBasePlusFive) {
  for (const auto& row : {screen->PowerBar, screen->ScopeBar, screen->InfraredBar, screen->AccuracyBar}) {
    // Eleven pips cover levels 0 to 10, and a gun at level 0 already shows one.
    EXPECT_EQ(row->transform().childCount(), 11);
    EXPECT_EQ(Pips(row), 1);
  }
  for (const auto& text : {screen->PowerPriceTxt, screen->ScopePriceTxt, screen->InfraredPriceTxt, screen->AccuracyPriceTxt})
    EXPECT_EQ(text->text, "50");
  // The bars move towards their targets over time, so they get a second to settle before being
  // read.
  Advance(1);
  const std::vector<std::pair<_CarSpecification*, int>> bars{{stats->PowerTxt.get(), stats->Power},
                                                             {stats->ScopeTxt.get(), stats->Scope},
                                                             {stats->InfraredTxt.get(), stats->Infrared},
                                                             {stats->AccuracyTxt.get(), stats->Accuracy}};
  for (const auto& [bar, base] : bars) {
    EXPECT_EQ(bar->BarValue, base + 5);
    // The bar stops up to about one hundredth short of its target. For a target of 45 the fill may
    // rest anywhere from about 0.44 to 0.45, but not above.
    EXPECT_NEAR(bar->Bar->fillAmount(), (base + 5) / 100.0f, 0.011f);
    EXPECT_LE(bar->Bar->fillAmount(), (base + 5) / 100.0f + 1e-4f) << "rests just below its target";
  }
}

TEST_F(UpgradeTest, EachCoinButtonRaisesItsOwnStat) {
  struct Case {
    std::function<void(Upgradation&)> button;
    std::string key;
    std::function<Text*(Upgradation&)> price;
  };
  const std::vector<Case> cases{
      {[](Upgradation& u) { u.PowerUpgrade(); }, keys::Power(0), [](Upgradation& u) { return u.PowerPriceTxt.get(); }},
      {[](Upgradation& u) { u.ScopeUpgrade(); }, keys::Scope(0), [](Upgradation& u) { return u.ScopePriceTxt.get(); }},
      {[](Upgradation& u) { u.InfraredUpgrade(); }, keys::Infrared(0),
       [](Upgradation& u) { return u.InfraredPriceTxt.get(); }},
      {[](Upgradation& u) { u.AccuracyUpgrade(); }, keys::Accuracy(0),
       [](Upgradation& u) { return u.AccuracyPriceTxt.get(); }}};
  for (const Case& c : cases) {
    // Coins are set again for each stat: 70 - 50 leaves 20, and the next price is 100. Each key is
    // read from 0 to 1, so a button wired to another stat would fail.
    PlayerPrefs::SetInt(keys::kCoins, 70);
    c.button(*screen);
    EXPECT_EQ(Int(c.key), 1) << c.key;
    EXPECT_EQ(Int(keys::kCoins), 20) << c.key;
    EXPECT_EQ(c.price(*screen)->text, "100") << c.key;
  }
  // The accuracy case runs last, so its clip is the newest entry in the history.
  EXPECT_EQ(screen->UpgradeAS->history().back().clip, "upgrade_Accuracy");
  EXPECT_TRUE(screen->UpgradeAS->history().back().played);
}

TEST_F(UpgradeTest, TheLastPowerLevelCostsFiveHundredAndThenNothingMore) {
  PlayerPrefs::SetInt(keys::Power(0), 9);
  // The level was written straight to the store, so the screen has to be told to work out its
  // price again: (9 + 1) * 50 = 500.
  screen->OnNextClickUpdatePrice();
  EXPECT_EQ(screen->PowerPrice, 500);
  PlayerPrefs::SetInt(keys::kCoins, 500);  // exactly enough
  Tap("BuyCoinPower");
  EXPECT_EQ(Int(keys::Power(0)), 10);
  EXPECT_EQ(Int(keys::kCoins), 0);
  EXPECT_EQ(Pips(screen->PowerBar), 11);
  // At level 10 the target is the base plus 5 * (10 + 1) = 55. The bar starts from the previous
  // level's target, the base plus 50.
  EXPECT_EQ(stats->PowerTxt->BarValue, stats->Power + 55);
  EXPECT_FLOAT_EQ(stats->PowerTxt->prevalue, static_cast<float>(stats->Power + 50));

  PlayerPrefs::SetInt(keys::kCoins, 5000);
  screen->PowerUpgrade();
  // Stat 0 is power. At the top level neither the coin path nor the video path may raise it
  // further, and no coins are taken.
  screen->VideoNum = 0;
  screen->AfterVideoWatch();
  EXPECT_EQ(Int(keys::Power(0)), 10);
  EXPECT_EQ(Int(keys::kCoins), 5000);
  // The video button is switched on by hand, so finding it hidden proves that CheckBtnsStatus did
  // it.
  screen->VideoPower->SetActive(true);
  screen->CheckBtnsStatus();
  EXPECT_FALSE(Shown(screen->VideoPower));
}

TEST_F(UpgradeTest, TooFewCoinsOfferTheVideoAndChargeNothing) {
  // One coin below the first price of 50, the nearest case that must be refused.
  PlayerPrefs::SetInt(keys::kCoins, 49);
  screen->ScopeUpgrade();
  EXPECT_EQ(Int(keys::Scope(0)), 0);
  EXPECT_EQ(Int(keys::kCoins), 49);
  EXPECT_FALSE(Shown(screen->BuyCoinScope));
  EXPECT_TRUE(Shown(screen->VideoScope));
}

TEST_F(UpgradeTest, TheButtonsAreCheckedATenthOfASecondAfterTheScreenShows) {
  PlayerPrefs::SetInt(keys::kCoins, 0);
  // Hiding and showing the screen starts the delay again. At 0.05 s the coin button is still
  // there, and at 0.15 s the check has swapped it for the video button.
  screen->gameObject().SetActive(false);
  screen->gameObject().SetActive(true);
  Advance(0.05);
  EXPECT_TRUE(Shown(screen->BuyCoinInfrared));
  Advance(0.1);
  EXPECT_FALSE(Shown(screen->BuyCoinInfrared));
  EXPECT_TRUE(Shown(screen->VideoInfrared));
}

TEST_F(UpgradeTest, AVideoUpgradeRaisesTheChosenStatForFree) {
  PlayerPrefs::SetInt(keys::kCoins, 30);
  // Stat 2 is infrared. The 30 coins would not pay the price of 50, and they must be untouched
  // after the video.
  screen->BeforeVideoWatch(2);
  EXPECT_EQ(Int(keys::kUpgradeVideo), 1);
  EXPECT_EQ(screen->VideoNum, 2);
  PayVideo();
  EXPECT_EQ(Int(keys::Infrared(0)), 1);
  EXPECT_EQ(Int(keys::kCoins), 30);
  EXPECT_EQ(screen->InfraredPriceTxt->text, "100");
  EXPECT_EQ(Pips(screen->InfraredBar), 2);
  EXPECT_EQ(screen->UpgradeAS->clip, "upgrade_Infrared");

  Application::SetInternetReachability(NetworkReachability::NotReachable);
  PlayerPrefs::SetInt(keys::kUpgradeVideo, 0);
  // Without the internet the request is dropped whole: no pending flag is set and the earlier
  // choice of 2 stays.
  screen->BeforeVideoWatch(1);
  EXPECT_EQ(Int(keys::kUpgradeVideo), 0);
  EXPECT_EQ(screen->VideoNum, 2);
}

TEST_F(UpgradeTest, UpgradesBelongToTheGunShown) {
  // Gun flags count from 1 but the stat keys count from 0, so GunObj(2) and Power(1) both mean the
  // second gun.
  PlayerPrefs::SetInt(keys::GunObj(2), 1);
  menu->Rightbtn();
  PlayerPrefs::SetInt(keys::kCoins, 50);
  screen->PowerUpgrade();
  EXPECT_EQ(Int(keys::Power(1)), 1);
  EXPECT_EQ(Int(keys::Power(0)), 0);
}

TEST(CarSpecification, ATargetAboveAHundredLeavesTheBarFull) {
  Engine engine;
  GameObject& object = GameObject::Create("Bar");
  Image& fill = object.AddComponent<Image>();
  _CarSpecification& bar = object.AddComponent<_CarSpecification>();
  bar.prevalue = 95;
  // The target of 130 lies beyond a full bar, so the fill rises from 0.95 and has to stop at 1.
  bar.BarValue = 130;
  bar.WaitforStart();
  engine.Advance(1, 60);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
  EXPECT_LE(bar.prevalueTemp, 1);
  bar.BarValue = 40;
  // Restarting puts the fill back to prevalue, 95 / 100, before it moves. With the target now at
  // 40 the bar has to run downwards, which the upgrade tests do not cover.
  bar.CallOnStart();
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.95f);
  engine.Advance(1, 60);
  EXPECT_NEAR(fill.fillAmount(), 0.4f, 0.011f);
}

}  // namespace
}  // namespace hunt::test
