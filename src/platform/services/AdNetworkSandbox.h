#pragma once
// The controls that both ad-network sandboxes (AdMobSandbox, MaxSandbox) offer to tests and to the
// driver's `ad <AdMob|MAX> <format> <action>` command. Main loop only; what a control causes is delivered
// from the sandbox's worker at the next TickSandboxes.
#include <optional>
#include <string>
#include <string_view>

namespace hunt {

// "banner", "square" (AdMob's medium rectangle, MAX's MREC), "interstitial", "rewarded", "appopen".
enum class SandboxAdFormat { Banner, Square, Interstitial, Rewarded, AppOpen };
// How the next loads of a format end: Auto (well-formed ids fill, malformed ids fail as invalid),
// Fill, NoFill (the network has no ad), Fail (a network error).
enum class SandboxFill { Auto, Fill, NoFill, Fail };

// Where a banner view stands, as the network was told: its position by the network's own name ("Top",
// "TopLeft", "BottomCenter", "Centered", "CenterLeft", ...) and its size [dp] on a screen `screenHeight` dp
// high; a width of 0 spans the screen's full width.
struct SandboxAdView {
  std::string position;
  std::string size;  // the network's size name: "Banner", "MediumRectangle", "SmartBanner", "MREC", ...
  float width = 0, height = 0;
};

std::string_view SandboxAdFormatName(SandboxAdFormat format);
std::optional<SandboxAdFormat> ParseSandboxAdFormat(std::string_view name);

class AdNetworkSandbox {
 public:
  virtual ~AdNetworkSandbox() = default;

  // "AdMob" or "MAX".
  virtual std::string_view networkName() const = 0;
  // Sets how the next loads of `format` end, until set again.
  virtual void SetNextLoads(SandboxAdFormat format, SandboxFill fill) = 0;
  // The shown ad of `format` is watched to the end: reward (rewarded), revenue, then closed
  // [false when no ad of that format is on screen].
  virtual bool Complete(SandboxAdFormat format) = 0;
  // The shown ad of `format` is closed early: no reward, no revenue [false when none is on screen].
  virtual bool Close(SandboxAdFormat format) = 0;
  // A revenue event for the shown ad of `format` [false when none is on screen].
  virtual bool Paid(SandboxAdFormat format) = 0;
  // An ad of `format` is on screen (a banner view shown, a full-screen ad from its show to its close): the
  // window draws it as a card.
  virtual bool IsOnScreen(SandboxAdFormat format) const = 0;
  // The banner view of `format` (Banner or Square) on screen, where and how large it stands on a screen
  // `screenHeight` dp high [nothing: none on screen, or a full-screen format].
  virtual std::optional<SandboxAdView> ViewOnScreen(SandboxAdFormat format, float screenHeight) const = 0;

  // Runs one driver action on `format`: "fill", "nofill", "fail", "auto", "complete", "close" or "paid"
  // [returns "" or an error sentence].
  std::string Apply(SandboxAdFormat format, std::string_view action);
};

}  // namespace hunt
