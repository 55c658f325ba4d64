/*
 * Plays an ad network inside the process: game calls are recorded, and their events are queued on
 * a worker instead of running inside the call. The sandbox and its ads share one Core, whose mutex
 * guards the chosen load outcomes, the app-state handlers and one on-screen slot per format. A
 * load fixes its outcome at once and reports it after the latency; Show then puts a full-screen ad
 * in its slot. Complete, Close and Paid act on whatever ad holds the slot and return false when it
 * is empty.
 */
#include "platform/services/AdMobSandbox.h"

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/app/Settings.h"
#include "platform/services/Recorder.h"
#include "platform/services/SandboxWorker.h"

namespace hunt {
namespace {

// In seconds; handed to Settings as the fallback when the constructor gets a negative latency.
constexpr double kDefaultLatency = 0.5;
constexpr double kRewardAmount = 10;
constexpr std::string_view kTestPublisher = "ca-app-pub-3940256099942544/";
constexpr const char* kInvalidId = "Invalid ad unit id.";
constexpr const char* kNoFill = "No fill.";
constexpr const char* kNetworkError = "Network error.";
constexpr const char* kNotReady = "Ad is not ready.";

bool IsFullScreen(SandboxAdFormat f) {
  return f == SandboxAdFormat::Interstitial || f == SandboxAdFormat::Rewarded || f == SandboxAdFormat::AppOpen;
}

// Only the medium rectangle has a kind of its own. The other banner sizes share Banner, and with
// it one fill setting and one on-screen slot.
SandboxAdFormat SandboxFormatOf(AdMobFormat format, AdMobAdSize size) {
  switch (format) {
    case AdMobFormat::Banner:
      return size == AdMobAdSize::MediumRectangle ? SandboxAdFormat::Square : SandboxAdFormat::Banner;
    case AdMobFormat::Interstitial: return SandboxAdFormat::Interstitial;
    case AdMobFormat::Rewarded: return SandboxAdFormat::Rewarded;
    case AdMobFormat::AppOpen: return SandboxAdFormat::AppOpen;
  }
  return SandboxAdFormat::Banner;
}

}  // namespace

class SandboxAdMobAd;

// Ads refer back to this by weak_ptr while onScreen holds ads by shared_ptr, so the two form no
// ownership cycle. Once the sandbox is gone, calls on a leftover ad do nothing beyond marking it
// destroyed.
struct AdMobSandbox::Core {
  explicit Core(double latencySeconds) : latency(latencySeconds) {}

  // The error text a load of `id` ends with now ("" when it fills).
  std::string LoadOutcome(SandboxAdFormat format, const std::string& id) {
    // Ids with this prefix fill whatever SetNextLoads chose, NoFill and Fail included.
    if (id.starts_with(kTestPublisher)) return "";
    SandboxFill fill = SandboxFill::Auto;
    {
      std::lock_guard lock(mutex);
      // The setting is read, not used up: it holds for each load of the format until SetNextLoads
      // changes it.
      if (auto it = fills.find(format); it != fills.end()) fill = it->second;
    }
    switch (fill) {
      // Only Auto looks at the shape of the id; Fill accepts a malformed one.
      case SandboxFill::Auto: return IsWellFormedAdUnitId(id) ? "" : kInvalidId;
      case SandboxFill::Fill: return "";
      case SandboxFill::NoFill: return kNoFill;
      case SandboxFill::Fail: return kNetworkError;
    }
    return "";
  }

  // Defined below SandboxAdMobAd, whose methods it calls. A non-null `banner` adds position and
  // size to the entry.
  void Record(std::string_view op, SandboxAdFormat format, const std::string& id, const SandboxAdMobAd* banner);

  const double latency;
  mutable std::mutex mutex;
  std::map<SandboxAdFormat, SandboxFill> fills;
  AdMobRequestConfiguration configuration;
  bool pause = false;
  std::vector<std::function<void(AdMobAppState)>> appStateHandlers;
  // The ad of each format on screen (banner views while shown, full-screen ads from Show to close).
  std::map<SandboxAdFormat, std::shared_ptr<SandboxAdMobAd>> onScreen;
  SandboxWorker worker;  // last: stopped and joined first, while everything its tasks use is alive
};

// An ad object of the sandbox. Its calls come from the main loop; its events from the worker.
class SandboxAdMobAd : public AdMobAd, public std::enable_shared_from_this<SandboxAdMobAd> {
 public:
  // Create through make_shared: LoadAd, Show and Deliver call shared_from_this, which throws when
  // no shared_ptr owns the object.
  SandboxAdMobAd(std::weak_ptr<AdMobSandbox::Core> core, AdMobFormat format, std::string id,
                 AdMobAdSize size = AdMobAdSize::Banner, AdMobPosition position = AdMobPosition::Top)
      : AdMobAd(format, std::move(id), size, position), core_(std::move(core)), kind_(SandboxFormatOf(format, size)) {}

