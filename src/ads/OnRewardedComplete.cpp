#include "ads/OnRewardedComplete.h"

#include <functional>

#include "hunt/GameManger.h"
#include "menus/LevelSelectionNew.h"
#include "menus/Menu_Manager.h"
#include "menus/Upgradation.h"
#include "menus/_GameOver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

OnRewardedComplete* OnRewardedComplete::instance = nullptr;

namespace {

// The rewards in the order they are granted: the flag, the screen that offers it (its live instance,
// or null), and the grant on that screen.
struct Route {
  OnRewardedComplete::Offer offer;
  std::function<Component*()> screen;  // empty: nothing grants this flag
  std::function<void(Component&)> grant;
};

template <class S>
std::function<Component*()> Live(S*& instance) {
  return [&instance]() -> Component* { return instance; };
}
template <class S>
std::function<void(Component&)> Call(void (S::*reward)()) {
  return [reward](Component& screen) { (static_cast<S&>(screen).*reward)(); };
}

const std::array<Route, 13>& Routes() {
  static const std::array<Route, 13> routes = {{
      {{keys::kAdsRewardIndex, 1}, Live(_GameOver::instance), Call(&_GameOver::GiveTripleReward)},
      {{keys::kAdsRewardIndex, 2}, Live(_GameOver::instance), Call(&_GameOver::GiveGunReward)},
      {{keys::kModeVideoWatched, 1}, {}, {}},
      {{keys::kDoubleVideoWatched, 1}, Live(_GameOver::instance), Call(&_GameOver::DoubleRewardAfter)},
      {{keys::kSkipLevelVideoWatched, 1}, Live(_GameOver::instance), Call(&_GameOver::SkipLevelAfter)},
      {{keys::kLevelVideoWatched, 1}, Live(LevelSelectionNew::instance), Call(&LevelSelectionNew::SkipLevelAfter)},
      {{keys::kUpgradeVideo, 1}, Live(Upgradation::instance), Call(&Upgradation::AfterVideoWatch)},
      {{keys::kGunVideo, 1}, Live(Menu_Manager::instance), Call(&Menu_Manager::VideoGunUnlockAfter)},
      {{keys::kTryLevelVideoWatched, 1}, Live(LevelSelectionNew::instance), Call(&LevelSelectionNew::TryLevelAfter)},
      {{keys::kGunUnlockedVideoWatched, 1}, Live(_GameOver::instance), Call(&_GameOver::BackFromVideoRewardGun)},
      {{keys::kTryGunVid, 1}, Live(GameManger::instance), Call(&GameManger::TryGunCallBack)},
      {{keys::kFreeCashVid, 1}, Live(GameManger::instance), Call(&GameManger::FreeCoinCallBack)},
      {{keys::kTryGunGO, 1}, Live(_GameOver::instance), Call(&_GameOver::TryGunBtnCallBackGO)},
  }};
  return routes;
}

bool Pending(const OnRewardedComplete::Offer& offer) { return PlayerPrefs::GetInt(offer.key) == offer.pending; }

}  // namespace

void OnRewardedComplete::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  // Flags already up when the app starts were left by screens of an earlier run: they have no owner.
  for (std::size_t i = 0; i < kOffers; ++i) seen_[i] = Pending(Routes()[i].offer);
}

void OnRewardedComplete::Update() {
  if (instance == this) Watch();
}

void OnRewardedComplete::Watch() {
  for (std::size_t i = 0; i < kOffers; ++i) {
    const Route& route = Routes()[i];
    const bool pending = Pending(route.offer);
    if (pending && !seen_[i]) owner_[i] = route.screen ? route.screen() : nullptr;
    if (!pending) owner_[i] = nullptr;
    seen_[i] = pending;
  }
}

void OnRewardedComplete::GiveReward() {
  Watch();  // a flag set this frame belongs to the screen that is live now
  for (std::size_t i = 0; i < kOffers; ++i) {
    const Route& route = Routes()[i];
    if (!Pending(route.offer)) continue;
    Component* offeredBy = owner_[i].get();
    owner_[i] = nullptr;
    seen_[i] = false;
    // "AdsRewardIndex" is cleared once, at the end; every other flag before its grant.
    if (route.offer.key != keys::kAdsRewardIndex) PlayerPrefs::SetInt(route.offer.key, 0);
    Component* screen = route.screen ? route.screen() : nullptr;
    if (screen && screen == offeredBy) route.grant(*screen);
  }
  PlayerPrefs::SetInt(keys::kAdsRewardIndex, 0);
  Watch();
}

void OnRewardedComplete::OnDestroy() {
  if (instance == this) instance = nullptr;
}

HUNT_REFLECT(OnRewardedComplete) {
  r.Instance(&OnRewardedComplete::instance).Op("GiveReward", &OnRewardedComplete::GiveReward);
}

}  // namespace hunt
