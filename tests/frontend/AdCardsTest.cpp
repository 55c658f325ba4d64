#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/Driver.h"
#include "frontend/AdCards.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/AdMobSandbox.h"
#include "platform/services/MaxSandbox.h"
#include "platform/services/SandboxServices.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// A rewarded video through MAX on screen, as the mode selection shows it, drawn at 1280x720.
class AdCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    driver = std::make_unique<Driver>(in, out, DriverOptions{dir.path(), 0, 60});
    for (const char* line : {"boot", "step 2", "call RemoteValues.ModeSelection3x_Rewarded_Ad", "frames 2"}) Ask(line);
  }
  void TearDown() override { driver.reset(); }
  std::string Ask(const std::string& line) {
    out.str("");
    driver->Execute(line);
    return out.str();
  }
  bool VideoOnScreen() { return driver->services().network("MAX")->IsOnScreen(SandboxAdFormat::Rewarded); }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<Driver> driver;
  AdCards cards;
  UiDrawList list;
};

// The close button pays the reward only once the count-down has ended; before, it closes the video unpaid.
// Taps beside the button land on the card and do nothing.
TEST_F(AdCardsTest, TheRewardedCardPaysOnlyAfterItsCountDown) {
  const struct {
    double watched;
    bool rewarded;
  } cases[] = {{1, false}, {AdCards::kRewardedSeconds + 0.5, true}};
  for (const auto& c : cases) {
    if (!VideoOnScreen()) {
      Ask("step 2");  // the next video loads
      Ask("call RemoteValues.ModeSelection3x_Rewarded_Ad");
      Ask("frames 2");
    }
    ASSERT_TRUE(VideoOnScreen());
    Ask("log");
    cards.Build(driver->services(), 1280, 720, 100, list);
    EXPECT_TRUE(cards.covering());
    EXPECT_FALSE(list.indices.empty());
    EXPECT_TRUE(cards.Press(driver->services(), {640, 360}, 100 + c.watched)) << "the card takes the tap";
    EXPECT_TRUE(VideoOnScreen()) << "a tap beside the close button closes nothing";
    EXPECT_TRUE(cards.Press(driver->services(), {1280 - 32 - 40, 32 + 40}, 100 + c.watched));
    EXPECT_FALSE(VideoOnScreen());
    Ask("frames 3");
    const std::string log = Ask("log");
    EXPECT_EQ(log.find("received reward") != std::string::npos, c.rewarded) << c.watched << ": " << log;
    list = {};
    cards.Build(driver->services(), 1280, 720, 100 + c.watched, list);
    EXPECT_FALSE(cards.covering());
  }
}

// A banner view's card stands where its network was told to put it, as large as the network makes it
// (2 px a dp at 1280x720: the window is a phone 360 dp high), labelled with what it is, and follows the
// view when the game moves it.
TEST_F(AdCardsTest, BannerCardsStandWhereTheirNetworksPutThemAndMoveWithThem) {
  MaxSandbox& max = *driver->services().max();
  AdMobSandbox& admob = *driver->services().admob();
  const std::string mrec = "0123456789abcdef";
  auto card = [&](const std::string& label) -> std::optional<AdCards::Box> {
    for (const AdCards::BannerCard& c : AdCards::Banners(driver->services(), 1280, 720))
      if (c.label == label) return c.box;
    return std::nullopt;
  };
  auto expectBox = [](std::optional<AdCards::Box> box, AdCards::Box want) {
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->x0, want.x0, 0.01f);
    EXPECT_NEAR(box->y0, want.y0, 0.01f);
    EXPECT_NEAR(box->x1, want.x1, 0.01f);
    EXPECT_NEAR(box->y1, want.y1, 0.01f);
  };
  max.CreateMRec(mrec, MaxAdViewPosition::CenterLeft);
  max.ShowMRec(mrec);
  expectBox(card("Test ad \u00b7 MAX MREC"), {0, 110, 600, 610});  // 300 x 250 dp, middle of the left edge
  max.UpdateMRecPosition(mrec, MaxAdViewPosition::TopRight);
  expectBox(card("Test ad \u00b7 MAX MREC"), {680, 0, 1280, 500});
  max.HideMRec(mrec);
  EXPECT_FALSE(card("Test ad \u00b7 MAX MREC").has_value());

  // AdMob's smart banner spans the width, 32 dp high on a screen this short; its standard banner is 320 x 50.
  const struct {
    AdMobAdSize size;
    AdMobPosition position;
    const char* label;
    AdCards::Box box;
  } views[] = {{AdMobAdSize::SmartBanner, AdMobPosition::Bottom, "Test ad \u00b7 AdMob banner", {0, 656, 1280, 720}},
               {AdMobAdSize::Banner, AdMobPosition::TopLeft, "Test ad \u00b7 AdMob banner", {0, 0, 640, 100}},
               {AdMobAdSize::MediumRectangle, AdMobPosition::Center, "Test ad \u00b7 AdMob medium rectangle",
                {340, 110, 940, 610}}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.label);
    auto view = admob.CreateBannerView("ca-app-pub-3940256099942544/6300978111", v.size, v.position);
    view->LoadAd({});
    expectBox(card(v.label), v.box);
    // Drawn there: the card's quads, its label's glyphs inside it.
    list = {};
    cards.Build(driver->services(), 1280, 720, 0, list);
    int inside = 0;
    for (const UiVertex& p : list.vertices)
      inside += p.position.x >= v.box.x0 && p.position.x <= v.box.x1 && p.position.y >= v.box.y0 &&
                p.position.y <= v.box.y1;
    EXPECT_GT(inside, 4 * 20) << "a card and a label of twenty letters";
    view->Destroy();
    EXPECT_FALSE(card(v.label).has_value());
  }
}

}  // namespace
}  // namespace hunt::test
