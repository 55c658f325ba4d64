#include "platform/ui/Button.h"

#include <gmock/gmock.h>

#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class PauseScript : public Component {
  HUNT_COMPONENT(PauseScript)
 public:
  int paused = 0;
  void PauseGame() { ++paused; }
};

HUNT_REFLECT(PauseScript) { r.Op("PauseGame", &PauseScript::PauseGame); }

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
    button->onClick.AddListener([this] { ++clicks; });
  }

  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* object = nullptr;
  CanvasGroup* outerGroup = nullptr;
  CanvasGroup* innerGroup = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, PressRunsListenersOnlyWhenItselfAndEveryGroupAboveAllowIt) {
  struct Case {
    const char* what;
    bool own, inner, outer, innerGroupEnabled, pressed;
  };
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

TEST_F(ButtonTest, AnInstantiatedPanelWiresItsButtonToItsOwnCopyOfTheScript) {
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

TEST_F(ButtonTest, TheDriverReachesPressAndInteractabilityThroughReflection) {
  const TypeInfo* type = Reflection::Find("Button");
  ASSERT_NE(type, nullptr);
  innerGroup->interactable = false;
  EXPECT_EQ(type->FindField("isInteractable")->get(*button), false);
  EXPECT_EQ(type->FindOp("Press", 0)->call(*button, {}).value, Json(false));
  innerGroup->interactable = true;
  EXPECT_EQ(type->FindOp("Press", 0)->call(*button, {}).value, Json(true));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hunt::test
