/*
 * Checks that a scroll bar keeps its value between 0 and 1 and reports only real changes.
 */
#include "platform/ui/Scrollbar.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class ScrollbarTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    bar = &GameObject::Create("Bar").AddComponent<Scrollbar>();
    bar->onValueChanged.AddListener([this](float v) { events.push_back(v); });
  }
  Scrollbar* bar = nullptr;
  std::vector<float> events;
};

TEST_F(ScrollbarTest, ValuesAreKeptBetweenZeroAndOneAndOnlyChangesAreTold) {
  bar->SetValue(0.4f);
  bar->SetValue(0.4f);
  bar->SetValue(1.7f);
  bar->SetValue(2.0f);  // still 1
  bar->SetValue(-3);
  // The silent write leaves no 0.25 among the events. NaN is then refused outright, so the value
  // stays 0.25 instead of moving to an end.
  bar->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_TRUE(Logged("value NaN refused"));
  EXPECT_THAT(events, ElementsAre(0.4f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace hunt::test