  SandboxAdFormat kind() const { return kind_; }
  // For app-open ads, which LoadAd ignores; LoadAppOpenAd calls this from the worker just before
  // handing the ad over.
  void MarkLoaded() { loaded_ = true; }
  bool destroyed() const { return destroyed_; }

  void LoadAd(const AdMobAdRequest&) override {
    auto core = core_.lock();
    if (!core || destroyed_ || format() == AdMobFormat::AppOpen) return;
    core->Record("load", kind_, adUnitId(), format() == AdMobFormat::Banner ? this : nullptr);
    // Decided now, not when the latency ends, so a SetNextLoads in between affects only later
    // loads.
    std::string error = core->LoadOutcome(kind_, adUnitId());
    auto self = shared_from_this();
    if (format() == AdMobFormat::Banner) {
      // A banner view appears as it is created, like the real SDK's.
      std::lock_guard lock(core->mutex);
      // Takes the slot from any earlier banner of the same kind, and does so even if the load is
      // going to fail.
      core->onScreen[kind_] = self;
    }
    // Capturing `self` keeps the ad alive until the task has run, even if the game drops its
    // handle.
    core->worker.Schedule(core->latency, [self, error] {
      // Destroy may have been called during the latency, so the flag is checked here and not only
      // when the load starts.
      if (self->destroyed_) return;
      AdMobAdEvents ev = self->events();
      if (error.empty()) {
        // Set before the handler runs, so that onLoaded can call Show at once. A failed load
        // leaves the flag as it was.
        self->loaded_ = true;
        if (ev.onLoaded) ev.onLoaded();
      } else if (ev.onFailedToLoad) {
        ev.onFailedToLoad(error);
      }
    });
  }

  bool IsLoaded() const override { return loaded_ && !destroyed_; }

  void Show() override {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    core->Record("show", kind_, adUnitId(), nullptr);
    auto self = shared_from_this();
    if (format() == AdMobFormat::Banner) {
      std::lock_guard lock(core->mutex);
      core->onScreen[kind_] = self;
      return;
    }
    // A second Show without a new load ends here too, since the first one cleared the flag. The
    // failure is queued like other events, not raised inside Show.
    if (!loaded_) {
      Deliver(*core, [](const AdMobAdEvents& ev) {
        if (ev.onFailedToShow) ev.onFailedToShow(kNotReady);
      });
      return;
    }
    loaded_ = false;  // a full-screen ad is shown once
    {
      std::lock_guard lock(core->mutex);
      core->onScreen[kind_] = self;
    }
    Deliver(*core, [](const AdMobAdEvents& ev) {
      if (ev.onOpening) ev.onOpening();
    });
    Deliver(*core, [](const AdMobAdEvents& ev) {
      if (ev.onImpression) ev.onImpression();
    });
  }

  void Hide() override {
    auto core = core_.lock();
    if (!core || destroyed_ || format() != AdMobFormat::Banner) return;
    core->Record("hide", kind_, adUnitId(), nullptr);
    // Only the slot is cleared; loaded_ stays set, and a later Show puts the banner back.
    LeaveScreen(*core);
  }

  void Destroy() override {
    auto core = core_.lock();
    // The exchange lets just the first call go on, so a repeated Destroy records nothing. It comes
    // before the `core` check so that the ad is marked even when the sandbox is gone.
    if (destroyed_.exchange(true)) return;
    if (!core) return;
    core->Record("destroy", kind_, adUnitId(), nullptr);
    LeaveScreen(*core);
  }

  // Queues `fire` with this ad's handlers at the next tick, unless the ad is destroyed by then.
  template <class Fire>
  void Deliver(AdMobSandbox::Core& core, Fire fire) {
    auto self = shared_from_this();
    core.worker.Schedule(0, [self, fire] {
      // Handlers are copied at delivery, so ones set after the event was queued are used, and they
      // run without the ad's lock held.
      if (!self->destroyed_) fire(self->events());
    });
  }

