#pragma once
// The MAX test double: synchronous, no threads. It records what it was asked (as short call lines such as
// "load interstitial 1234", "move banner 1234 TopCenter") and lets a test fire each event by hand.
#include <map>
#include <string>
#include <vector>

#include "platform/services/MaxClient.h"

namespace hunt {

class MaxFake : public MaxClient {
 public:
  struct AdView {
    bool created = false;
    bool visible = false;
    MaxAdViewPosition position = MaxAdViewPosition::TopLeft;
    std::map<std::string, std::string> extras;
  };

  // ---- MaxClient ----
  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void InitializeSdk(std::function<void()> onInitialized) override;
  void SetEvents(MaxAdFormat format, MaxAdEvents e) override { events[format] = std::move(e); }
  void CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void UpdateBannerPosition(const std::string& adUnitId, MaxAdViewPosition position) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) override;
  void UpdateMRecPosition(const std::string& adUnitId, MaxAdViewPosition position) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string&) override { return rewardedReady; }
  void ShowRewardedAd(const std::string& adUnitId) override;

  // ---- Firing (the handlers run at once) ----
  bool CompleteInit();
  // Each runs the format's handler with `adUnitId` and an ad info of the given network and revenue.
  void FireLoaded(MaxAdFormat format, const std::string& adUnitId);
  void FireLoadFailed(MaxAdFormat format, const std::string& adUnitId, int code, const std::string& codeName);
  void FireDisplayFailed(MaxAdFormat format, const std::string& adUnitId, int code, const std::string& codeName);
  void FireDisplayed(MaxAdFormat format, const std::string& adUnitId);
  void FireClicked(MaxAdFormat format, const std::string& adUnitId);
  void FireHidden(MaxAdFormat format, const std::string& adUnitId);
  void FireReceivedReward(const std::string& adUnitId, int amount = 10);
  void FireRevenuePaid(MaxAdFormat format, const MaxAdInfo& info);
  // True when the format has a handler for that event ("loaded", "loadFailed", "displayFailed", "displayed",
  // "clicked", "hidden", "receivedReward", "revenuePaid").
  bool HasHandler(MaxAdFormat format, const std::string& event) const;

  // ---- What the game asked ----
  std::string sdkKey;
  int initializeCalls = 0;
  std::function<void()> onInitialized;
  std::map<MaxAdFormat, MaxAdEvents> events;
  std::map<std::string, AdView> banners;
  std::map<std::string, AdView> mrecs;
  std::vector<std::string> calls;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
  // Readiness answered to the game; a show makes the ad not ready.
  bool interstitialReady = false;
  bool rewardedReady = false;
};

}  // namespace hunt
