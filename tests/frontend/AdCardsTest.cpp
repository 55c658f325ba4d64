#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/Driver.h"
#include "frontend/AdCards.h"
#include "platform/render/UiDrawList.h"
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

}  // namespace
}  // namespace hunt::test
