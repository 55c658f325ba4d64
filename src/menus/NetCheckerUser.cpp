/*
 * Keeps the game clock in step with the connection by two routes: a poll from Update and the
 * checker's status event. Both do nothing while the dispatcher's flag is off, and the poll needs
 * the remote switch as well. Each route sets InternetAccess and ends in Pause or Resume, which
 * share the pausedByUs_ mark and so bear being called again and again with the same state.
 */
#include "menus/NetCheckerUser.h"

#include "ads/RemoteValues.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/net/InternetChecker.h"

namespace hunt {
namespace {

// The dispatcher's internet flag: the remote switch as copied when the configuration arrived.
bool InternetFlag() { return RemoteValues::Instance && RemoteValues::Instance->CheckInternet; }

// The remote configuration's own switch.
bool RemoteSwitch() {
  return RemoteValues::Instance && RemoteValues::Instance->LoadRemoteValues.Other_Varibles.Check_Device_Internet;
}

}  // namespace

NetCheckerUser* NetCheckerUser::Instance = nullptr;

void NetCheckerUser::Start() {
  if (!Instance) Instance = this;
  else GameObject::Destroy(Instance);
  *subscription_ = InternetChecker::Current().SubscribeStatusChanged([self = Ref<NetCheckerUser>(this)](NetStatus s) {
    // The handler holds a Ref instead of a bare `this` and resolves it on each call, so a status
    // that arrives when the watchdog can no longer be resolved is dropped.
    if (NetCheckerUser* user = self.get()) user->OnNetStatusChanged(s);
  });
  // The check starts after the subscription, so a status change it causes finds the handler in
  // place.
  CheckNow();
}

void NetCheckerUser::Update() {
  if (RemoteSwitch()) CheckAutoNetStatus();
}

void NetCheckerUser::CheckNow() { InternetChecker::Current().StartChecking(); }

void NetCheckerUser::CheckAutoNetStatus() {
  // Both sources must agree: a device that reports a network still counts as offline until the
  // checker says Connected, and a Connected status does not help once the device reports no
  // reachability.
  const bool present = InternetChecker::Current().status() == NetStatus::Connected &&
                       Application::internetReachability() != NetworkReachability::NotReachable;
  if (!InternetFlag()) return;
  InternetAccess = present;
  if (GameObject* panel = NoInternet.get()) panel->SetActive(!present);
  if (present) Resume();
  else Pause();
}

void NetCheckerUser::OnNetStatusChanged(NetStatus newStatus) {
  // The event updates the flag and the clock only; showing or hiding the panel is left to
  // CheckAutoNetStatus.
  if (!InternetFlag()) return;
  switch (newStatus) {
    case NetStatus::Connected:
      InternetAccess = true;
      Resume();
      break;
    // A check still pending counts as offline here, just as the poll treats it.
    case NetStatus::PendingCheck:
    case NetStatus::NoDnsConnection:
    case NetStatus::WalledGarden:
      InternetAccess = false;
      Pause();
      break;
  }
}

void NetCheckerUser::Pause() {
  // A clock someone else already stopped stays theirs to restart.
  if (Time::timeScale() == 0) return;
  // The mark is set only when this call stops the clock. On later offline frames the scale is
  // already 0, so Pause returns early and the mark keeps its value.
  Time::SetTimeScale(0);
  *pausedByUs_ = true;
}

void NetCheckerUser::Resume() {
  // Without the mark a connected frame must not touch the clock. For example, after our pause
  // someone sets 0.3: Resume clears the mark and leaves 0.3, and later calls stop at this line.
  if (!*pausedByUs_) return;
  *pausedByUs_ = false;
  // Someone who changed the clock since (to a slow motion, say) keeps their value.
  if (Time::timeScale() == 0) Time::SetTimeScale(1);
}

void NetCheckerUser::OnDestroy() {
  // Id 0 means nothing was subscribed. The engine or its checker may already be gone during
  // shutdown, so both are looked up before unsubscribing.
  if (*subscription_ != 0 && Engine::HasCurrent())
    if (InternetChecker* checker = Engine::Current().Find<InternetChecker>()) checker->UnsubscribeStatusChanged(*subscription_);
  *subscription_ = 0;
  if (Instance == this) Instance = nullptr;
}

void NetCheckerUser::RemapRefs(const CloneMap& map) { NoInternet.Remap(map); }

HUNT_REFLECT(NetCheckerUser) {
  r.Instance(&NetCheckerUser::Instance)
      .Field("NoInternet", &NetCheckerUser::NoInternet)
      .Field("InternetAccess", &NetCheckerUser::InternetAccess)
      .Op("CheckNow", &NetCheckerUser::CheckNow)
      .Op("CheckAutoNetStatus", &NetCheckerUser::CheckAutoNetStatus)
      .Op("OnNetStatusChanged", &NetCheckerUser::OnNetStatusChanged);
}

}  // namespace hunt
