/*
 * Checks the easing curves and the parser of their names. Evaluate is tested first at fixed
 * points, then through relations that hold along the curve: pinned ends, symmetry, In mirroring
 * Out, and crossings of a base curve. ParseEase is then fed loose spellings, the output of
 * EaseName and bad input. The tests share no mutable state, only the list of curves, so they can
 * run in any order.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace hunt {
namespace {

// Kept by hand: a curve missing here skips the end-point and name round-trip tests without any
// failure.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,   Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,     Ease::InFlash,      Ease::OutFlash,   Ease::InOutFlash,
};

// Values at t = 0.5 worked out by hand from Penner's equations (the forms of easings.net:
// Back overshoot 1.70158, Elastic period 0.3, InOutElastic 0.45), and from the Flash family's own
// definition in Ease.h (the flicker is zero at t = 0.5, leaving the base curve).
TEST(Ease, KnownValuesAtHalfTime) {
  // InBack, for example, is 2.70158 x 0.125 - 1.70158 x 0.25 = -0.0876975, and InExpo is 2^(10 x
  // 0.5 - 10) = 2^-5 = 0.03125.
  const std::vector<std::pair<Ease, float>> table = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},    {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},     {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},  {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},     {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},   {Ease::Flash, 0.5f},          {Ease::InFlash, 0.25f},
      {Ease::OutFlash, 0.75f},     {Ease::InOutFlash, 0.5f},
  };
  // Compares counts only, so a new curve has to be added to both the list and this table.
  ASSERT_EQ(table.size(), std::size(kAll));
  for (auto [ease, expected] : table) EXPECT_NEAR(Evaluate(ease, 0.5f), expected, 2e-5f) << EaseName(ease);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAll) {
    // Exact equality is meant here. The plain InExpo formula gives 2^-10, about 0.001, at t = 0,
    // so the ends have to be pinned rather than computed.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
    // Close to the ends the curves are continuous with the pinned values.
    EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f) << EaseName(e);
    // The tolerance leaves room for the steep curves: InCirc is still about 0.0014 short of 1
    // here, since its slope grows without bound at the end.
    EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f) << EaseName(e);
  }
}

TEST(Ease, TimeOutsideThePlayIsClamped) {
  EXPECT_EQ(Evaluate(Ease::OutBack, -3.0f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::OutBack, 7.0f), 1.0f);
  // NaN compares false with everything, so a clamp built only from t < 0 and t > 1 would let it
  // through; it has to give the start value.
  EXPECT_EQ(Evaluate(Ease::InOutSine, std::nanf("")), 0.0f);
}

TEST(Ease, OutBackOvershootsNearTheEnd) {
  // 1 - 2.70158 x 0.008 + 1.70158 x 0.04 is about 1.046.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.95f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);  // and InBack dips below the start
}

// InOut curves are point-symmetric about (0.5, 0.5); a typo in either half breaks this.
TEST(Ease, InOutCurvesAreSymmetric) {
  // Samples below 0.5 are enough, because 1 - t reaches the other half: InOutQuad gives 0.08 at
  // 0.2 and 0.92 at 0.8.
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce,
                 Ease::InOutFlash})
    for (float t : {0.05f, 0.2f, 0.37f, 0.45f})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-5f) << EaseName(e) << " at " << t;
}

// Each In curve is its Out curve turned about the centre: In(t) = 1 - Out(1 - t).
TEST(Ease, InCurvesMirrorTheirOutCurves) {
  // For InQuad at 0.3 the two sides are 0.09 and 1 - OutQuad(0.7) = 1 - 0.91.
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart},     {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},       {Ease::InElastic, Ease::OutElastic}, {Ease::InBack, Ease::OutBack},
      {Ease::InBounce, Ease::OutBounce},   {Ease::InFlash, Ease::OutFlash},
  };
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.3f, 0.5f, 0.72f, 0.9f})
      EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f) << EaseName(in) << " at " << t;
}

// The flash curves swing back and forth across their base curve: with 6 half-waves the value
// crosses it 5 times inside the play, and Flash itself goes past the end value before it lands.
TEST(Ease, FlashSwingsAroundItsBaseCurve) {
  // The bases are the linear and the three quadratic curves, written out again here so that the
  // check doesn't lean on Evaluate for them.
  const std::pair<Ease, float (*)(float)> families[] = {
      {Ease::Flash, [](float t) { return t; }},
      {Ease::InFlash, [](float t) { return t * t; }},
      {Ease::OutFlash, [](float t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutFlash, [](float t) { return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }},
  };
  for (auto [ease, base] : families) {
    int crossings = 0;
    float previous = 0;
    // Both ends are left out, as the curve meets its base there and the difference has no sign.
    for (int i = 1; i < 1000; ++i) {
      float t = static_cast<float>(i) / 1000.0f;
      float d = Evaluate(ease, t) - base(t);
      // Near a crossing the sign may be mere rounding noise. Skipping the sample keeps the last
      // clear sign in previous, so a crossing is counted once, at the next clear sample.
      if (std::fabs(d) < 1e-4f) continue;
      // A previous of 0 means no clear sample has been seen yet.
      if (previous != 0 && (d > 0) != (previous > 0)) ++crossings;
      previous = d;
    }
    EXPECT_EQ(crossings, kFlashSwings - 1) << EaseName(ease);
  }
  float highest = 0;
  for (int i = 0; i <= 1000; ++i) highest = std::max(highest, Evaluate(Ease::Flash, static_cast<float>(i) / 1000.0f));
  EXPECT_GT(highest, 1.0f);
  // With 6 half-waves each lasts 1/6 of the play, so the first peaks at 1/12, where the linear
  // base is also 1/12. The literal 12 is tied to kFlashSwings being 6.
  EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 12.0f), 1.0f / 12.0f + kFlashAmplitude, 1e-5f);  // first peak
}

// Case, spaces, hyphens and underscores don't matter, and a leading "ease" may be present.
TEST(Ease, ParsesTheSpellingsDesignersUse) {
  const std::vector<std::pair<std::string, Ease>> table = {
      {"linear", Ease::Linear},         {"Linear", Ease::Linear},          {"InOutSine", Ease::InOutSine},
      {"in-out sine", Ease::InOutSine}, {"easeInOutSine", Ease::InOutSine}, {"in-out flash", Ease::InOutFlash},
      {"out-back", Ease::OutBack},      {"OUTBOUNCE", Ease::OutBounce},    {"ease_in_quad", Ease::InQuad},
      {"Flash", Ease::Flash},           {" out  expo ", Ease::OutExpo},
  };
  for (const auto& [text, expected] : table) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(ParseEase(text, e)) << text;
    EXPECT_EQ(e, expected) << text;
  }
  // Whatever EaseName writes must read back as the same curve.
  for (Ease e : kAll) {
    Ease back = Ease::Linear;
    EXPECT_TRUE(ParseEase(EaseName(e), back));
    EXPECT_EQ(back, e);
  }
}

// Only one leading "ease" is dropped, a slash is no separator, and a direction without a curve is
// not a name.
TEST(Ease, RejectsUnknownNamesAndLeavesTheOutputAlone) {
  for (const char* text : {"", "ease", "sideways", "inoutsine2", "in/out sine", "inout", "easeease linear"}) {
    // Preset to something other than Linear, so that a parser falling back to the first curve
    // would be caught.
    Ease e = Ease::OutBack;
    EXPECT_FALSE(ParseEase(text, e)) << text;
    EXPECT_EQ(e, Ease::OutBack) << text;
  }
}

}  // namespace
}  // namespace hunt
