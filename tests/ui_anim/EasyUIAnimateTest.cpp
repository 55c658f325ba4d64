// EasyUIAnimate: the waits on the game clock before tweens on unscaled time, the double start of the
// first showing, the on-enable switches, the colour cycles, the pop, the fades, CustomDisable, and the
// missing-reference lines.
#include "ui_anim/EasyUIAnimate.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui_anim/AnimWorld.h"

namespace hunt::test {
namespace {

// LinesExactly compares whole lines, so these two texts must match the animator's output to the
// character, including the black colour tag that only the first one has.
const std::string kMoveMissing =
    "<color=red>Missing Reference:</color><color=black> You have selected disable object OnComplete but not "
    "assigned a gameObject in <b>Animate in XY Axis</b>. Assign a gameObject.</color>";
const std::string kScaleMissing =
    "<color=red>Missing Reference:</color> You have selected disable object OnComplete but not assigned a "
    "gameObject in <b>Animate Scale</b>. Assign a gameObject.";

// Every test sets the animator's fields while its object is hidden and then shows it, because
// showing is what may start animations at once, with the first frame as a second starting point.
class EasyUIAnimateTest : public AnimWorld {
 protected:
  // A hidden panel whose animator slides from (0, 0) to (100, 0) over `time` after `delay`.
  EasyUIAnimate& Slider(float delay, float time, const char* name = "Panel") {
    GameObject& panel = Panel(name);
    EasyUIAnimate& a = AddHidden<EasyUIAnimate>(panel);
    a.Move = true;
    a.MoveEndX = 100;
    a.MoveDelay = delay;
    a.MoveTime = time;
    return a;
  }
  static float X(const EasyUIAnimate& a) { return a.transform().localPosition().x; }
  // The panel must have been made with a picture; without an Image this would dereference null.
  static float Alpha(const EasyUIAnimate& a) { return a.gameObject().GetComponent<Image>()->color().a; }
};

TEST_F(EasyUIAnimateTest, StoppedGameClockHoldsTheDelayButNotTheSlide) {
  struct Case {
    float delay;
    float expectedX;  // after 3 s at time scale 0
  };
  // A 1 s wait never ends while the clock stands still; a panel without a wait (a pause menu) slides in.
  for (Case c : {Case{1, 0}, Case{0, 100}}) {
    Time::SetTimeScale(0);
    EasyUIAnimate& a = Slider(c.delay, 0.5f);
    a.MoveStartX = 0;
    a.gameObject().SetActive(true);
    // Three seconds of real time are far more than the 0.5 s slide needs, so a panel still at 0
    // can only be held by its wait.
    Advance(3);
    EXPECT_FLOAT_EQ(X(a), c.expectedX) << "delay " << c.delay;
    GameObject::Destroy(&a.gameObject());
    Advance(0.1);
  }
  // A slide that had started runs on unscaled time to its end.
  Time::SetTimeScale(1);
  EasyUIAnimate& a = Slider(0.2f, 1);
  a.gameObject().SetActive(true);
  // After the 0.2 s wait the slide is about 0.4 s into its 1 s. The wide limits of 10 and 90 prove
  // it is under way without fixing the easing curve.
  Advance(0.6);
  ASSERT_GT(X(a), 10);
  ASSERT_LT(X(a), 90);
  Time::SetTimeScale(0);
  // About 0.6 s of the slide remain, so 1.2 s of real time finish it if the stopped game clock has
  // no say.
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(a), 100);
}

TEST_F(EasyUIAnimateTest, FirstShowingRunsTheSlideTwiceLaterShowingsOnce) {
  EasyUIAnimate& a = Slider(0, 0.2f);
  a.MoveDisableObjectOnComplete = true;  // with none assigned: one line per completed slide
  a.gameObject().SetActive(true);
  Advance(1);
  EXPECT_EQ(LinesExactly(kMoveMissing), 2) << "on-enable and first-frame slides side by side";
  a.gameObject().SetActive(false);
  // LinesExactly counts over the whole capture, so the two lines of the first showing have to go
  // before the second count.
  Log::ClearCapture();
  a.gameObject().SetActive(true);
  Advance(1);
  EXPECT_EQ(LinesExactly(kMoveMissing), 1);
}

TEST_F(EasyUIAnimateTest, DisableOnCompleteHidesTheObjectOrLogsTheMissingReference) {
  struct Case {
    const char* what;
    std::function<void(EasyUIAnimate&, GameObject*)> setUp;
    // Points at the whole expected line; the colour case has null because a colour change without
    // an object to hide finishes silently.
    const std::string* missingLine;  // null: no line for a missing object
  };
  const std::vector<Case> cases = {
      {"slide",
       [](EasyUIAnimate& a, GameObject* o) {
         a.Move = true;
         a.MoveDisableObjectOnComplete = true;
         a.MoveDisableObject = o;
       },
       &kMoveMissing},
      {"scaling",
       [](EasyUIAnimate& a, GameObject* o) {
         a.Scale = true;
         a.ScaleDisableObjectOnComplete = true;
         a.ScaleDisableObject = o;
       },
       &kScaleMissing},
      {"colour",
       [](EasyUIAnimate& a, GameObject* o) {
         a.DoColorTween = true;
         a.DoColorDelay = 0;
         a.ColorDisableObjectOnComplete = true;
         a.ColorDisableObject = o;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    for (bool assigned : {true, false}) {
      // A line left by the previous round would make the check for "Missing Reference" true in a
      // round that expects none.
      Log::ClearCapture();
      GameObject& target = GameObject::Create("Target");
      EasyUIAnimate& a = AddHidden<EasyUIAnimate>(Panel("Panel", true));
      c.setUp(a, assigned ? &target : nullptr);
      a.gameObject().SetActive(true);
      // No running time is set in these cases, so 1.5 s has to cover the animator's own default
      // times.
      Advance(1.5);
      // An assigned target must end up inactive, and an unassigned one, which the animator knows
      // nothing of, must stay active.
      EXPECT_NE(target.activeSelf(), assigned) << c.what;
      const bool logged = Log::Contains("Missing Reference");
      EXPECT_EQ(logged, !assigned && c.missingLine) << c.what;
      if (logged) {
        // At least one and not exactly one, because a first showing can start the same animation
        // twice.
        EXPECT_GE(LinesExactly(*c.missingLine), 1) << c.what;
      }
      GameObject::Destroy(&target);
      GameObject::Destroy(&a.gameObject());
      Advance(0.1);
    }
  }
}

TEST_F(EasyUIAnimateTest, ScaleStartInEnableOffStartsScalingAndColourOnTheFirstFrameOnly) {
  EasyUIAnimate& a = AddHidden<EasyUIAnimate>(Panel("Panel", true));
  a.Scale = true;
  a.StartScale = 0.5f;
  a.DoColorTween = true;
  a.DoColorDelay = 0;
  a.ScaleStartInEnable = false;
  a.gameObject().SetActive(true);
  // No frame has run since SetActive, so these three checks see only what showing itself does.
  EXPECT_EQ(a.transform().localScale(), Vector3::one()) << "nothing on showing";
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  Frame();
  EXPECT_LT(a.transform().localScale().x, 0.6f) << "the first frame starts the scaling";
  EXPECT_LT(Alpha(a), 0.1f) << "and the colour change";
  Advance(2);

  // 0.7 is neither the start scale of 0.5 nor the full size, so a scaling started by the second
  // showing would overwrite it and be noticed.
  a.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  Advance(2);
  EXPECT_EQ(a.transform().localScale(), Vector3(0.7f, 0.7f, 0.7f)) << "later showings start nothing";
  EXPECT_FLOAT_EQ(Alpha(a), 1);
}

TEST_F(EasyUIAnimateTest, BoomerangColourCyclesForeverWithOneChainPerObject) {
  struct Case {
    const char* what;
    bool text;
    bool boomerang;
  };
  // With a picture and a text each colour pass ends once, so the chain stays one chain; with
  // ColorRepeating off the boomerang still cycles.
  for (Case c : {Case{"picture, boomerang", false, true}, Case{"picture and text, boomerang", true, true},
                 Case{"picture and text, repeating", true, false}}) {
    EasyUIAnimate& a = AddHidden<EasyUIAnimate>(Panel("Panel", true));
    if (c.text) a.gameObject().AddComponent<Text>();
    a.DoColorTween = true;
    a.ScaleStartInEnable = false;  // one chain, from the first frame
    a.BoomerangColor = c.boomerang;
    a.ColorRepeating = !c.boomerang;
    a.DoColorDelay = 0.25f;
    a.DoColorTime = 0.5f;
    a.gameObject().SetActive(true);
    int cycles = 0, mostTweens = 0;
    bool low = false;
    // 480 frames at 60 per second, 8 s in all.
    for (int frame = 0; frame < 60 * 8; ++frame) {
      Frame();
      const float alpha = Alpha(a);
      if (alpha <= 0.01f) low = true;
      // Counts a cycle only when alpha has been near 0 and then comes near 1. Clearing low
      // afterwards keeps the frames spent near 1 from counting again.
      if (low && alpha >= 0.95f) {  // a repeat jumps back to the start in the frame it reaches the end
        ++cycles;
        low = false;
      }
      mostTweens = std::max(mostTweens, Tweens::ActiveCount());
    }
    // The boomerang's 1.25 s is a 0.25 s wait and 0.5 s each way, so 8 s hold 6.4 cycles. Without
    // the way back 8 / 0.75 gives 10.6, and the limit of 8 leaves slack.
    EXPECT_GE(cycles, c.boomerang ? 6 : 8) << c.what;  // a cycle takes 1.25 s, or 0.75 s without the way back
    // One tween for the picture and one for the text; a chain that doubled itself on each pass
    // would exceed this.
    EXPECT_LE(mostTweens, c.text ? 2 : 1) << c.what;
    if (c.text) {
      EXPECT_EQ(a.gameObject().GetComponent<Text>()->color(), a.gameObject().GetComponent<Image>()->color());
    }
    GameObject::Destroy(&a.gameObject());
    Advance(0.1);
  }
}

TEST_F(EasyUIAnimateTest, ColourWithoutAGraphicStillWaitsAndRepeats) {
  GameObject& flag = GameObject::Create("Flag");
  EasyUIAnimate& a = AddHidden<EasyUIAnimate>(Panel("Bare"));
  a.DoColorTween = true;
  a.ScaleStartInEnable = false;
  a.ColorRepeating = true;
  a.DoColorDelay = 0.25f;
  a.DoColorTime = 0.5f;
  a.ColorDisableObjectOnComplete = true;
  a.ColorDisableObject = &flag;
  a.gameObject().SetActive(true);
  // The wait and the pass end together at 0.75 s, so the flag is still up at 0.6 s and down at 0.9
  // s.
  Advance(0.6);
  EXPECT_TRUE(flag.activeSelf()) << "the pass takes its time";
  Advance(0.3);
  EXPECT_FALSE(flag.activeSelf());
  // Raised again so that the next pass, due to end around 1.5 s, has something to hide; the check
  // comes at 1.7 s.
  flag.SetActive(true);
  Advance(0.8);
  EXPECT_FALSE(flag.activeSelf()) << "and comes round again";
}

TEST_F(EasyUIAnimateTest, PopGoesOutAndBackForeverAndNeverCompletes) {
  EasyUIAnimate& a = AddHidden<EasyUIAnimate>(Panel("Pop"));
  a.Scale = true;
  a.PopingEffect = true;
  a.ScaleStartInEnable = false;
  a.StartScale = 1;
  a.EndScale = 2;
  a.ScaleTime = 1;
  a.ScaleDisableObjectOnComplete = true;  // does not apply to the pop
  a.gameObject().SetActive(true);
  // With ScaleStartInEnable off, this first frame is what starts the pop.
  Frame();
  // Both start outside the pop's range of 1 to 2, so the first sample replaces them.
  float highest = 0, lowest = 3;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Frame();
    const float s = a.transform().localScale().x;
    // Only the fourth second is measured, so a pop that stopped after a few rounds would fail one
    // of the two limits.
    if (frame > 60 * 3) {
      highest = std::max(highest, s);
      lowest = std::min(lowest, s);
    }
  }
  EXPECT_GT(highest, 1.95f) << "still popping after three rounds";
  EXPECT_LT(lowest, 1.05f);
  // No object is assigned to hide, so a completed scaling would have logged the missing reference.
  EXPECT_FALSE(Log::Contains("Missing Reference"));
}

TEST_F(EasyUIAnimateTest, FadesActOnTheObjectsGroupOrWarnThatItIsMissing) {
  EasyUIAnimate& bare = AddHidden<EasyUIAnimate>(Panel("NoGroupPanel"));
  bare.FadeCanvasGroup = true;
  bare.gameObject().SetActive(true);
  EXPECT_TRUE(Log::Contains("NoGroupPanel"));
  EXPECT_TRUE(Log::Contains("CanvasGroup is missing"));
  bare.FadeOut();  // nothing to act on
  Advance(1);
  EXPECT_TRUE(bare.gameObject().activeSelf());

  GameObject& panel = Panel("Faded");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  EasyUIAnimate& a = AddHidden<EasyUIAnimate>(panel);
  a.FadeCanvasGroup = true;
  a.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(group.alpha(), 0) << "fades in when shown";
  Advance(0.6);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  a.FadeOut();
  // Part of the way through the fade the panel must still be active; by 0.6 s in total it must be
  // transparent and hidden.
  Advance(0.25);
  EXPECT_GT(group.alpha(), 0.05f);
  EXPECT_TRUE(panel.activeSelf());
  Advance(0.35);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  EXPECT_FALSE(panel.activeSelf()) << "hidden once faded out";
}

TEST_F(EasyUIAnimateTest, HiddenPanelKeepsItsSlideButStartsNoOther) {
  EasyUIAnimate& a = Slider(0, 1);
  a.MoveStartOnEnable = false;  // one slide, from the first frame
  a.MoveRepeating = true;
  a.gameObject().SetActive(true);
  Advance(0.5);
  a.gameObject().SetActive(false);
  // 1.1 s after the start the 1 s slide is over, although the panel was hidden halfway through.
  Advance(0.6);
  EXPECT_FLOAT_EQ(X(a), 100) << "the running slide finished";
  Advance(1);
  EXPECT_FLOAT_EQ(X(a), 100) << "no repeat jumped it back while hidden";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EasyUIAnimateTest, CustomDisableKillsEveryTweenWhereItStandsAndStopsItsWaits) {
  EasyUIAnimate& a = Slider(0, 1);
  a.MoveStartOnEnable = false;
  GameObject& other = GameObject::Create("Other");
  bool otherCompleted = false;
  // Moves an object the animator has no link to, which shows that CustomDisable reaches tweens
  // beyond its own. Being linear, it stands near 50 after 0.5 s.
  Tweens::LocalMove(other.transform(), {0, 100, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    otherCompleted = true;
  });
  a.gameObject().SetActive(true);
  Advance(0.5);
  a.StartScale = 0.3f;
  a.ScaleDelay = 0.2f;
  a.DoScale();  // waits 0.2 s before its tween
  // Both positions are read just before the kill, to compare with after.
  const float x = X(a), y = other.transform().localPosition().y;
  a.CustomDisable();
  // Long enough for the 0.2 s wait and the remaining half second of both moves, so a survivor
  // would show.
  Advance(1.5);
  EXPECT_FLOAT_EQ(X(a), x);
  EXPECT_FLOAT_EQ(other.transform().localPosition().y, y);
  // Proves the move was under way when killed; otherwise an object that never moved would pass the
  // check above.
  EXPECT_GT(y, 10);
  EXPECT_FALSE(otherCompleted);
  // DoScale puts the object at StartScale before waiting, so 0.3 and not 1 is where a cancelled
  // scaling leaves it.
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 0.3f) << "the waiting scaling never started";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace hunt::test
