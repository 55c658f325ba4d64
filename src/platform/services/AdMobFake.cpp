/*
 * Stands in for the ad network in unit tests by storing what the game passes in and running
 * callbacks only when the test asks. Creating an ad or starting an app-open load adds an entry to
 * a list; the Fire and Complete methods then run the stored handlers on the caller's thread before
 * they return. A test therefore first lets the game make its calls, then finds the ad with Ads,
 * Banners or Last and fires its events.
 */
#include "platform/services/AdMobFake.h"

namespace hunt {

void AdMobFake::Ad::LoadAd(const AdMobAdRequest& request) {
  ++loads;
  lastRequest = request;
}

void AdMobFake::Ad::Show() {
  ++shows;
  // A banner becomes visible even before it has loaded. A full-screen ad uses up its load instead,
  // so IsLoaded is false until the next FireLoaded.
  if (format() == AdMobFormat::Banner) visible = true;
  else loaded = false;
}

void AdMobFake::Ad::Hide() {
  ++hides;
  visible = false;
}

void AdMobFake::Ad::Destroy() {
  // IsLoaded checks this flag too, so it turns false although `loaded` keeps its value.
  destroyed = true;
  visible = false;
}

void AdMobFake::Ad::FireLoaded() {
  loaded = true;
  // events() returns a copy and has released its lock by the time the handler runs, so a handler
  // can call SetEvents without deadlock.
  if (auto ev = events(); ev.onLoaded) ev.onLoaded();
}

void AdMobFake::Ad::FireFailedToLoad(const std::string& message) {
  if (auto ev = events(); ev.onFailedToLoad) ev.onFailedToLoad(message);
}

void AdMobFake::Ad::FireOpening() {
  if (auto ev = events(); ev.onOpening) ev.onOpening();
}

void AdMobFake::Ad::FireClosed() {
  if (auto ev = events(); ev.onClosed) ev.onClosed();
}

void AdMobFake::Ad::FireImpression() {
  if (auto ev = events(); ev.onImpression) ev.onImpression();
}

void AdMobFake::Ad::FireFailedToShow(const std::string& message) {
  if (auto ev = events(); ev.onFailedToShow) ev.onFailedToShow(message);
}

void AdMobFake::Ad::FirePaid(std::int64_t valueMicros, const std::string& currencyCode) {
  if (auto ev = events(); ev.onPaid) ev.onPaid(AdMobAdValue{valueMicros, currencyCode});
}

void AdMobFake::Ad::FireEarnedReward(double amount) {
  if (auto ev = events(); ev.onEarnedReward) ev.onEarnedReward(amount);
}

void AdMobFake::Initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  onInitComplete = std::move(onComplete);
}

void AdMobFake::SubscribeAppStateChanged(std::function<void(AdMobAppState)> handler) {
  appStateHandlers.push_back(std::move(handler));
}

std::shared_ptr<AdMobAd> AdMobFake::CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                     AdMobPosition position) {
  // The list shares ownership, so a test can still inspect an ad after the game has dropped its
  // handle.
  created.push_back(std::make_shared<Ad>(AdMobFormat::Banner, adUnitId, size, position));
  return created.back();
}

std::shared_ptr<AdMobAd> AdMobFake::CreateInterstitial(const std::string& adUnitId) {
  created.push_back(std::make_shared<Ad>(AdMobFormat::Interstitial, adUnitId, AdMobAdSize::Banner, AdMobPosition::Top));
  return created.back();
}

std::shared_ptr<AdMobAd> AdMobFake::CreateRewarded(const std::string& adUnitId) {
  created.push_back(std::make_shared<Ad>(AdMobFormat::Rewarded, adUnitId, AdMobAdSize::Banner, AdMobPosition::Top));
  return created.back();
}

void AdMobFake::LoadAppOpenAd(const std::string& adUnitId, AdMobOrientation orientation,
                              const AdMobAdRequest& request, AppOpenLoaded onLoaded) {
  appOpenLoads.push_back(AppOpenLoad{adUnitId, orientation, request, std::move(onLoaded)});
}

bool AdMobFake::CompleteInit() {
  if (!onInitComplete) return false;
  // Runs a copy, so a callback that calls Initialize again does not overwrite the function being
  // executed. The stored one stays, and another CompleteInit runs it again.
  auto fn = onInitComplete;
  fn();
  return true;
}

void AdMobFake::FireAppState(AdMobAppState state) {
  // A handler may subscribe another one, which could reallocate the vector during the loop. The
  // new handler first hears the next state.
  auto handlers = appStateHandlers;
  for (auto& h : handlers)
    if (h) h(state);
}

std::shared_ptr<AdMobFake::Ad> AdMobFake::CompleteAppOpenLoad(std::size_t index, const std::string& error) {
  if (index >= appOpenLoads.size() || !appOpenLoads[index].onLoaded) return nullptr;
  // Copied because the callback may start another load and so move the entries of appOpenLoads.
  // Entries are not removed, which keeps the indexes of later loads stable.
  auto onLoaded = appOpenLoads[index].onLoaded;
  std::shared_ptr<Ad> ad;
  if (error.empty()) {
    ad = std::make_shared<Ad>(AdMobFormat::AppOpen, appOpenLoads[index].adUnitId, AdMobAdSize::Banner,
                              AdMobPosition::Top);
    // Loaded and listed before the callback runs, so the game can show the ad from inside it and
    // Last already finds it.
    ad->loaded = true;
    created.push_back(ad);
  }
  onLoaded(ad, error);
  return ad;
}

std::vector<std::shared_ptr<AdMobFake::Ad>> AdMobFake::Ads(AdMobFormat format) const {
  std::vector<std::shared_ptr<Ad>> out;
  for (const auto& a : created)
    if (a->format() == format) out.push_back(a);
  return out;
}

std::vector<std::shared_ptr<AdMobFake::Ad>> AdMobFake::Banners(AdMobAdSize size) const {
  std::vector<std::shared_ptr<Ad>> out;
  for (const auto& a : created)
    if (a->format() == AdMobFormat::Banner && a->size() == size) out.push_back(a);
  return out;
}

std::shared_ptr<AdMobFake::Ad> AdMobFake::Last(AdMobFormat format) const {
  for (auto it = created.rbegin(); it != created.rend(); ++it)
    if ((*it)->format() == format) return *it;
  return nullptr;
}

}  // namespace hunt
