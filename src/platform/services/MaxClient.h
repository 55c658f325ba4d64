#pragma once
// The AppLovin MAX mediation service as the game sees it: SDK key and initialisation, the banner and MREC
// ad views, interstitial and rewarded loading and showing, and per-format event handlers. Ad units are
// named by their ids. Implemented by MaxSandbox (the embedded default) and MaxFake (unit tests).
// Callbacks may arrive on any thread; callers post game work to the main loop.
#include <functional>
#include <string>
#include <string_view>

namespace hunt {

enum class MaxAdFormat { Banner, MRec, Interstitial, Rewarded };

// MAX ad-view positions, by code.
enum class MaxAdViewPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

// What MAX tells about a served ad.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string networkName;  // the serving network, e.g. "AppLovin"
  std::string adFormat;     // "BANNER", "MREC", "INTER", "REWARDED"
  double revenue = 0;       // [USD, >= 0]
};

// A load or display error: its code and the code's name ("" when the code has none).
struct MaxErrorInfo {
  int code = 0;
  std::string codeName;
  std::string message;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

// Handlers of one format; an empty one is skipped. Banners and MRECs send loaded, loadFailed, clicked and
// revenuePaid; interstitials add displayed, displayFailed and hidden; rewarded ads add receivedReward.
struct MaxAdEvents {
  std::function<void(const std::string& adUnitId, const MaxAdInfo&)> onLoaded;
  std::function<void(const std::string& adUnitId, const MaxErrorInfo&)> onLoadFailed;
  std::function<void(const std::string& adUnitId, const MaxErrorInfo&, const MaxAdInfo&)> onDisplayFailed;
  std::function<void(const std::string& adUnitId, const MaxAdInfo&)> onDisplayed;
  std::function<void(const std::string& adUnitId, const MaxAdInfo&)> onClicked;
  std::function<void(const std::string& adUnitId, const MaxAdInfo&)> onHidden;
  std::function<void(const std::string& adUnitId, const MaxReward&, const MaxAdInfo&)> onReceivedReward;
  std::function<void(const std::string& adUnitId, const MaxAdInfo&)> onRevenuePaid;
};

class MaxClient {
 public:
  virtual ~MaxClient() = default;

  // The SDK key (a secret: never logged or recorded).
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Starts the SDK; `onInitialized` runs once when it is ready.
  virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
  // Replaces the handlers of one format. Safe from any thread.
  virtual void SetEvents(MaxAdFormat format, MaxAdEvents events) = 0;

  // Creates the banner ad view for `adUnitId` at `position` and starts loading it; it stays hidden until shown.
  virtual void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void UpdateBannerPosition(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  // The MREC (300 x 250) ad view, as the banner.
  virtual void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void UpdateMRecPosition(const std::string& adUnitId, MaxAdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;

  // Full-screen ads: load (loaded or loadFailed follows), test readiness, show (displayed or displayFailed).
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

// Names as the recorder writes them: "TopLeft", "TopCenter", ...
std::string_view MaxAdViewPositionName(MaxAdViewPosition position);

}  // namespace hunt
