/*
 * Drives an Engine frame by frame and checks the order of component hooks, the clocks, the
 * main-thread queue, the subsystems and engines nested in one another. Probe components and
 * subsystems write a line to the shared journal for each call they get; a test runs Frame or
 * Advance and then compares TakeJournal, which also empties the journal for the next step. A Frame
 * without an argument lasts 1/60 s, while fixed steps come every 0.02 s of scaled time, so the
 * frame length decides whether FixedUpdate lines appear. Tests that shut the fixture's engine down
 * put a new one in its place.
 */
#include "platform/core/Engine.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/core/Coroutine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/core/Journal.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The journal is a static that outlives each test, so lines left over, such as destroy hooks run
// at teardown, are cleared before a test begins.
class EngineTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    JournalLines().clear();
  }
};

TEST_F(EngineTest, LifecycleRunsAwakeEnableAtCreationAndStartBeforeTheFirstUpdate) {
  GameObject& go = GameObject::Create("A");
  JournalProbe& p = go.AddComponent<JournalProbe>("a");
  p.logUpdates = false;
  // Both hooks have run inside AddComponent, before any frame.
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start"));
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnEnable")) << "Awake and Start run once";
  // Nothing reads the journal after this frame until the end, so a second Start would show up in
  // the last comparison.
  Frame();
  GameObject::Destroy(&go);
  // Destroy only queues the object; its OnDisable and OnDestroy run within this frame.
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(EngineTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& parent = GameObject::Create("P");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("C", &parent.transform());
  // The child is active itself, but its inactive parent holds back even Awake, which otherwise
  // runs inside AddComponent.
  child.AddComponent<JournalProbe>("c").logUpdates = false;
  Frame();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("c.Awake", "c.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("c.Start"));
}

TEST_F(EngineTest, DisabledComponentsAwakeButNeitherEnableNorStartUntilEnabled) {
  GameObject& go = GameObject::Create("A");
  go.SetActive(false);
  JournalProbe& p = go.AddComponent<JournalProbe>("a");
  p.logUpdates = false;
  // Disabled before its object has ever been active: Awake depends on the object alone, OnEnable
  // and Start on the component as well.
  p.SetEnabled(false);
  go.SetActive(true);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake"));
  p.SetEnabled(true);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnEnable", "a.Start"));
}

// OnDisable and OnDestroy answer an earlier OnEnable and Awake, so a component that never woke
// gets neither.
TEST_F(EngineTest, ObjectsDestroyedWithoutAwakeGetNoDestroyHook) {
  GameObject& go = GameObject::Create("A");
  go.SetActive(false);
  go.AddComponent<JournalProbe>("a");
  GameObject::Destroy(&go);
  Frame();
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// Records the phase of each call it sees within one frame.
class PhaseProbe : public Component {
  HUNT_COMPONENT(PhaseProbe)
 public:
  void Start() override {
    JournalLines().push_back("Start");
    // A delay of 0 still waits for the Invoke phase, which comes after Update in the same frame.
    Invoke("late", 0, [] { JournalLines().push_back("Invoke"); });
    StartCoroutine("co", Co());
  }
  void FixedUpdate() override { JournalLines().push_back("FixedUpdate"); }
  void Update() override { JournalLines().push_back("Update"); }
  void LateUpdate() override { JournalLines().push_back("LateUpdate"); }
  Routine Co() {
    // Resuming waits for the next frame, so the "Coroutine" line belongs to the second frame and
    // comes between Update and Tweens.
    co_await NextFrame();
    JournalLines().push_back("Coroutine");
  }
};

// Records each frame phase a subsystem takes part in.
class PhaseSubsystem : public Subsystem {
 public:
  void FixedStep(float seconds) override { JournalLines().push_back(fmt::format("FixedStep {}", seconds)); }
  void InputEdges() override { JournalLines().push_back("InputEdges"); }
  void Tweens(float, float) override { JournalLines().push_back("Tweens"); }
  void AfterTweens(float) override { JournalLines().push_back("AfterTweens"); }
  void Render() override { JournalLines().push_back("Render"); }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
  GameObject::Create("A").AddComponent<PhaseProbe>();
  engine->Use<PhaseSubsystem>();
  MainThread::Post([] { JournalLines().push_back("Posted"); });
  // At 0.02 s the frame holds exactly one fixed step; a default frame of 1/60 s would be too short
  // for one.
  Frame(0.02);
  EXPECT_THAT(TakeJournal(), ElementsAre("Posted", "Start", "FixedUpdate", "FixedStep 0.02", "InputEdges", "Update",
                                         "Invoke", "Tweens", "AfterTweens", "LateUpdate", "Render"));
  // Start, the posted task and the Invoke each ran once and are gone, while the coroutine now
  // takes its turn.
  Frame(0.02);
  EXPECT_THAT(TakeJournal(), ElementsAre("FixedUpdate", "FixedStep 0.02", "InputEdges", "Update", "Coroutine",
                                         "Tweens", "AfterTweens", "LateUpdate", "Render"));
}

// Adds a new component during Update and destroys another one.
class Spawner : public Component {
  HUNT_COMPONENT(Spawner)
 public:
  // Must be set before the first frame, because the first Update destroys it; done keeps later
  // updates from repeating the work.
  Component* victim = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    gameObject().AddComponent<JournalProbe>("new");
    GameObject::Destroy(victim);
  }
};

TEST_F(EngineTest, ComponentsAddedDuringAPhaseActNextFrameAndDestroyedOnesAreSkipped) {
  GameObject& go = GameObject::Create("A");
  // Added before the victim, so its Update runs first and the victim, marked for destruction by
  // then, gets neither Update nor LateUpdate in that frame.
  Spawner& s = go.AddComponent<Spawner>();
  JournalProbe& victim = go.AddComponent<JournalProbe>("victim");
  s.victim = &victim;
  Frame();
  // The new component wakes at once inside AddComponent, but its Start waits for the next frame
  // because this frame's Start phase is over. No FixedUpdate appears, as 1/60 s is less than a
  // fixed step.
  EXPECT_THAT(TakeJournal(), ElementsAre("victim.Awake", "victim.OnEnable", "victim.Start", "new.Awake",
                                         "new.OnEnable", "victim.OnDisable", "victim.OnDestroy"));
  // Two frames make about 0.033 s, enough for one fixed step of 0.02 s, hence the single
  // FixedUpdate.
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"));
}

TEST_F(EngineTest, FrameTimeIsClampedAndScaled) {
  // A frame of a whole second is cut to a third, and unscaled time is cut too; the scale is
  // applied after that.
  Frame(1.0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  Time::SetTimeScale(0.5f);
  Frame(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  // The first frame adds 1/3 to both clocks; the second adds 0.1 unscaled but 0.05 scaled, at half
  // speed.
  EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.05, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
  EXPECT_EQ(Time::frameCount(), 2);
  // A scale out of range is moved to the nearest limit: a negative one becomes 0, a huge one
  // kMaxTimeScale.
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(1e30f);
  EXPECT_EQ(Time::timeScale(), Time::kMaxTimeScale);
}

// The calendar: the device's unless simulated; a simulated one moves with unscaled time (not the scale)
// and skips ahead when told, and belongs to its engine.
TEST_F(EngineTest, ASimulatedWallClockMovesWithUnscaledTimeAndSkipsAheadWhenTold) {
  using namespace std::chrono;
  const auto before = system_clock::now();
  EXPECT_GE(Time::wallClock(), before);  // the device's clock
  Time::UseSimulatedWallClock(true);
  EXPECT_EQ(Time::wallClock(), system_clock::time_point(Time::kSimulatedEpoch));
  // With the scale at 0 only unscaled time can move the calendar: 0.25 s from the frame and 3600 s
  // skipped make 3600250 ms, and the step of -5 adds nothing.
  Time::SetTimeScale(0);
  Frame(0.25);
  Time::PassWallClock(3600);
  Time::PassWallClock(-5);  // the calendar never goes back
  EXPECT_EQ(duration_cast<milliseconds>(Time::wallClock() - system_clock::time_point(Time::kSimulatedEpoch)).count(),
            3600250);
  {
    // The inner engine lives only in this block; once it ends, the outer engine's simulated
    // calendar must be in force again.
    Engine inner;
    EXPECT_FALSE(Time::simulatedWallClock()) << "a new engine starts on the device's clock";
  }
  EXPECT_TRUE(Time::simulatedWallClock());
}

class FixedCounter : public Component {
  HUNT_COMPONENT(FixedCounter)
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  FixedCounter& c = GameObject::Create("A").AddComponent<FixedCounter>();
  // A frame of no length gets Start over with and uses up no time, so the count below begins at
  // zero.
  Frame(0);  // Start
  Advance(1.0);
  // One second in steps of 0.02 s gives 50; later, a tenth of the speed turns another second into
  // 0.1 s, or 5 more steps.
  EXPECT_EQ(c.fixed, 50);
  Time::SetTimeScale(0);
  Advance(1.0);
  EXPECT_EQ(c.fixed, 50) << "no fixed step while paused";
  Time::SetTimeScale(0.1f);
  Advance(1.0);
  EXPECT_EQ(c.fixed, 55);
}

TEST_F(EngineTest, MainThreadQueueRunsWorkPostedFromOtherThreadsOnTheNextFrame) {
  std::thread::id ranOn;
  bool ranInsideFrame = false;
  std::thread worker([&] {
    MainThread::Post([&] {
      ranOn = std::this_thread::get_id();
      ranInsideFrame = MainThread::IsMainThread();
    });
  });
  // Joining first makes sure the task has been posted before the frame runs, and leaves no other
  // thread touching the captured locals.
  worker.join();
  // A default thread id stands for no thread, so the task is still waiting: posting does not run
  // it.
  EXPECT_EQ(ranOn, std::thread::id());
  Frame();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(ranInsideFrame);
  EXPECT_EQ(MainThread::pending(), 0u);
}

TEST_F(EngineTest, ShuttingDownRunsDestroyHooksOfEverythingLeft) {
  GameObject::Create("A").AddComponent<JournalProbe>("a").logUpdates = false;
  // Drops the Awake and OnEnable lines, leaving only what the shutdown writes.
  TakeJournal();
  engine.reset();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnDestroy"));
  // The fixture gets a new engine, so its teardown does not meet an empty pointer.
  engine = std::make_unique<Engine>();
}

// A base that moves its object each frame, and a class that only adds to it: it has the base's hook.
class MovingBase : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class MovingLeaf : public MovingBase {
  HUNT_COMPONENT(MovingLeaf)
};
class NoHooks : public Component {
  HUNT_COMPONENT(NoHooks)
 public:
  void Awake() override {}
};

TEST_F(EngineTest, EachFrameHookRunsOnTheClassesThatHaveItInheritedOnesIncluded) {
  // FrameHooks gives a set of bits for the per-frame hooks only, so Awake leaves it at 0.
  // MovingLeaf declares no Update itself, yet the one it inherits must count, or its objects would
  // never be updated.
  EXPECT_EQ(NoHooks().FrameHooks(), 0);
  EXPECT_EQ(MovingLeaf().FrameHooks(), Component::kUpdateHook);
  EXPECT_EQ(FixedCounter().FrameHooks(), Component::kFixedUpdateHook);
  EXPECT_EQ(JournalProbe().FrameHooks(),
            Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook);
  GameObject& go = GameObject::Create("A");
  go.AddComponent<NoHooks>();
  MovingLeaf& leaf = go.AddComponent<MovingLeaf>();
  Advance(0.5);
  // Half a second at 60 frames a second is 30 updates.
  EXPECT_EQ(leaf.updates, 30);
  EXPECT_TRUE(go.GetComponent<NoHooks>()->started()) << "Start runs for every component, hooks or none";
}

// Says when it goes.
class FarewellSubsystem : public Subsystem {
 public:
  ~FarewellSubsystem() override { JournalLines().push_back("subsystem gone"); }
};

// Reaches the subsystem from its OnDestroy.
class SubsystemUser : public Component {
  HUNT_COMPONENT(SubsystemUser)
 public:
  // Runs while the engine is being destroyed, so Engine::Current must still give that engine, with
  // its subsystems in place.
  void OnDestroy() override {
    const bool found = Engine::Current().Find<FarewellSubsystem>() != nullptr;
    JournalLines().push_back(found ? "OnDestroy found it" : "OnDestroy missed it");
  }
};

TEST_F(EngineTest, SubsystemsAreMadeOnceAndOutliveTheScenes) {
  // Find never creates a subsystem; the first Use does, and later calls return that same object.
  EXPECT_EQ(engine->Find<FarewellSubsystem>(), nullptr);
  FarewellSubsystem& s = engine->Use<FarewellSubsystem>();
  EXPECT_EQ(&engine->Use<FarewellSubsystem>(), &s);
  GameObject::Create("A").AddComponent<SubsystemUser>();
  engine.reset();
  EXPECT_THAT(TakeJournal(), ElementsAre("OnDestroy found it", "subsystem gone"));
  engine = std::make_unique<Engine>();
}

// Wakes the objects it is given in its Start.
class Waker : public Component {
  HUNT_COMPONENT(Waker)

 public:
  // Plain pointers that own nothing, to be filled before the first frame, since Start reads them
  // once.
  std::vector<GameObject*> wake;
  void Start() override {
    JournalLines().push_back("waker.Start");
    for (GameObject* g : wake) g->SetActive(true);
  }
};

// Components of an object that wakes late join the frame in the order the components were made, like
// any other: a Start that wakes one made after it starts it in the same phase, one made before it the
// next frame; and the engine they were made in starts them, whichever engine runs when they wake.
TEST_F(EngineTest, ComponentsThatWakeLateJoinTheFrameInTheOrderTheyWereMade) {
  // The object is switched off before the probe is added; otherwise Awake would run inside
  // AddComponent and there would be nothing left to wake.
  auto sleeping = [](const char* label) -> GameObject& {
    GameObject& g = GameObject::Create(label);
    g.SetActive(false);
    g.AddComponent<JournalProbe>(label).logUpdates = false;
    return g;
  };
  GameObject& early = sleeping("early");
  // Its updates are logged so that the second frame shows its place in the Update order and not
  // only in Start.
  early.GetComponent<JournalProbe>()->logUpdates = true;
  Waker& waker = GameObject::Create("W").AddComponent<Waker>();
  GameObject& late = sleeping("late");
  GameObject::Create("always").AddComponent<JournalProbe>("always");
  GameObject& outer = sleeping("outer");
  // Woken in the reverse of the order they were made, so the journal can tell the two orders
  // apart: Awake follows this list, Start follows creation.
  waker.wake = {&late, &early};
  // The three frames of 0.005 s add up to less than one fixed step, so no FixedUpdate lines mix
  // into the journal.
  Frame(0.005);
  // Creation order is early, waker, late, always. When the waker starts, the phase has already
  // passed early, which must wait a frame, but has yet to reach late, which starts in this one.
  EXPECT_THAT(TakeJournal(), ElementsAre("always.Awake", "always.OnEnable", "waker.Start", "late.Awake", "late.OnEnable",
                                         "early.Awake", "early.OnEnable", "late.Start", "always.Start", "always.Update",
                                         "always.LateUpdate"));
  Frame(0.005);
  EXPECT_THAT(TakeJournal(), ElementsAre("early.Start", "early.Update", "always.Update", "early.LateUpdate",
                                         "always.LateUpdate"))
      << "made first, it comes first once it has started";

  {
    Engine inner;
    // Awake and OnEnable run at once whichever engine is current, but the inner engine's frames
    // must not start a component that belongs to the outer one.
    outer.SetActive(true);
    inner.Advance(0.1);
  }
  EXPECT_THAT(TakeJournal(), ElementsAre("outer.Awake", "outer.OnEnable"));
  Frame(0.005);
  // The always probe logs its updates in this frame too, so only the presence of the line is
  // checked.
  EXPECT_THAT(TakeJournal(), ::testing::Contains("outer.Start"));
}

TEST_F(EngineTest, AnEngineMadeInsideAnotherLeavesTheOuterClockQueueTweensAndInputAsTheyWere) {
  Time::SetTimeScale(0.5f);
  Advance(1.0);
  const double time = Time::time(), unscaled = Time::unscaledTime();
  const std::int64_t frames = Time::frameCount();
  GameObject& owner = GameObject::Create("Owner");
  float value = 0;
  Tweens::To<float>(&owner, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
  Input::SetButton("Fire1", true);
  Frame();
  // Taken after one frame of the tween, so the tween is under way and any step made by the inner
  // engine would show as a change.
  const float valueBefore = value;
  bool outerTaskRan = false;
  // Posted after the outer engine's last frame, so it is still pending while the inner engine runs
  // its own queue.
  MainThread::Post([&] { outerTaskRan = true; });

  {
    Engine inner;
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(MainThread::pending(), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    Time::SetTimeScale(3);
    Input::SetButton("Jump", true);
    GameObject& innerOwner = GameObject::Create("InnerOwner");
    float innerValue = 0;
    // At 5 s long it is still running when the inner engine goes after 0.5 s, so the outer count
    // of one also shows that it was not carried over.
    Tweens::To<float>(&innerOwner, [&] { return innerValue; }, [&](float v) { innerValue = v; }, 1.0f, 5.0f);
    MainThread::Post([] {});
    inner.Advance(0.5);
    EXPECT_TRUE(Input::GetButton("Jump"));
  }

  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(Time::frameCount(), frames + 1);
  // Only the single outer frame counts: at half speed it adds 0.5/60 s to game time and 1/60 s to
  // unscaled time, and the inner engine's 0.5 s appears in neither.
  EXPECT_NEAR(Time::time(), time + 0.5 / 60, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), unscaled + 1.0 / 60, 1e-6);
  EXPECT_EQ(MainThread::pending(), 1u);
  EXPECT_FALSE(outerTaskRan);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(value, valueBefore);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButton("Jump"));
  Frame();
  EXPECT_TRUE(outerTaskRan);
  EXPECT_GT(value, valueBefore) << "the outer tween carries on";
  EXPECT_EQ(Time::frameCount(), frames + 2);
}

}  // namespace
}  // namespace hunt::test
