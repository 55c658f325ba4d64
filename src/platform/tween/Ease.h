#pragma once
// Ease curves of the tween library: the shape of a tween's progress over one play.
//
// Every curve maps time t in [0, 1] to progress, 0 at t = 0 and exactly 1 at t = 1. Back, Elastic
// and the Flash family leave [0, 1] in between (they overshoot); the others stay inside it.
// The curves are Robert Penner's easing equations (Back overshoot 1.70158, Elastic period 0.3 for
// In/Out and 0.45 for InOut, amplitude 1).
//
// The Flash family is our own: a base curve with a flicker laid over it. The flicker is a sine of
// kFlashSwings half-waves (6: the value swings past the curve and back three times) with a peak
// height of kFlashAmplitude (0.25 of the whole range). Flash: linear base, even flicker all the way.
// InFlash: InQuad base, flicker growing towards the end. OutFlash: OutQuad base, flicker dying away.
// InOutFlash: InOutQuad base, flicker strongest in the middle, calm at both ends.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hunt {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Half-waves of the Flash family's flicker over one play [count].
inline constexpr int kFlashSwings = 6;
// Peak height of the Flash family's flicker [fraction of the tween's range].
inline constexpr float kFlashAmplitude = 0.25f;

// Progress of `ease` at time `t` [t clamped to 0..1; NaN is taken as 0; result 0 at 0, 1 at 1].
float Evaluate(Ease ease, float t);

// Reads an ease name: any letter case, spaces, '-' and '_' ignored, an optional "ease" in front
// ("OutBack", "out-back", "easeOutBack", "in out sine"). False, and `out` untouched, when unknown.
bool ParseEase(std::string_view name, Ease& out);

// The ease's name as written in the enum ("InOutSine").
std::string_view EaseName(Ease ease);

// The spelling-free form of a name that ParseEase and ParseLoopType compare: lower case, without spaces,
// tabs, '-' and '_' ("In-Out Sine" -> "inoutsine").
std::string NameKey(std::string_view name);
// True when `key` (a NameKey) is `canonical` without regard to letter case.
bool SameName(std::string_view key, std::string_view canonical);
// The enumerator whose name in `names` (one per enumerator, in order) is `key` (a NameKey): false, and
// `out` untouched, when none is.
template <class E, std::size_t N>
bool FindByName(std::string_view key, const std::array<std::string_view, N>& names, E& out) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameName(key, names[i])) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace hunt
