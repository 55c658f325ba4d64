// obj: the state of one object, with the facts of its UI components where it carries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverSession.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hunt {
namespace {

// Adds nothing to the session; it gives these tests their own suite name, and each starts with a
// newly loaded DriverTest scene.
class ObjectCommandsTest : public test::DriverSession {};

// Each object answers the fields of what it carries, in the protocol's order, and nothing more.
TEST_F(ObjectCommandsTest, AnswersTheFactsOfTheUiComponentsPresent) {
  struct Case {
    const char* object;
    const char* expected;  // every field but "position"
  };
  // An object without UI parts, such as Probe or Deer, has no alpha at all, while Canvas answers
  // 1.0. HiddenButton is inactive yet interactable, as the two facts are reported separately.
  const std::vector<Case> cases = {
      {"Title", R"({"ok":true,"path":"Canvas/Panel/Title","active":true,"activeInHierarchy":true,"text":"Driver test","alpha":0.5})"},
      {"Bar", R"({"ok":true,"path":"Canvas/Panel/Bar","active":true,"activeInHierarchy":true,"fill":0.25,"alpha":0.5})"},
      {"ChildToggle", R"({"ok":true,"path":"Canvas/Panel/ChildToggle","active":true,"activeInHierarchy":true,"isOn":true,"alpha":0.5,"interactable":true})"},
      {"SpeedSlider", R"({"ok":true,"path":"Canvas/Panel/SpeedSlider","active":true,"activeInHierarchy":true,"value":1.0,"min":0.0,"max":2.0,"alpha":0.5,"interactable":true})"},
      {"GreyButton", R"({"ok":true,"path":"Canvas/Panel/GreyButton","active":true,"activeInHierarchy":true,"alpha":0.5,"interactable":false})"},
      {"HiddenButton", R"({"ok":true,"path":"Canvas/Panel/HiddenButton","active":false,"activeInHierarchy":false,"alpha":0.5,"interactable":true})"},
      {"LockedButton", R"({"ok":true,"path":"Canvas/Locked/LockedButton","active":true,"activeInHierarchy":true,"alpha":1.0,"interactable":false})"},
      {"Canvas", R"({"ok":true,"path":"Canvas","active":true,"activeInHierarchy":true,"alpha":1.0})"},
      {"Probe", R"({"ok":true,"path":"Probe","active":true,"activeInHierarchy":true})"},
      {"Deer", R"({"ok":true,"path":"Deer","active":true,"activeInHierarchy":true})"},
  };
  for (const Case& c : cases) {
    Json a = Ok(std::string("obj ") + c.object);
    // Stops the test when the field is missing, since the checks below rely on it.
    ASSERT_TRUE(a.contains("position")) << c.object;
    EXPECT_EQ(Keys(a).back(), "position") << c.object;
    // Taken out so the rest can be compared whole; an extra field, a missing one or a different
    // order then fails the row.
    a.erase("position");
    EXPECT_EQ(a, Json::parse(c.expected)) << c.object;
  }
}

TEST_F(ObjectCommandsTest, FactsFollowTheComponentsAndThePanelGroupsAbove) {
  GameObject& canvas = *GameObject::Find("Canvas");
  // A second group above the one that already gives the panel its 0.5, so the title's alpha
  // becomes 0.5 * 0.5 = 0.25.
  CanvasGroup& outer = canvas.AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  EXPECT_EQ(Ok("obj Title")["alpha"], 0.25);  // the groups multiply
  outer.interactable = false;
  // The button's own setting is untouched; a group further up is enough to block it.
  EXPECT_EQ(Ok("obj AddButton")["interactable"], false);
  outer.SetEnabled(false);  // a switched-off group counts for nothing
  EXPECT_EQ(Ok("obj Title")["alpha"], 0.5);
  EXPECT_EQ(Ok("obj AddButton")["interactable"], true);
  // The tint's own alpha is not the panel's alpha.
  GameObject::Find("Canvas/Panel/Title")->GetComponent<Text>()->SetAlpha(0.1f);
  EXPECT_EQ(Ok("obj Title")["alpha"], 0.5);

  // The components are changed directly and no frame runs before the reads below, so obj must
  // answer their present state and not a copy from the last frame.
  GameObject::Find("Canvas/Panel/Title")->GetComponent<Text>()->text = "Two words";
  GameObject::Find("Canvas/Panel/Bar")->GetComponent<Image>()->SetFillAmount(0.8f);
  // The toggle and the slider are changed through their commands instead, which ties those
  // commands to what obj reports.
  Ok("toggle ChildToggle off");
  Ok("slider SpeedSlider 1.25");
  EXPECT_EQ(Ok("obj Title")["text"], "Two words");
  EXPECT_EQ(Ok("obj Bar")["fill"], 0.8);  // to the millionth, not 0.800000011920929
  EXPECT_EQ(Ok("obj ChildToggle")["isOn"], false);
  // 1.25 lies within the slider's 0 to 2 and is exact in binary, so it comes back unchanged.
  EXPECT_EQ(Ok("obj SpeedSlider")["value"], 1.25);
}

}  // namespace
}  // namespace hunt
