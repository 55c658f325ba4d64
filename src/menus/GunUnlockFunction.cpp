/*
 * Keeps a single live gun offer and stores its outcome in PlayerPrefs, as a watched-video mark or
 * as per-gun flags. Awake settles which object is the live one, and the button handlers write
 * straight to the store.
 */
#include "menus/GunUnlockFunction.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

GunUnlockFunction* GunUnlockFunction::instance = nullptr;

namespace {
constexpr int kFirstLockedGun = 2;  // gun number 1 is owned from the start
constexpr int kLastGun = 10;
}  // namespace

void GunUnlockFunction::Awake() {
  if (instance && instance != this) {
    Log::Info("GunUnlockFunction: an offer is already live; this one removes itself");
    // Return follows at once, so the duplicate does not take over instance; its OnDestroy then
    // finds another object registered and leaves it alone.
    GameObject::Destroy(this);
    return;
  }
  instance = this;
}

void GunUnlockFunction::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GunUnlockFunction::WatchVideoToUnlock() {
  // Offline, the press does nothing and the watched mark keeps its earlier value.
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  PlayerPrefs::SetInt(keys::kGunUnlockedVideoWatched, 1);
}

void GunUnlockFunction::NoThanksGunUnlock() { GetGun(0); }

void GunUnlockFunction::BackFromVideoReward() { GetGun(0); }

void GunUnlockFunction::GetGun(int GunNum) {
  PlayerPrefs::SetInt(keys::GunObj(GunNum), 1);
  for (int n = kFirstLockedGun; n <= kLastGun; ++n) PlayerPrefs::SetInt(keys::GunObj(n), 1);
}

HUNT_REFLECT(GunUnlockFunction) {
  r.Instance(&GunUnlockFunction::instance)
      .Op("WatchVideoToUnlock", &GunUnlockFunction::WatchVideoToUnlock)
      .Op("NoThanksGunUnlock", &GunUnlockFunction::NoThanksGunUnlock)
      .Op("BackFromVideoReward", &GunUnlockFunction::BackFromVideoReward)
      .Op("GetGun", &GunUnlockFunction::GetGun);
}

}  // namespace hunt
