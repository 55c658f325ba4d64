/*
 * Checks how a slider fits a value into its range and when it reports a change. A value is rounded
 * if whole numbers are on, then clamped to the range, and the event runs only if the kept value
 * differs. Moving a limit can change the value too.
 */
#include "platform/ui/Slider.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class SliderTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    slider = &GameObject::Create("Zoom").AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { events.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> events;
};

TEST_F(SliderTest, ValuesAreKeptInsideTheRangeAndRoundedForWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, kept;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {1, 4, false, 2.5f, 2.5f}, {1, 4, false, -3, 1},    {1, 4, false, 9, 4},      {1, 4, false, inf, 4},
      {1, 4, true, 2.5f, 3},     {1, 4, true, 2.49f, 2},  {1, 4, true, 3.7f, 4},    {1, 4, true, 0.2f, 1},
      {0.5f, 0.7f, true, 0.6f, 0.7f},  // no whole number inside: rounding may not leave the range
      {5, 2, false, 3, 5},             // min > max: the value sits at min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
    // The slider carries over its state from the previous row, so only the value after the final
    // SetValue counts. Rounding comes before clamping: 0.6 rounds to 1, and the maximum brings it
    // back to 0.7.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.kept);
  }
}

TEST_F(SliderTest, TheEventRunsOnlyWhenTheKeptValueChanges) {
  slider->SetMaxValue(10);
  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValue(12);  // kept at 10
  slider->SetValue(11);  // still 10: no event
  slider->SetValueWithoutNotify(7);
  // The 7 was set silently, so 5 directly follows 10 in the events.
  slider->SetMaxValue(5);  // pulls the value in: that is a change
  slider->SetValue(std::nanf(""));
  EXPECT_THAT(events, ElementsAre(4, 10, 5));
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_TRUE(Logged("NaN refused"));
}

TEST_F(SliderTest, NormalizedValueMapsTheRange) {
  slider->SetMinValue(20);
  slider->SetMaxValue(60);
  // 20 + 0.25 * (60 - 20) = 30.
  slider->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 30);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  // With both limits at 20 the span is 0, and dividing by it would give 0 / 0.
  slider->SetMaxValue(20);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0) << "an empty range reads 0, not NaN";
}

}  // namespace
}  // namespace hunt::test
