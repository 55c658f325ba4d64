/*
 * Exercises a toggle's on/off state through direct calls, a press and a reflected field write, and
 * checks which of those raise the change event. The fixture adds the toggle to a new object and
 * records each event's value in order, so a test can compare the whole history at once. That list
 * is never cleared within a test, so silent steps show up as missing entries.
 */
#include "platform/ui/Toggle.h"

#include <gmock/gmock.h>

#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

class ToggleTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    toggle = &GameObject::Create("NightVision").AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([this](bool on) { events.push_back(on); });
  }
  Toggle* toggle = nullptr;
  std::vector<bool> events;
};

TEST_F(ToggleTest, SetIsOnTellsListenersOnlyWhenTheStateChanges) {
  // The toggle starts off, so this call is silent. The history gains one true from the next line
  // and another from the last call.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  // This turns the toggle off silently, so the following SetIsOn(false) finds no change and the
  // final SetIsOn(true) does.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_THAT(events, ElementsAre(true, true));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(ToggleTest, PressFlipsOnlyWhenPressableButCodeSetsItRegardless) {
  CanvasGroup& group = toggle->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(toggle->Press());
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(true);  // code (or the driver's toggle), not a tap
  group.interactable = true;
  EXPECT_TRUE(toggle->Press());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_THAT(events, ElementsAre(true, false));
}

TEST_F(ToggleTest, WritingIsOnThroughReflectionFiresTheEventOnChange) {
  const FieldInfo* isOn = Reflection::Find("Toggle")->FindField("isOn");
  ASSERT_NE(isOn, nullptr);
  ASSERT_TRUE(isOn->set);
  EXPECT_EQ(isOn->set(*toggle, Json(true)), "");
  EXPECT_EQ(isOn->set(*toggle, Json(true)), "");
  // A value of the wrong type returns a non-empty error text and leaves both the state and the
  // event history as they were.
  EXPECT_NE(isOn->set(*toggle, Json("maybe")), "");
  EXPECT_EQ(isOn->get(*toggle), Json(true));
  EXPECT_THAT(events, ElementsAre(true));
}

}  // namespace
}  // namespace hunt::test
