/*
 * Exercises a button through taps, holds and lifts on a small hierarchy whose two ancestors each
 * carry a panel group. PointerDown starts a hold, PointerUp ends it without a click, Release ends
 * it and clicks if the button can still be pressed, and Press runs the whole sequence at once. The
 * fixture's listeners write the events into one list, so the tests check order as well as count.
 * Later tests wire a script by operation name, copy the panel, and drive the same calls through
 * reflection.
 */
#include "platform/ui/Button.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the calls that reach it, so a test can tell which copy of the script a button drives.
// StepStart and StepStop must come in pairs: a lost lift leaves held at 1.
class PauseScript : public Component {
  HUNT_COMPONENT(PauseScript)
 public:
  int paused = 0;
  int held = 0;  // a side-step: + 1 on the finger's down, - 1 on its lift
  void PauseGame() { ++paused; }
  void StepStart() { ++held; }
  void StepStop() { --held; }
};

// The strings are the names AddPersistentListener looks up at run time, so they must match the
// ones the tests pass. The compiler can't catch a mismatch; it would show only as a counter that
// stays 0.
HUNT_REFLECT(PauseScript) {
  r.Op("PauseGame", &PauseScript::PauseGame).Op("StepStart", &PauseScript::StepStart).Op("StepStop", &PauseScript::StepStop);
}

// Canvas / Panel / Pause, with a panel group on Canvas and on Panel.
class ButtonTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    canvas = &GameObject::Create("Canvas");
    panel = &GameObject::Create("Panel", &canvas->transform());
    object = &GameObject::Create("Pause", &panel->transform());
    outerGroup = &canvas->AddComponent<CanvasGroup>();
    innerGroup = &panel->AddComponent<CanvasGroup>();
    button = &object->AddComponent<Button>();
    // These runtime listeners capture the fixture and are added before any that a test adds, so
    // the list already holds an event when a test's own listener for it runs.
    button->onClick.AddListener([this] {
      ++clicks;
      heard.push_back("click");
    });
    button->onPointerDown.AddListener([this] { heard.push_back("down"); });
    button->onPointerUp.AddListener([this] { heard.push_back("up"); });
  }

  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* object = nullptr;
  CanvasGroup* outerGroup = nullptr;
  CanvasGroup* innerGroup = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<std::string> heard;  // the button's events in the order they ran
};

TEST_F(ButtonTest, PressRunsListenersOnlyWhenItselfAndEveryGroupAboveAllowIt) {
  struct Case {
    const char* what;
    bool own, inner, outer, innerGroupEnabled, pressed;
  };
  // Columns after the name: the button's own switch, Panel's group, Canvas's group, whether
  // Panel's group is enabled, and the expected result. The last row differs from the third only in
  // the disabled group, which then no longer counts, so the press goes through.
  const Case cases[] = {
      {"all interactable", true, true, true, true, true},
      {"own switch off", false, true, true, true, false},
      {"parent group locked", true, false, true, true, false},
      {"grandparent group locked", true, true, false, true, false},
      {"locked group disabled", true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    button->interactable = c.own;
    innerGroup->interactable = c.inner;
    outerGroup->interactable = c.outer;
    innerGroup->SetEnabled(c.innerGroupEnabled);
    EXPECT_EQ(button->IsInteractable(), c.pressed);
    EXPECT_EQ(button->Press(), c.pressed);
    EXPECT_EQ(clicks, c.pressed ? 1 : 0);
    heard.clear();
    EXPECT_EQ(button->PointerDown(), c.pressed);
    EXPECT_EQ(button->isHeld(), c.pressed);
    EXPECT_EQ(heard, c.pressed ? std::vector<std::string>{"down"} : std::vector<std::string>{});
    button->PointerUp();  // released for the next case
    EXPECT_FALSE(button->isHeld());
  }
}

TEST_F(ButtonTest, PressIsIgnoredOnAnInactiveObjectOrADisabledButton) {
  panel->SetActive(false);
  EXPECT_TRUE(button->IsInteractable()) << "interactable, but no tap can reach it";
  EXPECT_FALSE(button->Press());
  panel->SetActive(true);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Press());
  button->SetEnabled(true);
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATapIsDownThenUpThenClick) {
  EXPECT_TRUE(button->Press());
  EXPECT_THAT(heard, ElementsAre("down", "up", "click"));
  EXPECT_FALSE(button->isHeld());
}

TEST_F(ButtonTest, AHoldRunsDownOnceAndTheLiftOnTheButtonUpThenClick) {
  EXPECT_FALSE(button->PointerUp()) << "a lift with no finger down";
  EXPECT_FALSE(button->Release());
  EXPECT_THAT(heard, IsEmpty());

  EXPECT_TRUE(button->PointerDown());
  EXPECT_TRUE(button->isHeld());
  EXPECT_FALSE(button->PointerDown()) << "one finger at a time";
  EXPECT_FALSE(button->Press()) << "no tap over a held button";
  EXPECT_THAT(heard, ElementsAre("down"));
  EXPECT_TRUE(button->Release());
  EXPECT_THAT(heard, ElementsAre("down", "up", "click"));
  EXPECT_FALSE(button->Release()) << "the finger is already up";

  heard.clear();
  button->PointerDown();
  EXPECT_TRUE(button->PointerUp());  // lifted off the button: no click
  EXPECT_FALSE(button->PointerUp());
  EXPECT_THAT(heard, ElementsAre("down", "up"));
}

