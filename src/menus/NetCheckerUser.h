#pragma once
// The internet watchdog: while the remote configuration demands a connection (its switch
// Check_Device_Internet, and the dispatcher's copy RemoteValues::CheckInternet), an offline device pauses
// the game (time scale 0) behind the no-internet panel, and the game resumes by itself when the
// connection comes back.
//
// It pauses the game clock, which other screens pause and slow too (the pause menu, the offers, an
// animal's attack, the bullet camera): it only ever sets the clock back to 1 from a pause it made itself,
// so a connected frame never cancels someone else's pause or slow motion.
//
// Registration: the first watchdog to start becomes `Instance`; a later one destroys the registered one
// and does not take its place (Instance is cleared when that one dies).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/navigation/FreshOnCopy.h"
#include "platform/net/NetStatus.h"

namespace hunt {

class NetCheckerUser : public Component {
  HUNT_COMPONENT(NetCheckerUser)

 public:
  static NetCheckerUser* Instance;

  // Starts the connection checker: it keeps checking after a success, and a check under way starts over.
  void CheckNow();
  // The connection as the checker and the device see it now; with the dispatcher's flag on: the panel,
  // InternetAccess and the pause follow it.
  void CheckAutoNetStatus();
  // The checker's status changed (with the dispatcher's flag on: connected resumes, anything else pauses).
  void OnNetStatusChanged(NetStatus newStatus);

  Ref<GameObject> NoInternet;  // the no-internet panel
  bool InternetAccess = false;  // last known state

  void Start() override;   // Instance, the checker's event, CheckNow
  void Update() override;  // CheckAutoNetStatus while the remote switch is on
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  void Pause();
  void Resume();

  FreshOnCopy<int> subscription_;  // the checker's handler id [0: none]
  FreshOnCopy<bool> pausedByUs_;   // the clock stands at 0 because this watchdog stopped it
};

}  // namespace hunt
