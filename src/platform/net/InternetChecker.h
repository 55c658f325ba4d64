#pragma once
// The internet reachability checker: what the game knows of its connection (NetStatus) and the event
// that says it changed, plus the device's reachability (Application::internetReachability) set with it.
//
// Which checker: the setting "net.mode".
//   "sandbox" (default)  scripted: nothing is probed; the status is Connected until someone (the driver's
//                        `net`, a test) sets another with SetScripted;
//   "real"               probing: a worker thread GETs "net.probeUrl" (InternetProbe) when a check starts
//                        and then every "net.intervalSeconds" of unscaled engine time, each probe bounded
//                        by "net.timeoutSeconds"; the status is PendingCheck until the first verdict.
// Either way the status-changed event is delivered on the main loop, through the main-thread queue, once
// per change of status (a verdict equal to the status it already has fires nothing).
//
// One per engine (a subsystem: `InternetChecker::Current()`); it ends with its engine, and that never
// waits on a probe still under way. Main thread only, except what the worker posts.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Subsystem.h"
#include "platform/net/InternetProbe.h"
#include "platform/net/NetStatus.h"

namespace hunt {

class InternetChecker final : public Subsystem {
 public:
  using StatusHandler = std::function<void(NetStatus)>;

  // The running engine's checker, made (in the mode the settings name) on first use.
  static InternetChecker& Current();

  // Reads "net.mode" and, for "real", the probe settings; an unknown mode is logged and taken as "sandbox".
  InternetChecker();
  ~InternetChecker() override;

  // True for "sandbox" and "real".
  static bool IsKnownMode(std::string_view mode);
  // True in mode "real".
  bool probing() const { return probing_; }
  NetStatus status() const { return status_; }
  // The probe as the settings gave it [mode "real"; in "sandbox" what it would probe].
  const ProbeSettings& probeSettings() const { return probe_; }

  // Calls `handler` on the main loop with the new status after each change [returns an id for Unsubscribe].
  int SubscribeStatusChanged(StatusHandler handler);
  void UnsubscribeStatusChanged(int id);

  // Starts checking and keeps checking after a success; a probe already under way is interrupted (its
  // verdict is dropped) and a new one starts at once. Scripted: nothing to probe, the status stays.
  void StartChecking();
  bool checking() const { return checking_; }

  // Scripted status: sets the status and the device's reachability now; a change of status fires the event
  // at the next frame start [false, nothing changed, in mode "real" where the probes decide].
  bool SetScripted(NetStatus status, NetworkReachability reachability);

  // Counts unscaled time towards the next probe [once a frame, after every LateUpdate].
  void Render() override;

  struct Shared;  // what the worker thread and the main loop share (InternetChecker.cpp)

 private:
  void RequestProbe();
  // On the main loop: a verdict of probe generation `generation` arrived.
  void Apply(int generation, const ProbeVerdict& verdict);
  void ChangeStatus(NetStatus status, bool postEvent);
  void Fire(NetStatus status);
  void StopWorker();

  bool probing_ = false;
  ProbeSettings probe_;
  double intervalSeconds_ = 10;
  NetStatus status_ = NetStatus::Connected;
  bool checking_ = false;
  bool inFlight_ = false;
  double sinceVerdict_ = 0;
  int nextHandlerId_ = 1;
  std::vector<std::pair<int, StatusHandler>> handlers_;
  // The main loop's half, reached by posted tasks only while this checker lives.
  std::shared_ptr<InternetChecker*> self_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace hunt
