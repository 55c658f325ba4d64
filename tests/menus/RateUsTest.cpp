// The rating popup and the gun-unlock offer, through the menu panels' scene.
#include "menus/RateUs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/GunUnlockFunction.h"
#include "menus/MenuPanelsScene.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Both suites here are aliases of this one fixture, so the rating popup and the gun offer are
// tested against the same loaded scene. The test names still group under the alias used in TEST_F.
class MenuPanelsTest : public TestWorld {
 protected:
  // Settings are loaded and the scene is registered before LoadScene asks for it by name. A failed
  // ASSERT in SetUp makes gtest skip the test body, so no test runs on a half-built scene.
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(Settings::Load());
    RegisterMenuPanelsScene();
    SceneManager::LoadScene(kMenuPanelsScene);
    Frame();
    Frame();
  }
  // Application and Settings keep static state. Resetting them after the world is gone stops
  // opened addresses and changed settings from reaching the next test.
  void TearDown() override {
    TestWorld::TearDown();
    Application::Reset();
    Settings::Reset();
  }
  // The ASSERTs leave only this helper, so after a missing button or a refused press the calling
  // test is marked failed but runs on.
  static void Tap(const std::string& button) {
    GameObject* b = Named(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->GetComponent<Button>()->Press()) << button;
  }
  // EXPECT is used because an ASSERT cannot return from a function with a value. A missing object
  // both fails the test and gives false, so a misspelt name cannot satisfy an EXPECT_FALSE. An
  // object under an inactive parent counts as not shown.
  static bool Shown(const std::string& name) {
    GameObject* object = Named(name);
    EXPECT_NE(object, nullptr) << name;
    return object && object->activeInHierarchy();
  }
};

using RateUsTest = MenuPanelsTest;

// "F" for a filled star, "-" for an empty one.
std::string StarsShown(const RateUs& popup) {
  // Gives one letter per entry in Stars, so one string comparison checks their number, order and
  // sprites. A sprite that is neither of the two becomes '?', which matches no expected string.
  std::string out;
  for (const auto& star : popup.Stars) out += star->sprite == popup.FilledStar ? 'F' : star->sprite == popup.star ? '-' : '?';
  return out;
}

TEST_F(RateUsTest, OpensWithEveryStarFilledAndOffersSubmit) {
  ASSERT_NE(RateUs::instance, nullptr);
  RateUs::instance->OpenRateUs();
  EXPECT_TRUE(Shown("RateUsPanel"));
  EXPECT_EQ(StarsShown(*RateUs::instance), "FFFFF");
  EXPECT_TRUE(Shown("RateSubmitBtn"));
  EXPECT_FALSE(Shown("RateThanksBtn"));
}

TEST_F(RateUsTest, ThePressedStarFillsTheOnesBeforeItAndFourOrMoreOfferSubmit) {
  RateUs& popup = *RateUs::instance;
  popup.OpenRateUs();
  struct Case {
    int n;
    const char* stars;
    bool submit;
  };
  // The popup is not reopened between cases, so each press must also undo the one before. Going
  // from 5 to 2 has to empty stars 3 to 5 and swap Submit back for Thanks.
  for (const Case c : {Case{1, "F----", false}, Case{3, "FFF--", false}, Case{4, "FFFF-", true},
                       Case{5, "FFFFF", true}, Case{2, "FF---", false}}) {
    SCOPED_TRACE(c.n);
    Tap("Star" + std::to_string(c.n));
    EXPECT_EQ(StarsShown(popup), c.stars);
    EXPECT_EQ(Shown("RateSubmitBtn"), c.submit);
    EXPECT_EQ(Shown("RateThanksBtn"), !c.submit);
  }
}

TEST_F(RateUsTest, ThanksAndCloseHideThePopup) {
  for (const char* button : {"RateThanksBtn", "RateCloseBtn"}) {
    SCOPED_TRACE(button);
    RateUs::instance->OpenRateUs();
    // A rating below four brings up the Thanks button, so the first pass taps a button that is on
    // show. The popup is reopened each pass because the previous tap hid it.
    RateUs::instance->Rate(2);
    Tap(button);
    EXPECT_FALSE(Shown("RateUsPanel"));
  }
}

TEST_F(RateUsTest, TheStoreAddressCarriesThePackageIdPercentEncoded) {
  EXPECT_EQ(RateUs::StoreAddress("market://details?id=", "com.huntingstudio.deerhunter"),
            "market://details?id=com.huntingstudio.deerhunter");
  // Only the id is encoded, while the prefix keeps its own ? and = signs. The é is two bytes in
  // UTF-8 and becomes %C3%A9, while _ ~ and - are unreserved and stay as they are.
  EXPECT_EQ(RateUs::StoreAddress("https://s.example/app?id=", "a b&c=d/é_~-"),
            "https://s.example/app?id=a%20b%26c%3Dd%2F%C3%A9_~-");
}

