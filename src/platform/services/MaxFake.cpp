/*
 * Keeps the game's MAX calls as text lines, counters and view state, and runs handlers only when a
 * test fires them. The two sides are not linked: a load does not make an ad ready, and firing an
 * event changes no counter, flag or view by itself. Handlers run on the caller's stack, so calls
 * they make back into the fake are recorded before the firing method returns.
 */
#include "platform/services/MaxFake.h"

namespace hunt {
namespace {

// Used for each format alike, so a banner or rewarded event also carries "INTER" and 0.01.
// FireRevenuePaid takes the test's own info instead.
MaxAdInfo InfoFor(const std::string& adUnitId) { return MaxAdInfo{adUnitId, "AppLovin", "INTER", 0.01}; }

}  // namespace

void MaxFake::InitializeSdk(std::function<void()> callback) {
  ++initializeCalls;
  // Only stored; CompleteInit runs it. A second call replaces the first callback.
  onInitialized = std::move(callback);
  calls.push_back("init");
}

void MaxFake::CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) {
  // The lookup adds the view on first use. The other banner methods do the same, so an id that was
  // moved or shown but never created has an entry with `created` still false.
  AdView& v = banners[adUnitId];
  v.created = true;
  v.position = position;
  calls.push_back("create banner " + adUnitId + " " + std::string(MaxAdViewPositionName(position)));
}

void MaxFake::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value) {
  banners[adUnitId].extras[key] = value;
  calls.push_back("extra banner " + adUnitId + " " + key + "=" + value);
}

void MaxFake::UpdateBannerPosition(const std::string& adUnitId, MaxAdViewPosition position) {
  banners[adUnitId].position = position;
  calls.push_back("move banner " + adUnitId + " " + std::string(MaxAdViewPositionName(position)));
}

void MaxFake::ShowBanner(const std::string& adUnitId) {
  banners[adUnitId].visible = true;
  calls.push_back("show banner " + adUnitId);
}

void MaxFake::HideBanner(const std::string& adUnitId) {
  banners[adUnitId].visible = false;
  calls.push_back("hide banner " + adUnitId);
}

void MaxFake::CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) {
  // MRECs have a map of their own, so one id used for both a banner and an MREC keeps two separate
  // states.
  AdView& v = mrecs[adUnitId];
  v.created = true;
  v.position = position;
  calls.push_back("create mrec " + adUnitId + " " + std::string(MaxAdViewPositionName(position)));
}

void MaxFake::UpdateMRecPosition(const std::string& adUnitId, MaxAdViewPosition position) {
  mrecs[adUnitId].position = position;
  calls.push_back("move mrec " + adUnitId + " " + std::string(MaxAdViewPositionName(position)));
}

void MaxFake::ShowMRec(const std::string& adUnitId) {
  mrecs[adUnitId].visible = true;
  calls.push_back("show mrec " + adUnitId);
}

void MaxFake::HideMRec(const std::string& adUnitId) {
  mrecs[adUnitId].visible = false;
  calls.push_back("hide mrec " + adUnitId);
}

void MaxFake::LoadInterstitial(const std::string& adUnitId) {
  // Readiness stays as the test set it; a test that wants the ad ready sets interstitialReady
  // itself.
  ++interstitialLoads;
  calls.push_back("load interstitial " + adUnitId);
}

void MaxFake::ShowInterstitial(const std::string& adUnitId) {
  ++interstitialShows;
  // One flag serves all ids, so showing one interstitial makes the others not ready too. It is not
  // checked first: a show while not ready is also counted.
  interstitialReady = false;
  calls.push_back("show interstitial " + adUnitId);
}

void MaxFake::LoadRewardedAd(const std::string& adUnitId) {
  ++rewardedLoads;
  calls.push_back("load rewarded " + adUnitId);
}

void MaxFake::ShowRewardedAd(const std::string& adUnitId) {
  ++rewardedShows;
  rewardedReady = false;
  calls.push_back("show rewarded " + adUnitId);
}

bool MaxFake::CompleteInit() {
  if (!onInitialized) return false;
  // The copy keeps the running function alive if the callback calls InitializeSdk again and
  // replaces the stored one. The stored one is not cleared, so each further CompleteInit runs it
  // again.
  auto fn = onInitialized;
  fn();
  return true;
}

void MaxFake::FireLoaded(MaxAdFormat format, const std::string& adUnitId) {
  // Calling an empty std::function would throw, hence the test. The lookup adds an empty handler
  // set for a format never registered, which HasHandler still reports as having none.
  if (auto& h = events[format].onLoaded) h(adUnitId, InfoFor(adUnitId));
}

void MaxFake::FireLoadFailed(MaxAdFormat format, const std::string& adUnitId, int code,
                             const std::string& codeName) {
  if (auto& h = events[format].onLoadFailed) h(adUnitId, MaxErrorInfo{code, codeName, "load failed"});
}

void MaxFake::FireDisplayFailed(MaxAdFormat format, const std::string& adUnitId, int code,
                                const std::string& codeName) {
  if (auto& h = events[format].onDisplayFailed)
    h(adUnitId, MaxErrorInfo{code, codeName, "display failed"}, InfoFor(adUnitId));
}

void MaxFake::FireDisplayed(MaxAdFormat format, const std::string& adUnitId) {
  if (auto& h = events[format].onDisplayed) h(adUnitId, InfoFor(adUnitId));
}

void MaxFake::FireClicked(MaxAdFormat format, const std::string& adUnitId) {
  if (auto& h = events[format].onClicked) h(adUnitId, InfoFor(adUnitId));
}

void MaxFake::FireHidden(MaxAdFormat format, const std::string& adUnitId) {
  if (auto& h = events[format].onHidden) h(adUnitId, InfoFor(adUnitId));
}

void MaxFake::FireReceivedReward(const std::string& adUnitId, int amount) {
  if (auto& h = events[MaxAdFormat::Rewarded].onReceivedReward)
    h(adUnitId, MaxReward{"coins", amount}, InfoFor(adUnitId));
}

void MaxFake::FireRevenuePaid(MaxAdFormat format, const MaxAdInfo& info) {
  // The id is taken from the info, so the two arguments the handler gets agree.
  if (auto& h = events[format].onRevenuePaid) h(info.adUnitIdentifier, info);
}

bool MaxFake::HasHandler(MaxAdFormat format, const std::string& event) const {
  // Uses find because the method is const and must not add a format. An unknown event name gives
  // the same false as an unset handler, so a misspelt name looks like a missing one.
  auto it = events.find(format);
  if (it == events.end()) return false;
  const MaxAdEvents& e = it->second;
  if (event == "loaded") return static_cast<bool>(e.onLoaded);
  if (event == "loadFailed") return static_cast<bool>(e.onLoadFailed);
  if (event == "displayFailed") return static_cast<bool>(e.onDisplayFailed);
  if (event == "displayed") return static_cast<bool>(e.onDisplayed);
  if (event == "clicked") return static_cast<bool>(e.onClicked);
  if (event == "hidden") return static_cast<bool>(e.onHidden);
  if (event == "receivedReward") return static_cast<bool>(e.onReceivedReward);
  if (event == "revenuePaid") return static_cast<bool>(e.onRevenuePaid);
  return false;
}

}  // namespace hunt