// A side-step held while the scope hides its button, or a panel locks it, must still stop when the
// finger lifts; only the click is lost.
TEST_F(ButtonTest, AHeldButtonThatBecomesUnpressableStillGetsItsLiftButNoClick) {
  struct Case {
    const char* what;
    std::function<void()> lock;
  };
  const Case cases[] = {
      {"object hidden", [this] { object->SetActive(false); }},
      {"ancestor hidden", [this] { canvas->SetActive(false); }},
      {"button disabled", [this] { button->SetEnabled(false); }},
      {"own switch off", [this] { button->interactable = false; }},
      {"panel group locked", [this] { outerGroup->interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    ASSERT_TRUE(button->PointerDown());
    // The lock falls between down and lift. It must not end the hold by itself, or Release would
    // find no finger to lift.
    c.lock();
    EXPECT_TRUE(button->isHeld());
    EXPECT_FALSE(button->Release()) << "nothing clicked";
    EXPECT_THAT(heard, ElementsAre("down", "up"));
    EXPECT_FALSE(button->isHeld());
    EXPECT_FALSE(button->PointerDown()) << "and no new finger lands while it is unpressable";
    // Undoes all five locks whichever one was applied, since the next case must start with a
    // button that accepts PointerDown.
    object->SetActive(true);
    canvas->SetActive(true);
    button->SetEnabled(true);
    button->interactable = true;
    outerGroup->interactable = true;
  }
}

TEST_F(ButtonTest, AListenerOfTheDownMayLiftTheFingerAndTheTapThenClicksNothing) {
  // Runs inside Press, after the fixture's own down listener. The nested PointerUp ends the hold,
  // so when Press reaches its lift nothing is held: no second up and no click. Press still returns
  // true, so its result means the press was accepted, not that a click ran.
  button->onPointerDown.AddListener([this] { button->PointerUp(); });
  EXPECT_TRUE(button->Press());
  EXPECT_THAT(heard, ElementsAre("down", "up"));
  EXPECT_FALSE(button->isHeld());
}

TEST_F(ButtonTest, AnInstantiatedPanelWiresItsButtonToItsOwnCopyOfTheScript) {
  // The script sits on Panel, inside the subtree that gets copied, so the copied listener can be
  // pointed at the copied script.
  PauseScript& script = panel->AddComponent<PauseScript>();
  button->onClick.AddPersistentListener(script, "PauseGame");
  GameObject& copy = GameObject::Instantiate(*panel);
  Button* copiedButton = copy.GetComponentInChildren<Button>();
  ASSERT_NE(copiedButton, nullptr);
  ASSERT_TRUE(copiedButton->Press());
  EXPECT_EQ(copy.GetComponent<PauseScript>()->paused, 1);
  EXPECT_EQ(script.paused, 0);
  EXPECT_EQ(clicks, 0) << "runtime listeners belong to the original";
}

TEST_F(ButtonTest, AnInstantiatedHoldButtonStartsReleasedAndDrivesItsOwnCopyOfTheScript) {
  PauseScript& script = panel->AddComponent<PauseScript>();
  button->onPointerDown.AddPersistentListener(script, "StepStart");
  button->onPointerUp.AddPersistentListener(script, "StepStop");
  ASSERT_TRUE(button->PointerDown());
  GameObject& copy = GameObject::Instantiate(*panel);
  Button* copiedButton = copy.GetComponentInChildren<Button>();
  ASSERT_NE(copiedButton, nullptr);
  EXPECT_FALSE(copiedButton->isHeld()) << "no finger rests on a new copy";
  EXPECT_FALSE(copiedButton->PointerUp());
  PauseScript& copiedScript = *copy.GetComponent<PauseScript>();
  copiedScript.held = 0;  // the copy took the original's count along
  // From here both buttons are held, each with its own script. Two counters at 1 show separate
  // holds; if the copy still drove the original, they would read 0 and 2.
  ASSERT_TRUE(copiedButton->PointerDown());
  EXPECT_EQ(copiedScript.held, 1);
  EXPECT_EQ(script.held, 1);  // the original's own finger
  ASSERT_TRUE(copiedButton->PointerUp());
  EXPECT_EQ(copiedScript.held, 0);
  EXPECT_EQ(script.held, 1);
}

TEST_F(ButtonTest, TheDriverReachesPressAndInteractabilityThroughReflection) {
  const TypeInfo* type = Reflection::Find("Button");
  ASSERT_NE(type, nullptr);
  innerGroup->interactable = false;
  EXPECT_EQ(type->FindField("isInteractable")->get(*button), false);
  EXPECT_EQ(type->FindOp("Press", 0)->call(*button, {}).value, Json(false));
  // The refused Press above left no events, so the list checked at the end starts with this one.
  innerGroup->interactable = true;
  EXPECT_EQ(type->FindOp("Press", 0)->call(*button, {}).value, Json(true));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(type->FindOp("PointerDown", 0)->call(*button, {}).value, Json(true));
  EXPECT_EQ(type->FindField("isHeld")->get(*button), true);
  EXPECT_EQ(type->FindOp("PointerUp", 0)->call(*button, {}).value, Json(true));
  EXPECT_EQ(type->FindOp("Release", 0)->call(*button, {}).value, Json(false));
  EXPECT_THAT(heard, ElementsAre("down", "up", "click", "down", "up"));
}

}  // namespace
}  // namespace hunt::test
