// click, toggle, slider on the DriverTest scene's panel (see src/driver/DriverTestScene.cpp).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver/DriverSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace hunt {
namespace {

// Taps are judged by DriverProbe.count, which a button of the scene raises by one for each click,
// and by listeners the tests add. Commands go through the driver as text, while At reaches the
// components directly to prepare a state.
class UiCommandsTest : public test::DriverSession {
 protected:
  // The path must name an existing object: the result is dereferenced, and EXPECT_NE prints the
  // path of a miss before that.
  static GameObject& At(const char* path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return *g;
  }
  int Count() { return Ok("field DriverProbe.count")["value"].get<int>(); }
};

TEST_F(UiCommandsTest, ClickPressesTheButtonAsATap) {
  // A plain tap answers nothing but ok; the "clicked" key belongs to lifting a held button.
  EXPECT_EQ(Keys(Ok("click Canvas/Panel/AddButton")), std::vector<std::string>{"ok"});
  EXPECT_EQ(Count(), 1);
  Ok("click AddButton");  // a unique bare name
  EXPECT_EQ(Count(), 2);
  // An unlocked panel group and a switched-off locking group let taps through.
  At("Canvas/Locked").GetComponent<CanvasGroup>()->SetEnabled(false);
  Ok("click LockedButton");
  EXPECT_EQ(Count(), 3);
}

TEST_F(UiCommandsTest, ClickRefusesWhatATapCouldNotReachAndSaysWhy) {
  Button& add = *At("Canvas/Panel/AddButton").GetComponent<Button>();
  // Only the component is switched off; its object stays active, so the reason given must be
  // "disabled" and not "inactive".
  add.SetEnabled(false);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"click GreyButton", "The Button on Canvas/Panel/GreyButton is not interactable."},
      {"click HiddenButton", "The object Canvas/Panel/HiddenButton is inactive."},
      {"click LockedButton", "the CanvasGroup on Canvas/Locked locks it"},
      {"click AddButton", "The Button on Canvas/Panel/AddButton is disabled."},
      {"click Title", "The object Canvas/Panel/Title has no Button."},
      {"click ChildToggle", "It has a Toggle: use toggle."},
      {"click SpeedSlider", "It has a Slider: use slider."},
      {"click Nobody", "No object named \"Nobody\""},
      {"click Marker", "ambiguous"},
      {"click", "click takes 1 to 2 arguments (0 given): click <object> [down|up]."},
  };
  for (const auto& [line, fragment] : cases) Error(line, fragment);
  // The button itself is enabled again on the next line, which leaves the switched-off ancestor as
  // the one reason to report.
  At("Canvas/Panel").SetActive(false);
  add.SetEnabled(true);
  Error("click AddButton", "The object Canvas/Panel/AddButton is inactive: its ancestor Canvas/Panel is switched off.");
  EXPECT_EQ(Count(), 0);  // no refused tap reached a listener
}

TEST_F(UiCommandsTest, ClickDownHoldsTheButtonAndUpLiftsTheFingerOnIt) {
  Button& add = *At("Canvas/Panel/AddButton").GetComponent<Button>();
  // One list for all three events, so the comparisons check their order as well as their number.
  std::vector<std::string> heard;
  add.onPointerDown.AddListener([&] { heard.push_back("down"); });
  add.onPointerUp.AddListener([&] { heard.push_back("up"); });
  add.onClick.AddListener([&] { heard.push_back("click"); });

  EXPECT_EQ(Keys(Ok("click AddButton down")), std::vector<std::string>{"ok"});
  EXPECT_TRUE(add.isHeld());
  // Frames passing under a held button must neither repeat "down" nor turn the hold into a click.
  Ok("frames 3");
  EXPECT_EQ(heard, std::vector<std::string>{"down"});
  EXPECT_EQ(Count(), 0) << "holding is no tap";
  Error("click AddButton down", "The Button on Canvas/Panel/AddButton is already held down: click it up first.");
  Error("click AddButton", "already held down");
  // "clicked" tells whether the lift counted as a tap. The button hears "up" before "click".
  EXPECT_EQ(Ok("click AddButton up")["clicked"], true);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(Count(), 1);
  Error("click AddButton up", "The Button on Canvas/Panel/AddButton is not held down: click it down first.");

  // Hidden while held: the lift still ends the hold, and clicks nothing.
  Ok("click AddButton down");
  GameObject& panel = At("Canvas/Panel");
  panel.SetActive(false);
  EXPECT_EQ(Ok("click AddButton up")["clicked"], false);
  EXPECT_FALSE(add.isHeld());
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click", "down", "up"}));
  EXPECT_EQ(Count(), 1);
  // Not held and out of reach: the reason a touch cannot land, as for a tap.
  Error("click AddButton up", "its ancestor Canvas/Panel is switched off");
  Error("click AddButton down", "its ancestor Canvas/Panel is switched off");
  // Switched on again before the table, or the switched-off ancestor would hide the reason each
  // line is meant to give.
  panel.SetActive(true);

  // The words down and up are matched in lower case only: "Down" is refused like "sideways".
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"click GreyButton down", "The Button on Canvas/Panel/GreyButton is not interactable."},
      {"click HiddenButton down", "The object Canvas/Panel/HiddenButton is inactive."},
      {"click LockedButton down", "the CanvasGroup on Canvas/Locked locks it"},
      {"click Title down", "The object Canvas/Panel/Title has no Button."},
      {"click Title up", "The object Canvas/Panel/Title has no Button."},
      {"click Nobody up", "No object named \"Nobody\""},
      {"click AddButton sideways", "A click is a tap, or down or up for a held button, not \"sideways\"."},
      {"click AddButton Down", "not \"Down\""},
      {"click AddButton down now", "click takes 1 to 2 arguments (3 given)"},
  };
  for (const auto& [line, fragment] : refused) Error(line, fragment);
  EXPECT_FALSE(add.isHeld());
  // The five are down, up, click from the first hold and down, up from the one that was hidden.
  EXPECT_EQ(heard.size(), 5u) << "no refused touch reached a listener";
  EXPECT_EQ(Count(), 1);
}

