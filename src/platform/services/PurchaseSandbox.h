#pragma once
// The embedded purchase service. Every purchase answers after "purchases.latencySeconds" of simulated
// time (default 0.5 s), inside the tick that reaches it, on the sandbox's worker; the answer is posted to
// the main-thread queue, so `done` runs at the start of the next frame. Purchases complete unless told
// otherwise: SetNext decides how the next one ends (the driver's `iap next`), once.
//
// Each purchase is recorded, when it ends, with the analytics events (Recorder::AnalyticsEvents):
// {"service":"Purchases","type":"purchase","itemId":..,"result":"completed"|"failed"|"cancelled"}.
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/PurchaseClient.h"
#include "platform/services/SandboxWorker.h"

namespace hunt {

class PurchaseSandbox : public PurchaseClient {
 public:
  // [latencySeconds: s of simulated time, >= 0; negative or NaN taken as 0]
  explicit PurchaseSandbox(double latencySeconds);
  PurchaseSandbox();  // from the setting "purchases.latencySeconds"
  // Purchases not answered yet are dropped.
  ~PurchaseSandbox() override;

  void Purchase(const std::string& itemId, Done done) override;

  // How the next purchase made ends; the ones after it complete again. Safe from any thread.
  void SetNext(PurchaseResult result);
  // How the next purchase will end [Completed unless SetNext said otherwise].
  PurchaseResult next() const;
  // Advances this sandbox's simulated time alone [s, Limit: >= 0]; answers every purchase due by then.
  // (TickSandboxes does this for every sandbox.)
  void Tick(double seconds);
  // Purchases made and not answered yet.
  std::size_t pending() const;

 private:
  double latency_ = 0;
  mutable std::mutex mutex_;
  PurchaseResult next_ = PurchaseResult::Completed;
  std::unique_ptr<SandboxWorker> worker_;
};

}  // namespace hunt
