// find on the DriverTest scene (see src/driver/DriverTestScene.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverSession.h"
#include "driver/PathGlob.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hunt {
namespace {

// A component class that no reflection table lists.
class UnlistedPart : public Component {
  HUNT_COMPONENT(UnlistedPart)
};

class FindCommandsTest : public test::DriverSession {
 protected:
  std::vector<std::string> Paths(const std::string& line) {
    const Json a = Ok(line);
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"ok", "paths"})) << line;
    return a.value("paths", std::vector<std::string>());
  }
};

TEST_F(FindCommandsTest, ListsMatchingPathsInCreationOrderInactiveOnesIncluded) {
  EXPECT_EQ(Paths("find Canvas/Panel/*"),
            (std::vector<std::string>{"Canvas/Panel/Title", "Canvas/Panel/Bar", "Canvas/Panel/AddButton",
                                      "Canvas/Panel/ChildToggle", "Canvas/Panel/SpeedSlider", "Canvas/Panel/GreyButton",
                                      "Canvas/Panel/HiddenButton"}));
  EXPECT_EQ(Paths("find **/Marker"), (std::vector<std::string>{"Probe/Marker", "Probe/Child/Marker"}));
  EXPECT_EQ(Paths("find /Probe/*"), (std::vector<std::string>{"Probe/Marker", "Probe/Child"}));
  EXPECT_EQ(Paths("find Deer/**/H*"), (std::vector<std::string>{"Deer/Body/Head", "Deer/Body/Heart"}));
  EXPECT_EQ(Paths("find Nothing*"), std::vector<std::string>{});  // no match is an empty list, not an error
}

TEST_F(FindCommandsTest, AClassKeepsOnlyTheObjectsCarryingIt) {
  EXPECT_EQ(Paths("find ** Button"),
            (std::vector<std::string>{"Canvas/Panel/AddButton", "Canvas/Panel/GreyButton", "Canvas/Panel/HiddenButton",
                                      "Canvas/Locked/LockedButton"}));
  EXPECT_EQ(Paths("find Canvas/Panel/* Toggle"), std::vector<std::string>{"Canvas/Panel/ChildToggle"});
  EXPECT_EQ(Paths("find Probe/** DriverMarker"), (std::vector<std::string>{"Probe/Marker", "Probe/Child/Marker"}));
  EXPECT_EQ(Paths("find ** FPSController"), std::vector<std::string>{"Player"});
  EXPECT_EQ(Paths("find Canvas/** DriverMarker"), std::vector<std::string>{});  // a known class nobody here carries
  // Objects on their way out are gone at once.
  GameObject::Destroy(GameObject::Find("Canvas/Locked/LockedButton"));
  EXPECT_EQ(Paths("find **/Locked* Button"), std::vector<std::string>{});
}

TEST_F(FindCommandsTest, AnUnknownClassIsAnErrorUnlessSomethingCarriesIt) {
  Error("find ** Buton", "No component class named Buton is registered or carried by any object.");
  Error("find ** UnlistedPart", "UnlistedPart");
  GameObject::Find("Crate")->AddComponent<UnlistedPart>();
  EXPECT_EQ(Paths("find ** UnlistedPart"), std::vector<std::string>{"Crate"});
  Error("find ** Canvas.Button", "\"Canvas.Button\" is not a class name.");
  Error("find \"\"", "The path pattern is empty");
  Error("find /", "The path pattern is empty");
  Error("find", "find takes 1 to 2 arguments");
  // Regression: a pattern of a million stars overflowed the stack (a line that long is refused whole;
  // the pattern has its own, shorter limit).
  Error(std::string("find ").append(60000, '*'), "The path pattern is 60000 characters long; the longest taken is 1024.");
  EXPECT_EQ(Paths(std::string("find /").append(PathGlob::kMaxLength - 6, '*').append("Marker")).size(), 2u);
}

}  // namespace
}  // namespace hunt
