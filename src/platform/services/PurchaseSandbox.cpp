/*
 * Simulates a store: a purchase settles its outcome when it is made, waits on the worker for the
 * simulated latency, is recorded there, and has its answer posted to the main-thread queue. The
 * mutex guards only the one-shot outcome. Nothing is answered until the worker's time is ticked
 * forward.
 */
#include "platform/services/PurchaseSandbox.h"

#include <nlohmann/json.hpp>

#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/services/Recorder.h"

namespace hunt {

namespace {
constexpr double kDefaultLatency = 0.5;  // [s of simulated time]
}  // namespace

PurchaseSandbox::PurchaseSandbox(double latencySeconds)
    : latency_(latencySeconds >= 0 ? latencySeconds : 0), worker_(std::make_unique<SandboxWorker>()) {}

// A NaN setting fails the comparison too, so it becomes 0.5 here, whereas the other constructor
// turns it into 0.
PurchaseSandbox::PurchaseSandbox() : PurchaseSandbox([] {
    const double latency = Settings::GetDouble("purchases.latencySeconds", kDefaultLatency);
    if (latency >= 0) return latency;
    Log::Warning("Setting purchases.latencySeconds must be 0 or more; using {}", kDefaultLatency);
    return kDefaultLatency;
  }()) {}

PurchaseSandbox::~PurchaseSandbox() { worker_.reset(); }

void PurchaseSandbox::Purchase(const std::string& itemId, Done done) {
  PurchaseResult result;
  {
    std::lock_guard lock(mutex_);
    // Taken now rather than when the answer falls due: after SetNext(Failed), two purchases in a
    // row end failed, then completed, even while both are pending.
    result = std::exchange(next_, PurchaseResult::Completed);
  }
  Log::Info("Purchases: buying {}", itemId);
  worker_->Schedule(latency_, [itemId, result, done = std::move(done)] {
    Recorder::AnalyticsEvents().Record(
        {{"service", "Purchases"}, {"type", "purchase"}, {"itemId", itemId}, {"result", PurchaseResultName(result)}});
    MainThread::Post([itemId, result, done] {
      Log::Info("Purchases: {} {}", itemId, PurchaseResultName(result));
      if (done) done(result);
    });
  });
}

void PurchaseSandbox::SetNext(PurchaseResult result) {
  std::lock_guard lock(mutex_);
  next_ = result;
}

PurchaseResult PurchaseSandbox::next() const {
  std::lock_guard lock(mutex_);
  return next_;
}

void PurchaseSandbox::Tick(double seconds) { worker_->Tick(seconds); }

std::size_t PurchaseSandbox::pending() const { return worker_->pending(); }

}  // namespace hunt
