#pragma once
// The sandbox ads made visible in the window: a banner or square banner on screen is a labelled rectangle
// ("Test ad · MAX MREC"), an interstitial or app-open ad a full-screen card with a close button, a
// rewarded video a card with a count-down whose close button pays only once the count-down has ended.
// The buttons work the sandboxes' own controls (the driver's `ad ... complete` / `close`), so the game
// hears the network's usual callbacks. Reads what the sandboxes show; the game's state is theirs to
// change. The headless driver shows no cards: its `ad` command plays that part.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/services/AdNetworkSandbox.h"

namespace hunt {

class SandboxServices;
struct UiDrawList;

class AdCards {
 public:
  // How long a rewarded video runs before its reward is earned [s of the real-time clock].
  static constexpr double kRewardedSeconds = 5;

  // Appends the cards of what `services` shows now to `list` (a window of width x height px); `now` is the
  // real-time clock [s].
  void Build(const SandboxServices& services, int width, int height, double now, UiDrawList& list);
  // A press at `point` [px]: true when a full-screen card is up (it takes every tap); a tap on its close
  // button closes the ad (completed when watched long enough).
  bool Press(SandboxServices& services, Vector2 point, double now);
  // A full-screen card is up.
  bool covering() const { return shown_.has_value(); }

 private:
  struct Shown {
    std::string network;
    SandboxAdFormat format;
    double since;
  };
  // The full-screen ad on screen, if any, remembering since when it has been.
  void Track(const SandboxServices& services, double now);
  // The close button's square [px].
  struct Box {
    float x0, y0, x1, y1;
  };
  static Box CloseButton(int width, int height);

  std::optional<Shown> shown_;
  int width_ = 0, height_ = 0;
};

}  // namespace hunt