TEST_F(RateUsTest, SubmitOpensTheStorePageAndThePopupNoLongerOpens) {
  ASSERT_TRUE(Settings::Set("links.storeAppDetailsPrefix", "https://play.google.com/store/apps/details?id="));
  // The space in the id makes the encoding visible in the opened address, as %20.
  ASSERT_TRUE(Settings::Set("app.packageId", "com.hunting studio"));
  RateUs::instance->OpenRateUs();
  RateUs::instance->Rate(5);
  Tap("RateSubmitBtn");
  EXPECT_EQ(Application::OpenedURLs(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.hunting%20studio"});
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateUs), 1);

  // The popup is closed first, so a panel seen afterwards could only come from the second
  // OpenRateUs, which the stored flag must hold back.
  RateUs::instance->Close();
  RateUs::instance->OpenRateUs();
  EXPECT_FALSE(Shown("RateUsPanel"));
}

// An address the app refuses to open (here one with no scheme) sent the player nowhere: the popup stays.
TEST_F(RateUsTest, ARefusedStoreAddressLeavesThePopupToOpenAgain) {
  ASSERT_TRUE(Settings::Set("links.storeAppDetailsPrefix", ""));
  RateUs::instance->OpenRateUs();
  RateUs::instance->Submit();
  EXPECT_TRUE(Application::OpenedURLs().empty());
  // The flag is written only for an address that was opened, so after a refusal it still reads 0.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateUs), 0);
  EXPECT_TRUE(Logged("could not be opened"));
}

using GunUnlockFunctionTest = MenuPanelsTest;

// Entry 0 of the result is gun 1, because the guns are numbered from 1.
std::vector<int> GunFlags() {
  std::vector<int> out;
  for (int n = 1; n <= 10; ++n) out.push_back(PlayerPrefs::GetInt(keys::GunObj(n)));
  return out;
}

TEST_F(GunUnlockFunctionTest, EveryButtonButTheVideoUnlocksEveryGun) {
  const std::vector<int> all{0, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // gun 1 is not the offer's to give
  for (const char* button : {"GunUnlockNoThanksBtn", "GunUnlockBackBtn"}) {
    SCOPED_TRACE(button);
    // The flags are cleared and the panel shown again for each button, since the first one has
    // already unlocked the guns and closed the offer.
    for (int n = 1; n <= 10; ++n) PlayerPrefs::SetInt(keys::GunObj(n), 0);
    Named("GunUnlockPanel")->SetActive(true);
    Tap(button);
    EXPECT_EQ(GunFlags(), all);
    EXPECT_FALSE(Shown("GunUnlockPanel"));
  }
}

TEST_F(GunUnlockFunctionTest, GetGunUnlocksTheGunAskedForAndAllTheOthers) {
  ASSERT_NE(GunUnlockFunction::instance, nullptr);
  GunUnlockFunction::instance->GetGun(1);
  // Gun 1 is the one the buttons leave locked, so asking for it gives ten ones instead of a
  // leading 0.
  EXPECT_EQ(GunFlags(), std::vector<int>(10, 1));
}

TEST_F(GunUnlockFunctionTest, TheVideoButtonMarksTheRewardPendingOnlyWithTheInternet) {
  struct Case {
    NetworkReachability reach;
    int pending;
  };
  for (const Case c : {Case{NetworkReachability::NotReachable, 0},
                       Case{NetworkReachability::ReachableViaCarrierDataNetwork, 1},
                       Case{NetworkReachability::ReachableViaLocalAreaNetwork, 1}}) {
    SCOPED_TRACE(c.pending);
    // Cleared each pass, so the 1 left by the carrier network case cannot make the local network
    // case pass.
    PlayerPrefs::SetInt(keys::kGunUnlockedVideoWatched, 0);
    Application::SetInternetReachability(c.reach);
    Named("GunUnlockPanel")->SetActive(true);
    Tap("GunUnlockWatchBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kGunUnlockedVideoWatched), c.pending);
    // Tapping the video button gives no gun by itself. It only marks the reward as pending, so
    // every flag is still 0.
    EXPECT_EQ(GunFlags(), std::vector<int>(10, 0));
  }
}

TEST_F(GunUnlockFunctionTest, ASecondOfferRemovesItself) {
  GunUnlockFunction* first = GunUnlockFunction::instance;
  ASSERT_NE(first, nullptr);
  GameObject& other = kit::Make(SceneManager::GetActiveScene(), "SecondOffer");
  other.AddComponent<GunUnlockFunction>();
  // After a frame the duplicate component is gone from its object, the object itself remains, and
  // the instance still points to the first offer.
  Frame();
  EXPECT_EQ(GunUnlockFunction::instance, first);
  EXPECT_EQ(other.GetComponent<GunUnlockFunction>(), nullptr);
}

}  // namespace
}  // namespace hunt::test
