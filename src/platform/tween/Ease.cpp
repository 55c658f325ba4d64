/*
 * Turns an ease and a time into progress, and ease names into enumerators and back. Evaluate
 * settles the two ends itself and passes only times strictly between 0 and 1 to Curve, whose
 * formulas rely on that range. ParseEase reduces a name to a key and searches the name table,
 * which EaseName indexes the other way. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace hunt {
namespace {

// The position in this table is the enumerator's value, in both directions, so the order must
// follow Ease exactly.
constexpr std::array<std::string_view, 35> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
// Catches a missing or extra name as long as InOutFlash stays last in the enum; two swapped names
// would still pass.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutFlash) + 1, "one name per ease");

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.5^3 = 0.5, and the second half
// starts at 1 - 1/2.
float InOutPow(float t, int n) {
  float k = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.0f, k - 1.0f) * std::pow(t, k) : 1.0f - std::pow(-2.0f * t + 2.0f, k) / 2.0f;
}

// Four parabolas that touch 1 where they join. Since 7.5625 is 2.75 squared, the first reaches 1
// at t = 1/2.75. The second is centred on 1.5/2.75 and dips to 0.75; at its edges, 0.5/2.75 away,
// it is back at 0.25 + 0.75 = 1. Changing one constant alone opens a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A whole number of half-waves makes this zero at both ends, so the base curve's ends hold. With 6
// swings the first peak, 0.25, is at t = 1/12.
float Flicker(float t) { return kFlashAmplitude * std::sin(static_cast<float>(kFlashSwings) * kPi * t); }

float Curve(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The exponential never reaches zero: near t = 0 this is about 2^-10, so the exact 0 comes
    // from Evaluate.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The root needs t within [0, 1]; beyond 1 its argument turns negative and the result is NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    // At t = 0.5 the sine's argument is -1.125 * 2pi / 4.5 = -pi/2, so s is -1 and both branches
    // give 0.5.
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    // Dips to about -0.1 near t = 0.42 before rising, so callers must accept progress below 0.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      float u = 2.0f * t;
      return t < 0.5f ? (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)) / 2.0f
                      : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    }
    // The bounce played backwards and upside down; InOutBounce squeezes this and OutBounce into
    // half the time and half the height each.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash: return t + Flicker(t);
    // At t = 0.75 the sine peaks, giving 0.5625 + 0.75 * 0.25 = 0.75.
    case Ease::InFlash: return InPow(t, 2) + t * Flicker(t);
    case Ease::OutFlash: return OutPow(t, 2) + (1.0f - t) * Flicker(t);
    // 4t(1 - t) peaks at 1 in the middle, so the flicker there reaches the full amplitude.
    case Ease::InOutFlash: return InOutPow(t, 2) + 4.0f * t * (1.0f - t) * Flicker(t);
  }
  // Reached only by a value outside the enumerators, which then plays as Linear.
  return t;
}

}  // namespace

// The negated comparison also catches NaN, which would pass a plain t <= 0 test and spread through
// the curves.
float Evaluate(Ease ease, float t) {
  // The ends are pinned so that every tween lands exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::string NameKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_' || c == '\t') continue;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Only `canonical` is lowered here, so a key with a capital letter in it never matches.
bool SameName(std::string_view key, std::string_view canonical) {
  if (canonical.size() != key.size()) return false;
  for (std::size_t j = 0; j < canonical.size(); ++j)
    if (std::tolower(static_cast<unsigned char>(canonical[j])) != key[j]) return false;
  return true;
}

bool ParseEase(std::string_view name, Ease& out) {
  std::string key = NameKey(name);
  // "easeOutBack" becomes "easeoutback", then "outback". The length test leaves a bare "ease"
  // whole, and it matches no name.
  if (key.size() > 4 && key.starts_with("ease")) key.erase(0, 4);
  return FindByName(key, kNames, out);
}

// A negative value wraps to a huge index, so the one upper bound check covers both sides.
std::string_view EaseName(Ease ease) {
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

}  // namespace hunt