  void LeaveScreen(AdMobSandbox::Core& core) {
    std::lock_guard lock(core.mutex);
    // The slot may have passed to another ad. If banner A is loaded and then banner B of the same
    // kind, hiding A must leave B on screen.
    if (auto it = core.onScreen.find(kind_); it != core.onScreen.end() && it->second.get() == this)
      core.onScreen.erase(it);
  }

 private:
  std::weak_ptr<AdMobSandbox::Core> core_;
  SandboxAdFormat kind_;
  // Both flags are atomic because the main loop and the worker use them without a lock.
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
};

void AdMobSandbox::Core::Record(std::string_view op, SandboxAdFormat format, const std::string& id,
                                const SandboxAdMobAd* banner) {
  nlohmann::json entry{{"network", "AdMob"}, {"op", op}, {"format", SandboxAdFormatName(format)}, {"adUnitId", id}};
  if (banner) {
    entry["position"] = AdMobPositionName(banner->position());
    entry["size"] = AdMobAdSizeName(banner->size());
  }
  Recorder::AdCalls().Record(std::move(entry));
}

// Zero is a valid latency and is kept; only a negative value asks for the setting.
AdMobSandbox::AdMobSandbox(double latencySeconds)
    : core_(std::make_shared<Core>(latencySeconds >= 0 ? latencySeconds
                                                       : Settings::GetDouble("ads.sandbox.latencySeconds",
                                                                             kDefaultLatency))) {}

AdMobSandbox::~AdMobSandbox() = default;

void AdMobSandbox::SetiOSAppPauseOnBackground(bool pause) {
  std::lock_guard lock(core_->mutex);
  core_->pause = pause;
}

void AdMobSandbox::SetRequestConfiguration(const AdMobRequestConfiguration& configuration) {
  std::lock_guard lock(core_->mutex);
  core_->configuration = configuration;
}

void AdMobSandbox::Initialize(std::function<void()> onComplete) {
  Recorder::AdCalls().Record({{"network", "AdMob"}, {"op", "init"}});
  // An empty callback still leaves the "init" record but queues nothing.
  if (onComplete) core_->worker.Schedule(core_->latency, std::move(onComplete));
}

void AdMobSandbox::SubscribeAppStateChanged(std::function<void(AdMobAppState)> handler) {
  // Dropping empty handlers here lets SetAppState call each one unchecked.
  if (!handler) return;
  std::lock_guard lock(core_->mutex);
  core_->appStateHandlers.push_back(std::move(handler));
}

std::shared_ptr<AdMobAd> AdMobSandbox::CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                        AdMobPosition position) {
  return std::make_shared<SandboxAdMobAd>(core_, AdMobFormat::Banner, adUnitId, size, position);
}

std::shared_ptr<AdMobAd> AdMobSandbox::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<SandboxAdMobAd>(core_, AdMobFormat::Interstitial, adUnitId);
}

std::shared_ptr<AdMobAd> AdMobSandbox::CreateRewarded(const std::string& adUnitId) {
  return std::make_shared<SandboxAdMobAd>(core_, AdMobFormat::Rewarded, adUnitId);
}

void AdMobSandbox::LoadAppOpenAd(const std::string& adUnitId, AdMobOrientation, const AdMobAdRequest&,
                                 AppOpenLoaded onLoaded) {
  core_->Record("load", SandboxAdFormat::AppOpen, adUnitId, nullptr);
  std::string error = core_->LoadOutcome(SandboxAdFormat::AppOpen, adUnitId);
  std::shared_ptr<SandboxAdMobAd> ad;
  // On an error `ad` stays null, and the callback receives null with the message. Otherwise the ad
  // exists from now on but counts as loaded only when the task runs.
  if (error.empty()) ad = std::make_shared<SandboxAdMobAd>(core_, AdMobFormat::AppOpen, adUnitId);
  core_->worker.Schedule(core_->latency, [ad, error, onLoaded = std::move(onLoaded)] {
    if (ad) ad->MarkLoaded();
    if (onLoaded) onLoaded(ad, error);
  });
}

void AdMobSandbox::SetNextLoads(SandboxAdFormat format, SandboxFill fill) {
  std::lock_guard lock(core_->mutex);
  core_->fills[format] = fill;
}

