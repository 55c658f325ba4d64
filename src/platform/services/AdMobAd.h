#pragma once
// One AdMob ad object: a banner view (standard or medium rectangle), an interstitial, a rewarded ad or an
// app-open ad. The client creates it and hands it out by shared_ptr, so an event that arrives after the game
// dropped its handle finds a live (if unwanted) object rather than freed memory.
//
// Events may be delivered on any thread (the real SDK uses its own). Handlers are read under a lock, so the
// game may replace them at any time; a handler that touches game state posts itself to the main loop.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

enum class AdMobFormat { Banner, Interstitial, Rewarded, AppOpen };

// Banner sizes the game asks for. The medium rectangle is the square banner.
enum class AdMobAdSize {
  Banner = 0,             // 320 x 50
  MediumRectangle = 1,    // 300 x 250
  SmartBanner = 2,        // full width, height by screen
  AdaptiveLandscape = 3,  // anchored adaptive, landscape, full screen width
  Adaptive = 4,           // anchored adaptive, current orientation, full screen width
};

// The network's banner positions, by code.
enum class AdMobPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A paid (revenue) event's value: micro-units of `currencyCode` (12000 = 0.012).
struct AdMobAdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

// Handlers of one ad object; an empty one is skipped. Which events a format sends:
//  banner: loaded, failedToLoad, opening, closed, paid;
//  interstitial: loaded, failedToLoad, opening, closed, impression, failedToShow, paid;
//  rewarded: the interstitial's plus earnedReward;
//  app-open (comes loaded): opening (presented), closed (dismissed), impression, failedToShow (to present), paid.
struct AdMobAdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void()> onImpression;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void(const AdMobAdValue& value)> onPaid;
  std::function<void(double amount)> onEarnedReward;
};

// An ad request: a plain request with keywords.
struct AdMobAdRequest {
  std::vector<std::string> keywords;
};

class AdMobAd {
 public:
  virtual ~AdMobAd() = default;
  AdMobAd(const AdMobAd&) = delete;
  AdMobAd& operator=(const AdMobAd&) = delete;

  AdMobFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // Banner views only [other formats: Banner / Top].
  AdMobAdSize size() const { return size_; }
  AdMobPosition position() const { return position_; }

  // Replaces the handlers. Safe from any thread.
  void SetEvents(AdMobAdEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }
  // A copy of the handlers. Safe from any thread.
  AdMobAdEvents events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

  // Starts loading (banner, interstitial, rewarded; app-open ads arrive loaded): loaded or failedToLoad follows.
  virtual void LoadAd(const AdMobAdRequest& request) = 0;
  // True once loaded and, for full-screen ads, not yet shown.
  virtual bool IsLoaded() const = 0;
  // Shows the ad: a banner view appears; a full-screen ad opens, or failedToShow follows.
  virtual void Show() = 0;
  // Hides a banner view (it stays loaded) [full-screen formats: no effect].
  virtual void Hide() = 0;
  // Releases the ad; it sends no further events.
  virtual void Destroy() = 0;

 protected:
  AdMobAd(AdMobFormat format, std::string adUnitId, AdMobAdSize size = AdMobAdSize::Banner,
          AdMobPosition position = AdMobPosition::Top)
      : format_(format), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

 private:
  AdMobFormat format_;
  std::string adUnitId_;
  AdMobAdSize size_;
  AdMobPosition position_;
  mutable std::mutex mutex_;
  AdMobAdEvents events_;
};

// Names as the recorder writes them: "Banner", "MediumRectangle", ...; "Top", "Bottom", ...
std::string_view AdMobAdSizeName(AdMobAdSize size);
std::string_view AdMobPositionName(AdMobPosition position);

}  // namespace hunt
