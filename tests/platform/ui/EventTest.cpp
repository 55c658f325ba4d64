/*
 * Checks which listeners an event runs, in what order, and what survives removal, failure,
 * destruction and copying. Runtime listeners are plain callables known by an id; persistent
 * listeners name a component and one of its operations, and are kept by RemoveAllListeners and by
 * a copy. The copy test then passes the copied event through RemapRefs with a map from old
 * component to new, which points its calls at the new one.
 */
#include "platform/ui/Event.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;

// A component a scene builder wires to events by operation name.
class PanelScript : public Component {
  HUNT_COMPONENT(PanelScript)
 public:
  int opened = 0;
  std::vector<float> zooms;
  void Open() { ++opened; }
  void Zoom(float z) { zooms.push_back(z); }
};

HUNT_REFLECT(PanelScript) { r.Op("Open", &PanelScript::Open).Op("Zoom", &PanelScript::Zoom); }

using EventTest = TestWorld;

TEST_F(EventTest, ListenersAddedOrRemovedWhileRunningTakeEffectAsDocumented) {
  Event<int> e;
  std::vector<std::string> calls;
  ListenerId second = 0;
  ListenerId self = 0;
  // Both ids are captured by reference because AddListener returns them only after this listener
  // has been built; copies would still hold 0.
  self = e.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.RemoveListener(self);                                             // removes itself: safe
    e.RemoveListener(second);                                           // a later one: skipped now
    e.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });  // runs next time
  });
  second = e.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  e.AddListener([&](int v) { calls.push_back("third " + std::to_string(v)); });

  e.Invoke(1);
  // The third listener keeps its turn although two before it were removed during the run. The
  // added one waits for the next Invoke, and the first, now gone, adds no further one.
  EXPECT_THAT(calls, ElementsAre("first 1", "third 1"));
  calls.clear();
  e.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("third 2", "added 2"));
}

TEST_F(EventTest, RemoveAllListenersFromInsideAListenerStopsTheRest) {
  Event<> e;
  int later = 0;
  e.AddListener([&] { e.RemoveAllListeners(); });
  e.AddListener([&] { ++later; });
  e.Invoke();
  // The second run shows that the removal lasts, not just that it cut the first run short.
  e.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Event<> e;
  int ran = 0;
  e.AddListener([] { throw std::runtime_error("boom"); });
  e.AddListener([&] { ++ran; });
  e.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(Logged("boom"));
}

TEST_F(EventTest, PersistentListenersCallOperationsPassArgumentsAndReadNothingOnceDestroyed) {
  GameObject& obj = GameObject::Create("Panel");
  PanelScript& script = obj.AddComponent<PanelScript>();
  Event<float> zoom;
  Event<> open;
  ASSERT_TRUE(zoom.AddPersistentListener(script, "Zoom"));
  ASSERT_TRUE(open.AddPersistentListener(script, "Open"));
  EXPECT_FALSE(open.AddPersistentListener(script, "Missing"));
  EXPECT_TRUE(Logged("no operation Missing"));

  zoom.Invoke(2.75f);
  open.Invoke();
  open.RemoveAllListeners();  // persistent listeners stay
  open.Invoke();
  EXPECT_THAT(script.zooms, ElementsAre(2.75f));
  EXPECT_EQ(script.opened, 2);
  EXPECT_THAT(open.persistentTargets(), ElementsAre("Panel:PanelScript.Open"));

  GameObject::Destroy(&obj);
  // The script reference dangles from here on, so its counters are checked above and only the
  // event's own description is checked below.
  Frame();
  open.Invoke();  // must not touch the freed component
  EXPECT_THAT(open.persistentTargets(), ElementsAre("<destroyed>.Open"));
}

TEST_F(EventTest, AFixedArgumentIsPassedInsteadOfTheEventsOwn) {
  GameObject& obj = GameObject::Create("Level3");
  PanelScript& script = obj.AddComponent<PanelScript>();
  Event<float> slid;
  Event<> tapped;
  // The integer 3 reaches Zoom as the float 3.0, although the event itself carries no argument;
  // slid below drops its own 9.0 in favour of 0.5.
  ASSERT_TRUE(tapped.AddPersistentListener(script, "Zoom", 3));
  ASSERT_TRUE(slid.AddPersistentListener(script, "Zoom", 0.5f));
  EXPECT_FALSE(tapped.AddPersistentListener(script, "Open", 1));  // Open takes no argument
  EXPECT_TRUE(Logged("no operation Open of one argument"));

  tapped.Invoke();
  slid.Invoke(9.0f);
  EXPECT_THAT(script.zooms, ElementsAre(3.0f, 0.5f));
  EXPECT_THAT(tapped.persistentTargets(), ElementsAre("Level3:PanelScript.Zoom(3)"));
}

TEST_F(EventTest, ACopyKeepsPersistentListenersOnlyAndRemapsThemToTheCopy) {
  GameObject& a = GameObject::Create("A");
  PanelScript& original = a.AddComponent<PanelScript>();
  Event<> e;
  e.AddPersistentListener(original, "Open");
  int runtime = 0;
  e.AddListener([&] { ++runtime; });

  GameObject& b = GameObject::Create("B");
  PanelScript& copyTarget = b.AddComponent<PanelScript>();
  CloneMap map;
  map.Add(&original, &copyTarget);
  Event<> copy = e;
  copy.RemapRefs(map);
  copy.Invoke();
  EXPECT_EQ(runtime, 0);
  // listenerCount covers runtime listeners only: the persistent one is still there, as the call on
  // copyTarget shows.
  EXPECT_EQ(copy.listenerCount(), 0);
  EXPECT_EQ(copyTarget.opened, 1);
  EXPECT_EQ(original.opened, 0);
}

}  // namespace
}  // namespace hunt::test
