#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hunt {
namespace {

struct Dummy : Object {
  using Object::Object;
  float value = 0;
};

// Stands in for the UI classes that come later: a component with every property the UI starters need.
class FakeWidget : public Component {
  HUNT_COMPONENT(FakeWidget)

 public:
  Vector2 anchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vector2 v) { anchored_ = v; }
  Vector3 anchoredPosition3D() const { return anchored3D_; }
  void SetAnchoredPosition3D(Vector3 v) { anchored3D_ = v; }
  hunt::Color color() const { return color_; }
  void SetColor(hunt::Color c) { color_ = c; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }

 private:
  Vector2 anchored_;
  Vector3 anchored3D_;
  hunt::Color color_ = hunt::Color::white();
  float alpha_ = 1;
  float fill_ = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearCapture(); }

  // A linear tween of `d.value` from its value at the start to `end`.
  static TweenHandle FloatTo(Dummy& d, float end, float duration) {
    return Tweens::To<float>(&d, [&d] { return d.value; }, [&d](float v) { d.value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // `frames` updates of `seconds` each, game time and real time alike.
  static void Run(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) Tweens::Update(seconds, seconds);
  }

  Engine engine;  // a fresh engine resets the library, so each test starts with no tweens
  Dummy owner;
};

TEST_F(TweenTest, GoesFromTheCurrentValueToTheEndAndThenDies) {
  owner.value = 2;
  TweenHandle h = FloatTo(owner, 10, 1);
  EXPECT_TRUE(h.alive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Run(0.25f, 2);
  EXPECT_FLOAT_EQ(owner.value, 6);
  Run(0.25f, 2);
  EXPECT_FLOAT_EQ(owner.value, 10);
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(owner.value, 10);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  TweenHandle h = Tweens::To<float>(&owner, [this] { return owner.value; }, [this](float v) { owner.value = v; }, 1, 1);
  EXPECT_EQ(h.get()->ease(), Ease::OutQuad);
  Run(0.5f);
  EXPECT_FLOAT_EQ(owner.value, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  owner.value = 0;
  FloatTo(owner, 10, 1).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(owner.value, 0);  // untouched during the delay
  owner.value = 6;                  // something else moves the property meanwhile
  Run(0.25f);                       // delay over: start value read now (6)
  EXPECT_FLOAT_EQ(owner.value, 6);
  Run(0.5f);
  EXPECT_FLOAT_EQ(owner.value, 8);
  // Time left over from the delay carries into the play.
  Dummy other;
  FloatTo(other, 10, 1).SetDelay(0.3f);
  Run(0.5f);
  EXPECT_NEAR(other.value, 2, 1e-5f);
}

struct LoopCase {
  LoopType type;
  int loops;
  float seconds;  // played after the start, in steps of 0.25 s
  float expected;
  bool alive;
};

TEST_F(TweenTest, LoopValuesAfterSomePlays) {
  // 0 -> 10 over 1 s, linear.
  const LoopCase table[] = {
      {LoopType::Restart, 3, 1.25f, 2.5f, true},      {LoopType::Restart, 3, 3.0f, 10, false},
      {LoopType::Yoyo, 3, 1.25f, 7.5f, true},         {LoopType::Yoyo, 3, 2.5f, 5, true},
      {LoopType::Yoyo, 2, 2.0f, 0, false},            {LoopType::Yoyo, 3, 3.5f, 10, false},
      {LoopType::Incremental, 3, 1.25f, 12.5f, true}, {LoopType::Incremental, 3, 4.0f, 30, false},
      {LoopType::Restart, 0, 1.0f, 10, false},  // 0 plays once, like a designer's untouched loop field
      {LoopType::Restart, -1, 101.25f, 2.5f, true},   {LoopType::Yoyo, -1, 101.25f, 7.5f, true},
      {LoopType::Incremental, -1, 100.5f, 1005, true},
  };
  for (const LoopCase& c : table) {
    Dummy d;
    TweenHandle h = FloatTo(d, 10, 1).SetLoops(c.loops, c.type);
    Run(0.25f, static_cast<int>(c.seconds / 0.25f));
    EXPECT_NEAR(d.value, c.expected, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.seconds;
    EXPECT_EQ(h.alive(), c.alive) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.seconds;
    Tweens::Kill(h);
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
  FloatTo(owner, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Run(0.25f);
  EXPECT_FLOAT_EQ(owner.value, 0.0625f);  // InQuad(0.25)
  Run(1.0f);
  EXPECT_FLOAT_EQ(owner.value, 0.5625f);  // back at InQuad(0.75): the mirror of the way out
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotUnscaledOnes) {
  Dummy scaled, unscaled;
  FloatTo(scaled, 10, 1);
  FloatTo(unscaled, 10, 1).SetUpdate(true);
  Tweens::Update(0, 0.5f);  // what a frame at time scale 0 hands over
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(unscaled.value, 5);
  scaled.value = 3;  // not started yet, so the hold did not capture a start value
  Tweens::Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(scaled.value, 6.5f);
}

TEST_F(TweenTest, EngineFramesDriveTweensOnTheirClock) {
  Dummy scaled, unscaled;
  FloatTo(scaled, 10, 1);
  FloatTo(unscaled, 10, 1).SetUpdate(true);
  Time::SetTimeScale(0);
  engine.Advance(0.5, 10);
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_NEAR(unscaled.value, 5, 1e-3f);
  Time::SetTimeScale(0.5f);
  engine.Advance(0.5, 10);
  EXPECT_NEAR(scaled.value, 2.5f, 1e-3f);
  EXPECT_NEAR(unscaled.value, 10, 1e-3f);
}

TEST_F(TweenTest, CompletionCallbackRunsOnceAtTheVeryEnd) {
  int calls = 0;
  FloatTo(owner, 10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++calls; });
  Run(0.5f, 5);
  EXPECT_EQ(calls, 0);  // not after each play
  Run(0.5f, 10);
  EXPECT_EQ(calls, 1);
  // A frame long enough to cover several plays still completes once.
  int more = 0;
  FloatTo(owner, 0, 0.1f).SetLoops(5).OnComplete([&] { ++more; });
  Run(3.0f);
  EXPECT_EQ(more, 1);
  EXPECT_FLOAT_EQ(owner.value, 0);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsTheCallback) {
  int calls = 0;
  TweenHandle h = FloatTo(owner, 10, 1).OnComplete([&] { ++calls; });
  Run(0.25f);
  EXPECT_TRUE(Tweens::Kill(h));
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(Tweens::Kill(h));  // twice is harmless
  Run(0.25f, 4);
  EXPECT_FLOAT_EQ(owner.value, 2.5f);
  EXPECT_EQ(calls, 0);
}

struct CompleteCase {
  LoopType type;
  int loops;
  int quarterSteps;  // played before the kill
  float expected;
};

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
  const CompleteCase table[] = {
      {LoopType::Restart, 1, 1, 10},      {LoopType::Restart, 3, 5, 10},
      {LoopType::Yoyo, 2, 1, 0},          {LoopType::Yoyo, 3, 1, 10},
      {LoopType::Yoyo, -1, 2, 10},        {LoopType::Yoyo, -1, 6, 0},  // endless: the end of the current play
      {LoopType::Incremental, 3, 1, 30},  {LoopType::Incremental, -1, 6, 20},
      {LoopType::Restart, -1, 9, 10},
  };
  for (const CompleteCase& c : table) {
    Dummy d;
    int calls = 0;
    TweenHandle h = FloatTo(d, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++calls; });
    Run(0.25f, c.quarterSteps);
    EXPECT_TRUE(Tweens::Kill(h, true));
    EXPECT_NEAR(d.value, c.expected, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(calls, 1);
    Run(0.25f);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsFromTheCurrentValue) {
  int calls = 0;
  owner.value = 4;
  TweenHandle h = FloatTo(owner, 10, 1).SetLoops(2, LoopType::Incremental).SetDelay(5).OnComplete([&] { ++calls; });
  Run(1.0f);
  Tweens::Kill(h, true);
  EXPECT_FLOAT_EQ(owner.value, 16);  // 4 + 2 x (10 - 4)
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillAllStopsEveryTweenAndCountsThem) {
  Dummy a, b;
  int calls = 0;
  FloatTo(a, 10, 1).OnComplete([&] { ++calls; });
  FloatTo(b, 10, 1).SetDelay(3).OnComplete([&] { ++calls; });
  Run(0.5f);
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(a.value, 5);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  FloatTo(a, 20, 1).OnComplete([&] { ++calls; });
  FloatTo(b, 30, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++calls; });
  Run(0.5f);
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(a.value, 20);
  EXPECT_FLOAT_EQ(b.value, 30);
  EXPECT_EQ(Tweens::KillAll(true), 0);
}

TEST_F(TweenTest, KillTargetStopsOnlyThatTargetsTweens) {
  Dummy a, b, group;
  FloatTo(a, 10, 1);
  FloatTo(a, 10, 1).SetTarget(&group);
  FloatTo(b, 10, 1).SetTarget(&group);
  TweenHandle other = FloatTo(b, 10, 1);
  EXPECT_EQ(Tweens::KillTarget(&group), 2);
  EXPECT_EQ(Tweens::KillTarget(&a), 1);
  EXPECT_EQ(Tweens::KillTarget(nullptr), 0);
  EXPECT_TRUE(other.alive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DestroyedOwnerDropsItsTweenSilently) {
  int calls = 0;
  auto doomed = std::make_unique<Dummy>();
  TweenHandle h = FloatTo(*doomed, 10, 1).OnComplete([&] { ++calls; });
  TweenHandle kept = FloatTo(owner, 10, 1);
  Run(0.25f);
  doomed.reset();  // the setter would now write into freed memory
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(Tweens::Kill(h, true));
  EXPECT_EQ(Tweens::KillAll(true), 1);  // only the living one is counted and completed
  Run(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(!kept.alive());

  // The same through the engine: a game object destroyed at the end of a frame takes its tweens along.
  GameObject& go = GameObject::Create("Crate");
  TweenHandle move = Tweens::LocalMove(go.transform(), {0, 5, 0}, 1).OnComplete([&] { ++calls; });
  Run(0.25f);
  GameObject::Destroy(&go);
  engine.FlushDestroys();
  Run(1.0f);
  EXPECT_FALSE(move.alive());
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TransformStartersDriveTheirProperty) {
  GameObject& parent = GameObject::Create("Rig");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& go = GameObject::Create("Deer", &parent.transform());
  go.transform().SetLocalPosition({1, 0, 0});

  Tweens::Move(go.transform(), {10, 4, 0}, 1).SetEase(Ease::Linear);  // world position
  Run(0.5f);
  EXPECT_NEAR(go.transform().position().x, 10.5f, 1e-4f);
  EXPECT_NEAR(go.transform().position().y, 2, 1e-4f);
  Run(0.5f);
  EXPECT_NEAR(go.transform().localPosition().x, 0, 1e-4f);
  EXPECT_NEAR(go.transform().localPosition().y, 4, 1e-4f);

  Tweens::LocalMove(go.transform(), {0, 0, 2}, 1).SetEase(Ease::Linear);
  Tweens::Scale(go.transform(), 3, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(go.transform().localPosition().z, 1, 1e-4f);
  EXPECT_NEAR(go.transform().localScale().x, 2, 1e-4f);
  EXPECT_NEAR(go.transform().localScale().z, 2, 1e-4f);
  Run(0.5f);
  EXPECT_NEAR(go.transform().localPosition().y, 0, 1e-4f);
  EXPECT_NEAR(go.transform().localScale().y, 3, 1e-4f);
}

TEST_F(TweenTest, LocalRotateTakesTheShortestWay) {
  GameObject& go = GameObject::Create("Scope");
  go.transform().SetLocalEulerAngles({0, 350, 0});
  Tweens::LocalRotate(go.transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_LT(Quaternion::Angle(go.transform().localRotation(), Quaternion::Euler(0, 355, 0)), 0.05f);
  Run(0.25f);  // half way: through 0, not 180
  EXPECT_LT(Quaternion::Angle(go.transform().localRotation(), Quaternion::identity()), 0.05f);
  Run(0.5f);
  EXPECT_LT(Quaternion::Angle(go.transform().localRotation(), Quaternion::Euler(0, 10, 0)), 0.05f);

  // Incremental loops keep turning the same way: two plays of +20 degrees end at 30.
  Tweens::LocalRotate(go.transform(), {0, 30, 0}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
  Run(0.5f, 3);
  EXPECT_LT(Quaternion::Angle(go.transform().localRotation(), Quaternion::Euler(0, 40, 0)), 0.05f);
  Run(0.5f);
  EXPECT_LT(Quaternion::Angle(go.transform().localRotation(), Quaternion::Euler(0, 50, 0)), 0.05f);
}

TEST_F(TweenTest, UiStartersDriveTheirPropertyAndBelongToTheComponent) {
  GameObject& go = GameObject::Create("Panel");
  FakeWidget& w = go.AddComponent<FakeWidget>();
  w.SetAlpha(0);
  Tweens::AnchorPos(w, {100, -50}, 1).SetEase(Ease::Linear);
  Tweens::AnchorPos3D(w, {0, 0, 8}, 1).SetEase(Ease::Linear);
  Tweens::Color(w, hunt::Color{1, 0, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::Fade(w, 1, 1).SetEase(Ease::Linear);
  Tweens::Fill(w, 1, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(w.anchoredPosition(), (Vector2{50, -25}));
  EXPECT_FLOAT_EQ(w.anchoredPosition3D().z, 4);
  EXPECT_EQ(w.color(), (hunt::Color{1, 0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(w.alpha(), 0.5f);
  EXPECT_FLOAT_EQ(w.fillAmount(), 0.5f);
  EXPECT_EQ(Tweens::KillTarget(&w), 5);  // the component is their owner and target

  Tweens::Fade(w, 0, 1);
  GameObject::Destroy(&w);
  engine.FlushDestroys();
  Run(1.0f);  // the faded component is gone: nothing is written
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensStartedInACallbackMoveFromTheNextUpdate) {
  Dummy next;
  TweenHandle started;
  FloatTo(owner, 10, 0.5f).OnComplete([&] { started = FloatTo(next, 10, 1); });
  Run(0.5f);
  EXPECT_TRUE(started.alive());
  EXPECT_FLOAT_EQ(next.value, 0);  // has not moved in the update that started it
  Run(0.5f);
  EXPECT_FLOAT_EQ(next.value, 5);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensDuringUpdate) {
  Dummy a, b, c;
  TweenHandle hb, hc;
  FloatTo(a, 10, 0.5f).OnComplete([&] {
    Tweens::Kill(hb);                  // later in the list: does not move in this update
    Tweens::Kill(hc, true);            // completed on the spot
    FloatTo(owner, 1, 1);              // and a newcomer, started while tweens are being walked
  });
  hb = FloatTo(b, 10, 1);
  hc = FloatTo(c, 10, 1);
  Run(0.25f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(b.value, 2.5f);
  EXPECT_FLOAT_EQ(c.value, 10);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, KillAllFromACallbackDuringUpdateIsSafe) {
  Dummy a, b;
  int calls = 0;
  FloatTo(b, 10, 2).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++calls; });
  FloatTo(a, 10, 0.5f).OnComplete([&] {
    // A pulse that completes every tween when hidden, as the button animators do; a tween
    // started after that survives.
    Tweens::KillAll(true);
    FloatTo(owner, 10, 1);
  });
  Run(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(b.value, 10);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(owner.value, 5);
}

TEST_F(TweenTest, ResetFromACallbackIsSafeAndHandlesStayDead) {
  Dummy a, b;
  TweenHandle hb;
  TweenHandle ha = FloatTo(a, 10, 0.5f).OnComplete([&] { Tweens::Reset(); });
  hb = FloatTo(b, 10, 1);
  Run(0.5f);
  EXPECT_FALSE(hb.alive());
  EXPECT_FLOAT_EQ(b.value, 0);  // reset before its turn came
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Ids are not reused, so an old handle never names a new tween.
  TweenHandle fresh = FloatTo(a, 0, 1);
  EXPECT_NE(fresh, ha);
  EXPECT_NE(fresh, hb);
  EXPECT_FALSE(ha.alive());
}

TEST_F(TweenTest, DeadHandlesIgnoreTheirSetters) {
  TweenHandle none;
  EXPECT_FALSE(none.alive());
  none.SetEase(Ease::OutBack).SetDelay(1).SetLoops(3).SetUpdate(true).OnComplete([] {}).SetTarget(&owner);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(Tweens::Kill(none, true));
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndHandledSoundly) {
  // No owner or no setter: nothing starts.
  TweenHandle h = Tweens::To<float>(nullptr, [] { return 0.0f; }, [](float) {}, 1, 1);
  EXPECT_FALSE(h.alive());
  EXPECT_TRUE(Log::Contains("no owner"));
  h = Tweens::To<float>(&owner, [] { return 0.0f; }, nullptr, 1, 1);
  EXPECT_FALSE(h.alive());
  EXPECT_TRUE(Log::Contains("empty getter or setter"));

  // A negative duration is taken as 0: the tween lands on its end at the first update.
  int calls = 0;
  FloatTo(owner, 7, -1).SetLoops(-1).OnComplete([&] { ++calls; });
  EXPECT_TRUE(Log::Contains("duration -1"));
  Run(0.1f);
  EXPECT_FLOAT_EQ(owner.value, 7);
  EXPECT_EQ(calls, 1);

  // An unknown ease name keeps the ease; a known one is read like ParseEase.
  TweenHandle e = FloatTo(owner, 1, 1).SetEase("wobbly").SetDelay(-2);
  EXPECT_TRUE(Log::Contains("unknown ease 'wobbly'"));
  EXPECT_EQ(e.get()->ease(), Ease::Linear);
  EXPECT_EQ(e.get()->delay(), 0);
  e.SetEase("in-out flash");
  EXPECT_EQ(e.get()->ease(), Ease::InOutFlash);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndDoesNotStopTheFrame) {
  Dummy a;
  FloatTo(owner, 1, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
  FloatTo(a, 10, 1);
  Run(0.5f);
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_FLOAT_EQ(a.value, 5);
}

TEST(LoopTypeNames, ReadWithTheSpellingsOfEaseNamesAndWrittenAsInTheEnum) {
  const std::vector<std::pair<std::string, LoopType>> table = {
      {"Restart", LoopType::Restart}, {"restart", LoopType::Restart},          {"Yoyo", LoopType::Yoyo},
      {"YOYO", LoopType::Yoyo},       {"in-cremental", LoopType::Incremental}, {" Incremental ", LoopType::Incremental},
  };
  for (const auto& [text, expected] : table) {
    LoopType t = LoopType::Restart;
    EXPECT_TRUE(ParseLoopType(text, t)) << text;
    EXPECT_EQ(t, expected) << text;
  }
  for (LoopType t : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
    LoopType back = LoopType::Restart;
    EXPECT_TRUE(ParseLoopType(LoopTypeName(t), back));
    EXPECT_EQ(back, t);
  }
  for (const char* text : {"", "PingPong", "yoyo2", "loop"}) {
    LoopType t = LoopType::Yoyo;
    EXPECT_FALSE(ParseLoopType(text, t)) << text;
    EXPECT_EQ(t, LoopType::Yoyo) << text;
  }
}

}  // namespace
}  // namespace hunt