TEST_F(UiCommandsTest, ToggleSetsTheStateAndFiresOnlyWhenItChanges) {
  std::vector<bool> heard;
  At("Canvas/Panel/ChildToggle").GetComponent<Toggle>()->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Ok("toggle ChildToggle on");  // already on
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Keys(Ok("toggle ChildToggle off")), std::vector<std::string>{"ok"});
  // The toggle decides whether Child is active, so the object's state shows that the change went
  // beyond the toggle itself.
  EXPECT_EQ(Ok("obj Child")["active"], false);  // the scene-wired listener ran
  Ok("toggle ChildToggle off");
  Ok("toggle Canvas/Panel/ChildToggle on");
  // Four commands but two changes: the first "on" and the second "off" found the state already set
  // and fired nothing.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(Ok("obj Child")["active"], true);
  // Code sets a locked toggle as well; only taps need it interactable.
  At("Canvas/Panel/ChildToggle").GetComponent<Toggle>()->interactable = false;
  Ok("toggle ChildToggle off");
  // The third entry comes from the locked toggle, so the command sets the state and notifies
  // listeners without asking for interactable.
  EXPECT_EQ(heard.size(), 3u);

  Error("toggle ChildToggle yes", "A toggle is set on or off, not \"yes\".");
  Error("toggle AddButton on", "The object Canvas/Panel/AddButton has no Toggle. It has a Button: use click.");
  Error("toggle Nobody on", "No object named");
  Error("toggle ChildToggle", "toggle takes 2 arguments");
  // Still three: a refused command fires no event.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiCommandsTest, SliderSetsTheValueKeptInItsRangeAndFiresOnChange) {
  std::vector<float> heard;
  At("Canvas/Panel/SpeedSlider").GetComponent<Slider>()->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Ok("slider SpeedSlider 0.5");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // the scene-wired listener ran
  Ok("slider SpeedSlider 0.5");
  Ok("slider SpeedSlider 7");       // past the end: kept at the maximum
  // 1e300 is finite, so it is accepted and clamped, whereas inf is refused further down.
  Ok("slider SpeedSlider 1e300");   // beyond float's range: still the maximum, no event
  Ok("slider SpeedSlider -1e300");
  // Traced: 0.5 fires, the repeated 0.5 does not, 7 is clamped to 2 and fires, 1e300 is clamped to
  // the same 2 and stays silent, and -1e300 is clamped to 0 and fires.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(Ok("obj SpeedSlider")["value"].get<float>(), 0.0f);

  // The quoted empty word still counts as an argument, so it is refused as a bad number and not as
  // a missing one.
  for (const char* line : {"slider SpeedSlider abc", "slider SpeedSlider nan", "slider SpeedSlider inf", "slider SpeedSlider \"\""})
    Error(line, "The slider value must be a finite number");
  Error("slider ChildToggle 1", "has no Slider. It has a Toggle: use toggle.");
  Error("slider Title 1", "The object Canvas/Panel/Title has no Slider.");
  EXPECT_EQ(heard.size(), 3u);
  // The slider drives the global time scale and was last set to 0, so normal speed is put back
  // before the test ends.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace hunt
