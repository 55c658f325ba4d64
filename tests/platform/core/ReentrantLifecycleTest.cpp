// Lifecycle hooks that turn around and change the lifecycle they are called from.
#include <gmock/gmock.h>

#include <functional>

#include "platform/core/Journal.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A journal probe whose hooks can run one extra action each.
class ReentrantProbe : public JournalProbe {
  HUNT_COMPONENT(ReentrantProbe)
 public:
  using JournalProbe::JournalProbe;
  // Set from Place's setUp, so they are in the probe before its first hook runs.
  std::function<void(ReentrantProbe&)> onAwake, onDisable, onDestroy;

  void Awake() override {
    JournalProbe::Awake();
    // The action is taken out of the member before it runs, so it runs once and a nested call of
    // the same hook finds nothing to do. It also lives in a temporary during the call, so the
    // action may change the member.
    if (onAwake) std::exchange(onAwake, nullptr)(*this);
  }
  void OnDisable() override {
    JournalProbe::OnDisable();
    // Without the exchange, the action that re-enables the probe would run again when its object
    // is destroyed.
    if (onDisable) std::exchange(onDisable, nullptr)(*this);
  }
  void OnDestroy() override {
    JournalProbe::OnDestroy();
    if (onDestroy) std::exchange(onDestroy, nullptr)(*this);
  }
};

// Gives each test an empty journal and a way to place a probe whose hooks are set before it wakes.
class ReentrantLifecycleTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The journal is shared by all probes, so lines from an earlier test would spoil the exact
    // lists expected here.
    JournalLines().clear();
  }

  // A probe on a fresh object, woken (as a designer would place it) with `setUp` applied before it wakes.
  ReentrantProbe& Place(const std::string& label, const std::function<void(ReentrantProbe&)>& setUp) {
    GameObject& go = GameObject::Create(label);
    // An inactive object holds back Awake. Added to an active one, the probe would wake inside
    // AddComponent, before its onAwake action could be set.
    go.SetActive(false);
    ReentrantProbe& p = go.AddComponent<ReentrantProbe>(label);
    p.logUpdates = false;
    setUp(p);
    go.SetActive(true);
    return p;
  }
};

TEST_F(ReentrantLifecycleTest, AnOnDisableThatReEnablesLeavesTheComponentEnabledAndRunning) {
  ReentrantProbe& p = Place("a", [](ReentrantProbe& self) {
    self.onDisable = [](ReentrantProbe& me) { me.SetEnabled(true); };
  });
  Frame();
  // Throws away the lines from waking and starting, so the next check sees only what SetEnabled
  // causes.
  TakeJournal();
  p.SetEnabled(false);
  // The nested SetEnabled(true) finishes inside the outer SetEnabled(false), which must not then
  // overwrite the newer state.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnEnable"));
  EXPECT_TRUE(p.enabled());
  EXPECT_EQ(p.stage(), Component::Stage::Enabled);
  p.logUpdates = true;
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
  GameObject::Destroy(&p.gameObject());
  Frame();
  // The action was used up by the first disable, so this one goes through to OnDestroy.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(ReentrantLifecycleTest, AnAwakeThatDestroysItsOwnObjectGetsNoEnableButItsDestroy) {
  Place("a", [](ReentrantProbe& self) {
    self.onAwake = [](ReentrantProbe& me) { GameObject::Destroy(&me.gameObject()); };
  });
  // Place has already woken the probe when it returns. OnEnable is skipped because the object is
  // marked for destruction, and without an enable there is no OnDisable later.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDestroy"));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(ReentrantLifecycleTest, AnOnDestroyThatInstantiatesLeavesALiveCopy) {
  GameObject& prefab = GameObject::Create("Prefab");
  // Keeps the prefab's own probe asleep, so the "copy" lines in the journal come from the instance
  // alone.
  prefab.SetActive(false);
  prefab.AddComponent<JournalProbe>("copy").logUpdates = false;
  Place("a", [&](ReentrantProbe& self) {
    self.onDestroy = [&](ReentrantProbe&) {
      GameObject& copy = GameObject::Instantiate(prefab);
      // A name of its own lets Find tell the instance from the prefab.
      copy.SetName("Copy");
      copy.SetActive(true);
    };
  });
  Frame();
  TakeJournal();
  GameObject::Destroy(GameObject::Find("a"));
  Frame();
  // The copy is made while objects are being destroyed and wakes in that same frame, but its Start
  // waits for the next.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy", "copy.Awake", "copy.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("copy.Start"));
  ASSERT_NE(GameObject::Find("Copy"), nullptr);
  EXPECT_EQ(GameObject::Find("Copy")->GetComponent<JournalProbe>()->stage(), Component::Stage::Enabled);
}

TEST_F(ReentrantLifecycleTest, DisablingItselfInAwakeSkipsOnEnableAndStartUntilEnabled) {
  ReentrantProbe& p = Place("a", [](ReentrantProbe& self) {
    self.onAwake = [](ReentrantProbe& me) { me.SetEnabled(false); };
  });
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake"));
  // Awake has run and the probe goes no further until it is enabled; only then do OnEnable and
  // Start follow.
  EXPECT_EQ(p.stage(), Component::Stage::Awake);
  p.SetEnabled(true);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "a.Start"));
}

TEST_F(ReentrantLifecycleTest, AComponentDestroyedWhileDisabledGetsItsDestroyOnly) {
  ReentrantProbe& p = Place("a", [](ReentrantProbe&) {});
  p.SetEnabled(false);
  TakeJournal();
  // Destroys the component and not its object, which is why "a" can still be found at the end with
  // an empty component list.
  GameObject::Destroy(&p);
  // Enabling in the frame of the destruction does nothing: it is on its way out.
  p.SetEnabled(true);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDestroy"));
  EXPECT_THAT(GameObject::Find("a")->components(), IsEmpty());
}

}  // namespace
}  // namespace hunt::test
