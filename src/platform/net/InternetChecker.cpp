#include "platform/net/InternetChecker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/app/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

namespace hunt {
namespace {

constexpr const char* kDefaultMode = "sandbox";
constexpr const char* kDefaultProbeUrl = "http://connectivitycheck.gstatic.com/generate_204";
constexpr double kDefaultInterval = 10;
constexpr double kDefaultTimeout = 3;
// How long the checker's end waits for the worker to leave before it lets it finish alone [ms].
constexpr int kJoinWaitMs = 100;

double PositiveSetting(const char* path, double fallback) {
  const double v = Settings::GetDouble(path, fallback);
  if (v > 0 && v < 1e6) return v;
  Log::Warning("Setting {} = {} is not a positive number of seconds; using {}", path, v, fallback);
  return fallback;
}

bool IsWebAddress(const std::string& url) {
  const auto starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

NetworkReachability ReachabilityOf(NetStatus status) {
  // A portal still means a network under the device; only no answer at all means none.
  return status == NetStatus::NoDnsConnection ? NetworkReachability::NotReachable
                                              : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

// The worker's side: requests in, verdicts out (posted to the main loop). The worker holds its own
// reference, so a worker still in a probe when the checker ends finishes alone and touches nothing else.
struct InternetChecker::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool requested = false;
  bool exited = false;
  std::atomic<int> generation{0};
  ProbeSettings settings;
  InternetProbe probe;
  std::thread worker;

  void Loop(std::weak_ptr<InternetChecker*> owner) {
    for (;;) {
      int generationNow = 0;
      ProbeSettings s;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stop || requested; });
        if (stop) break;
        requested = false;
        generationNow = generation.load();
        s = settings;
      }
      ProbeVerdict verdict = probe.Run(s, [&] { return generation.load() != generationNow; });
      if (verdict.cancelled) continue;
      MainThread::Post([owner, generationNow, verdict] {
        if (auto self = owner.lock()) (*self)->Apply(generationNow, verdict);
      });
    }
    std::lock_guard lock(mutex);
    exited = true;
    wake.notify_all();
  }
};

InternetChecker& InternetChecker::Current() { return Engine::Current().Use<InternetChecker>(); }

bool InternetChecker::IsKnownMode(std::string_view mode) { return mode == "sandbox" || mode == "real"; }

InternetChecker::InternetChecker() : self_(std::make_shared<InternetChecker*>(this)) {
  const std::string mode = Settings::GetString("net.mode", kDefaultMode);
  if (!IsKnownMode(mode))
    Log::Error("Setting net.mode must be \"sandbox\" or \"real\", not \"{}\"; the internet checker is scripted", mode);
  probe_.url = Settings::GetString("net.probeUrl", kDefaultProbeUrl);
  probe_.expectedStatus = Settings::GetInt("net.expectedStatus", 204);
  probe_.expectedBody = Settings::GetString("net.expectedBody", "");
  probe_.timeoutSeconds = PositiveSetting("net.timeoutSeconds", kDefaultTimeout);
  intervalSeconds_ = PositiveSetting("net.intervalSeconds", kDefaultInterval);
  probing_ = mode == "real";
  if (!probing_) return;
  if (!IsWebAddress(probe_.url)) {
    Log::Error("Setting net.probeUrl must be an http:// or https:// address; the internet checker is scripted");
    probing_ = false;
    return;
  }
  status_ = NetStatus::PendingCheck;
}

InternetChecker::~InternetChecker() { StopWorker(); }

void InternetChecker::StopWorker() {
  if (!shared_) return;
  std::shared_ptr<Shared> shared = std::move(shared_);
  std::unique_lock lock(shared->mutex);
  shared->stop = true;
  ++shared->generation;  // a probe under way stops at its next look
  shared->wake.notify_all();
  lock.unlock();
  shared->probe.Wake();
  lock.lock();
  // Quitting never waits on the network: a worker still inside the resolver is left to finish alone.
  const bool left = shared->wake.wait_for(lock, std::chrono::milliseconds(kJoinWaitMs), [&] { return shared->exited; });
  lock.unlock();
  if (left) shared->worker.join();
  else shared->worker.detach();
}

int InternetChecker::SubscribeStatusChanged(StatusHandler handler) {
  if (!handler) return 0;
  const int id = nextHandlerId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void InternetChecker::UnsubscribeStatusChanged(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void InternetChecker::StartChecking() {
  checking_ = true;
  if (probing_) RequestProbe();
}

void InternetChecker::RequestProbe() {
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    shared_->settings = probe_;
    shared_->worker = std::thread([shared = shared_, owner = std::weak_ptr<InternetChecker*>(self_)] {
      shared->Loop(owner);
    });
  }
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->generation;  // the probe under way, if any, is dropped
    shared_->requested = true;
    shared_->wake.notify_all();
  }
  shared_->probe.Wake();
  inFlight_ = true;
  sinceVerdict_ = 0;
}

void InternetChecker::Render() {
  if (!probing_ || !checking_ || inFlight_) return;
  sinceVerdict_ += Time::unscaledDeltaTime();
  if (sinceVerdict_ >= intervalSeconds_) RequestProbe();
}

void InternetChecker::Apply(int generation, const ProbeVerdict& verdict) {
  if (!shared_ || generation != shared_->generation.load()) return;  // a verdict of an interrupted probe
  inFlight_ = false;
  sinceVerdict_ = 0;
  Application::SetInternetReachability(ReachabilityOf(verdict.status));
  if (verdict.status == status_) return;
  Log::Info("Internet check: {} ({})", NetStatusName(verdict.status), verdict.detail);
  // Already on the main loop, in a task the worker posted.
  ChangeStatus(verdict.status, false);
}

bool InternetChecker::SetScripted(NetStatus status, NetworkReachability reachability) {
  if (probing_) return false;
  Application::SetInternetReachability(reachability);
  if (status != status_) ChangeStatus(status, true);
  return true;
}

void InternetChecker::ChangeStatus(NetStatus status, bool postEvent) {
  status_ = status;
  if (!postEvent) {
    Fire(status);
    return;
  }
  MainThread::Post([owner = std::weak_ptr<InternetChecker*>(self_), status] {
    if (auto self = owner.lock()) (*self)->Fire(status);
  });
}

void InternetChecker::Fire(NetStatus status) {
  // A copy: a handler may subscribe or unsubscribe (its object destroyed) while the event runs.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : handlers) {
    const bool stillSubscribed =
        std::any_of(handlers_.begin(), handlers_.end(), [id = id](const auto& h) { return h.first == id; });
    if (stillSubscribed) handler(status);
  }
}

}  // namespace hunt
