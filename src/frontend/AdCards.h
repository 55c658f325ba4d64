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
#include <vector>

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

  // A rectangle in window pixels from the top left.
  struct Box {
    float x0, y0, x1, y1;
  };
  // A banner view on screen: its label and where it stands in a window of width x height px.
  struct BannerCard {
    std::string label;
    Box box;
  };
  // The banner views the sandboxes show now, each at the position and size its network was given (the
  // window read as a phone of 360 dp across its 1080 reference lines).
  static std::vector<BannerCard> Banners(const SandboxServices& services, int width, int height);
  // The point [px] lies on a banner card: the tap is the ad's, not the game's below it.
  static bool OnBanner(const SandboxServices& services, int width, int height, Vector2 point);
  // Pixels per dp in a window of width x height px.
  static float PixelsPerDp(int width, int height);

 private:
  struct Shown {
    std::string network;
    SandboxAdFormat format;
    double since;
  };
  // The full-screen ad on screen, if any, remembering since when it has been.
  void Track(const SandboxServices& services, double now);
  // The close button's square [px].
  static Box CloseButton(int width, int height);

  std::optional<Shown> shown_;
  int width_ = 0, height_ = 0;
};

}  // namespace hunt
