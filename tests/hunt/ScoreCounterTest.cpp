// ScoreCounter: counts up on game time and ends exactly on the value, with "%".
#include "hunt/ScoreCounter.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class ScoreCounterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& object = GameObject::Create("Accuracy");
    counter = &object.AddComponent<ScoreCounter>();
    counter->Counter = &object.AddComponent<Text>();
  }
  void TearDown() override {
    // The time scale outlives a test, so a paused clock would stop the count in the next one.
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }
  // The texts shown, one per frame, until the count ends.
  std::vector<std::string> Run() {
    // The first entry is read before any frame runs, so it is the text DesireValue itself set. The
    // last is read after the frame that ended the coroutine, so it is the final value. The limit
    // of 120 frames stops a count that never ends.
    std::vector<std::string> shown{counter->Counter->text};
    for (int n = 0; n < 120 && counter->IsCoroutineRunning("CountTo"); ++n) {
      Frame();
      shown.push_back(counter->Counter->text);
    }
    return shown;
  }

  ScoreCounter* counter = nullptr;
};

TEST_F(ScoreCounterTest, CountsUpAndEndsExactlyOnTheValue) {
  Frame();
  counter->DesireValue(500);
  std::vector<std::string> shown = Run();
  // Half a second gives 30 frames plus the first entry, about 31 texts.
  ASSERT_GE(shown.size(), 25u);
  EXPECT_LE(shown.size(), 35u) << "half a second at 60 frames a second";
  EXPECT_EQ(shown.front(), "0%");
  EXPECT_EQ(shown.back(), "500%");
  EXPECT_EQ(counter->score, 500);
  int last = -1;
  for (const std::string& s : shown) {
    ASSERT_EQ(s.back(), '%');
    // stoi stops at the percent sign, so "500%" gives 500.
    int v = std::stoi(s);
    EXPECT_GE(v, last) << "never goes down";
    last = v;
  }
}

TEST_F(ScoreCounterTest, ANewCallStartsAgainFromZero) {
  Frame();
  counter->DesireValue(1000);
  // Still inside the half second, so the first count is running when the second call comes; if it
  // went on, it would write over the 80.
  Advance(0.3);
  ASSERT_GT(counter->score, 0);
  counter->DesireValue(80);
  EXPECT_EQ(counter->Counter->text, "0%");
  Advance(1);
  EXPECT_EQ(counter->Counter->text, "80%");
}

TEST_F(ScoreCounterTest, PausedClockHoldsTheCount) {
  Frame();
  counter->DesireValue(500);
  Advance(0.1);
  Time::SetTimeScale(0);
  Frame();  // shows what the last running frame counted
  const std::string held = counter->Counter->text;
  // Six times the length of the whole count, so any progress on unscaled time would change the
  // text.
  Advance(3);
  EXPECT_EQ(counter->Counter->text, held);
  Time::SetTimeScale(1);
  Advance(1);
  EXPECT_EQ(counter->Counter->text, "500%");
}

}  // namespace
}  // namespace hunt::test
