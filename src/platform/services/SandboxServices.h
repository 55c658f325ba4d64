#pragma once
// The outside-service clients of one run of the app: installs them into Services at start, ticks their
// simulated clock once per frame, and removes them at the end of the run, when the analytics sandboxes
// write what is still buffered to <data-dir>/analytics/<service>.jsonl.
//
// Which clients: the setting "services.mode".
//   "sandbox" (default)  the embedded sandbox client of every service: remote configuration, GameAnalytics,
//                        AppMetrica, Firebase, AppsFlyer, Adjust, AdMob, MAX, purchases;
//   "none"               no client at all: every slot of Services stays empty (the game logs each missing
//                        service once and goes on without it).
// Main loop only.
#include <memory>
#include <string>
#include <string_view>

namespace hunt {

class AdMobSandbox;
class AdNetworkSandbox;
class Engine;
class MaxSandbox;
class PurchaseSandbox;
class RemoteConfigSandbox;

class SandboxServices {
 public:
  // True for a known "services.mode": "sandbox" or "none".
  static bool IsKnownMode(std::string_view mode);
  // Checks the setting "services.mode" [false with one sentence in `error` (when given) for an unknown mode].
  static bool CheckSettings(std::string* error = nullptr);

  // Installs the clients the settings name, replacing whatever Services held, and starts the recorders
  // (ad calls, analytics events) empty. Call after Application::SetPersistentDataPath: the analytics logs and
  // the configuration cache go into that folder. An unknown mode is logged as an error and installs nothing.
  SandboxServices();
  // Empties every slot of Services: the ad networks first (their late callbacks may still report revenue),
  // then the analytics services (each flushes its log file), then the remote configuration.
  ~SandboxServices();
  SandboxServices(const SandboxServices&) = delete;
  SandboxServices& operator=(const SandboxServices&) = delete;

  // Ticks every registered sandbox once per frame of `engine`, at the end of the frame (its render point,
  // after every LateUpdate), by the frame's unscaled time; what the sandboxes deliver then is posted to the
  // main-thread queue, which the next frame runs first [a subsystem of `engine`: it ends with the engine].
  static void TickEveryFrame(Engine& engine);

  // "sandbox" or "none" (also "none" after an unknown mode).
  const std::string& mode() const { return mode_; }
  // The sandboxes' controls [null in mode "none"].
  AdMobSandbox* admob() const { return admob_.get(); }
  MaxSandbox* max() const { return max_.get(); }
  RemoteConfigSandbox* remoteConfig() const { return remoteConfig_.get(); }
  PurchaseSandbox* purchases() const { return purchases_.get(); }
  // The ad-network sandbox called `name`: "AdMob" or "MAX", any letter case [null when none].
  AdNetworkSandbox* network(std::string_view name) const;

  // The app leaves (false) or returns to (true) the foreground; the sandboxes that watch the app state
  // (AdMob's app-state event) hear it at the next tick [false, nothing sent, when the app already is so].
  bool SetForeground(bool foreground);
  // True from the start until the app goes to the background.
  bool foreground() const { return foreground_; }

 private:
  std::string mode_ = "none";
  bool foreground_ = true;
  std::shared_ptr<AdMobSandbox> admob_;
  std::shared_ptr<MaxSandbox> max_;
  std::shared_ptr<RemoteConfigSandbox> remoteConfig_;
  std::shared_ptr<PurchaseSandbox> purchases_;
};

}  // namespace hunt