namespace {

// Looks up the ad in the format's slot and, with `leave`, empties the slot under the same lock, so
// two callers cannot both take one ad. The returned shared_ptr keeps the ad alive after that.
std::shared_ptr<SandboxAdMobAd> TakeOnScreen(AdMobSandbox::Core& core, SandboxAdFormat format, bool leave) {
  std::lock_guard lock(core.mutex);
  auto it = core.onScreen.find(format);
  if (it == core.onScreen.end()) return nullptr;
  auto ad = it->second;
  if (leave) core.onScreen.erase(it);
  return ad;
}

}  // namespace

bool AdMobSandbox::IsOnScreen(SandboxAdFormat format) const { return TakeOnScreen(*core_, format, false) != nullptr; }

// Ends a full-screen ad as watched to the end: the reward for rewarded ads, then the paid event,
// then closed, queued in that order. The slot is emptied first, so a second call returns false
// until another ad is shown. Banner kinds are refused.
bool AdMobSandbox::Complete(SandboxAdFormat format) {
  if (!IsFullScreen(format)) return false;
  auto ad = TakeOnScreen(*core_, format, true);
  if (!ad) return false;
  if (format == SandboxAdFormat::Rewarded)
    ad->Deliver(*core_, [](const AdMobAdEvents& ev) {
      if (ev.onEarnedReward) ev.onEarnedReward(kRewardAmount);
    });
  AdMobAdValue value{PaidMicros(format), "USD"};
  ad->Deliver(*core_, [value](const AdMobAdEvents& ev) {
    if (ev.onPaid) ev.onPaid(value);
  });
  ad->Deliver(*core_, [](const AdMobAdEvents& ev) {
    if (ev.onClosed) ev.onClosed();
  });
  return true;
}

// Ends a full-screen ad early: only closed is sent, so a rewarded ad closed this way earns nothing
// and reports no revenue.
bool AdMobSandbox::Close(SandboxAdFormat format) {
  if (!IsFullScreen(format)) return false;
  auto ad = TakeOnScreen(*core_, format, true);
  if (!ad) return false;
  ad->Deliver(*core_, [](const AdMobAdEvents& ev) {
    if (ev.onClosed) ev.onClosed();
  });
  return true;
}

// Works for banners as well and leaves the ad in its slot, so it can be repeated for the same ad.
bool AdMobSandbox::Paid(SandboxAdFormat format) {
  auto ad = TakeOnScreen(*core_, format, false);
  if (!ad) return false;
  AdMobAdValue value{PaidMicros(format), "USD"};
  ad->Deliver(*core_, [value](const AdMobAdEvents& ev) {
    if (ev.onPaid) ev.onPaid(value);
  });
  return true;
}

void AdMobSandbox::SetAppState(AdMobAppState state) {
  std::vector<std::function<void(AdMobAppState)>> handlers;
  {
    std::lock_guard lock(core_->mutex);
    // Copied so that handlers run without the mutex; one that subscribes another would otherwise
    // deadlock. Handlers added later miss this change.
    handlers = core_->appStateHandlers;
  }
  core_->worker.Schedule(0, [handlers = std::move(handlers), state] {
    for (const auto& h : handlers) h(state);
  });
}

AdMobRequestConfiguration AdMobSandbox::requestConfiguration() const {
  std::lock_guard lock(core_->mutex);
  return core_->configuration;
}

bool AdMobSandbox::pauseOnBackground() const {
  std::lock_guard lock(core_->mutex);
  return core_->pause;
}

bool AdMobSandbox::IsWellFormedAdUnitId(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  // The length is 11 + 16 + 1 + 10 = 38. Checking it first keeps the indexing below in range:
  // digits at 11 to 26, the slash at 27, digits at 28 to 37.
  if (id.size() != prefix.size() + 16 + 1 + 10 || !id.starts_with(prefix)) return false;
  auto digits = [&](std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return true;
  };
  return digits(prefix.size(), 16) && id[prefix.size() + 16] == '/' && digits(prefix.size() + 17, 10);
}

std::int64_t AdMobSandbox::PaidMicros(SandboxAdFormat format) {
  switch (format) {
    case SandboxAdFormat::Banner: return 1500;
    case SandboxAdFormat::Square: return 2500;
    case SandboxAdFormat::Interstitial: return 12000;
    case SandboxAdFormat::Rewarded: return 18000;
    case SandboxAdFormat::AppOpen: return 8000;
  }
  return 0;
}

}  // namespace hunt
