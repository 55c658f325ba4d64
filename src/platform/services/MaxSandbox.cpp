/*
 * Simulates the MAX SDK: calls update a table of ad units under a mutex, and answers are queued on
 * a worker that runs the game's handlers. Load and start-up answers come after the configured
 * latency, show results and endings with no added delay. A full-screen ad goes from loaded to
 * ready to on screen, and Complete or Close then takes it off, so a new load must come before the
 * next show. Handlers are looked up when an answer runs, not when it is queued, and are called
 * with the mutex released.
 */
#include "platform/services/MaxSandbox.h"

#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/app/Settings.h"
#include "platform/services/Recorder.h"
#include "platform/services/SandboxWorker.h"

namespace hunt {
namespace {

constexpr double kDefaultLatency = 0.5;

// MREC is the one format whose name differs here: the sandbox calls it Square. MaxFormatOf is the
// reverse.
SandboxAdFormat SandboxFormatOf(MaxAdFormat format) {
  switch (format) {
    case MaxAdFormat::Banner: return SandboxAdFormat::Banner;
    case MaxAdFormat::MRec: return SandboxAdFormat::Square;
    case MaxAdFormat::Interstitial: return SandboxAdFormat::Interstitial;
    case MaxAdFormat::Rewarded: return SandboxAdFormat::Rewarded;
  }
  return SandboxAdFormat::Banner;
}

// App-open ads have no MAX counterpart, so IsOnScreen, Complete, Close and Paid answer false for
// them.
std::optional<MaxAdFormat> MaxFormatOf(SandboxAdFormat format) {
  switch (format) {
    case SandboxAdFormat::Banner: return MaxAdFormat::Banner;
    case SandboxAdFormat::Square: return MaxAdFormat::MRec;
    case SandboxAdFormat::Interstitial: return MaxAdFormat::Interstitial;
    case SandboxAdFormat::Rewarded: return MaxAdFormat::Rewarded;
    case SandboxAdFormat::AppOpen: return std::nullopt;
  }
  return std::nullopt;
}

const char* FormatLabel(MaxAdFormat format) {
  switch (format) {
    case MaxAdFormat::Banner: return "BANNER";
    case MaxAdFormat::MRec: return "MREC";
    case MaxAdFormat::Interstitial: return "INTER";
    case MaxAdFormat::Rewarded: return "REWARDED";
  }
  return "";
}

const char* ServingNetwork(MaxAdFormat format) { return format == MaxAdFormat::Rewarded ? "AdMob" : "AppLovin"; }

MaxAdInfo InfoFor(MaxAdFormat format, const std::string& adUnitId) {
  return MaxAdInfo{adUnitId, ServingNetwork(format), FormatLabel(format), MaxSandbox::Revenue(format)};
}

// A code without a case gets an empty name but still a message, "Unspecified error".
MaxErrorInfo ErrorFor(int code) {
  MaxErrorInfo e;
  e.code = code;
  e.codeName = std::string(MaxSandbox::ErrorCodeName(code));
  switch (code) {
    case MaxSandbox::kNoFill: e.message = "No fill"; break;
    case MaxSandbox::kNetworkError: e.message = "Network error"; break;
    case MaxSandbox::kInvalidAdUnitId: e.message = "Invalid ad unit id"; break;
    case MaxSandbox::kFullscreenAdNotReady: e.message = "Ad is not ready"; break;
    default: e.message = "Unspecified error"; break;
  }
  return e;
}

}  // namespace

// The state shared by the calling threads and the worker's tasks. Tasks hold a plain pointer to
// it, so it must outlive them.
struct MaxSandbox::Core {
  struct Unit {
    MaxAdViewPosition position = MaxAdViewPosition::TopLeft;
    bool ready = false;  // full-screen: loaded and not yet shown
    bool shown = false;  // ad views: visible; full-screen: on screen
    std::map<std::string, std::string> extras;
  };
  using Key = std::pair<MaxAdFormat, std::string>;

  explicit Core(double latencySeconds) : latency(latencySeconds) {}

  // Writes the sandbox's name for the format, not the label that ad infos carry. The position key
  // appears only when a position is given.
  void Record(std::string_view op, MaxAdFormat format, const std::string& id,
              std::optional<MaxAdViewPosition> position = std::nullopt) {
    nlohmann::json entry{
        {"network", "MAX"}, {"op", op}, {"format", SandboxAdFormatName(SandboxFormatOf(format))}, {"adUnitId", id}};
    if (position) entry["position"] = MaxAdViewPositionName(*position);
    Recorder::AdCalls().Record(std::move(entry));
  }

  // Returns a copy so that the lock is gone before a handler runs. A handler may then call
  // SetEvents, load or show without locking this non-recursive mutex twice.
  MaxAdEvents EventsOf(MaxAdFormat format) {
    std::lock_guard lock(mutex);
    auto it = events.find(format);
    return it == events.end() ? MaxAdEvents{} : it->second;
  }

  // The error code a load of `id` ends with now (0 when it fills).
  int LoadOutcome(MaxAdFormat format, const std::string& id) {
    // Auto holds for a format that SetNextLoads never touched.
    SandboxFill fill = SandboxFill::Auto;
    {
      std::lock_guard lock(mutex);
      if (auto it = fills.find(SandboxFormatOf(format)); it != fills.end()) fill = it->second;
    }
    switch (fill) {
      // Only Auto looks at the id: "0123456789abcdef" fills, "banner_1" ends with
      // kInvalidAdUnitId. A forced Fill succeeds even for a malformed id.
      case SandboxFill::Auto: return IsWellFormedAdUnitId(id) ? 0 : kInvalidAdUnitId;
      case SandboxFill::Fill: return 0;
      case SandboxFill::NoFill: return kNoFill;
      case SandboxFill::Fail: return kNetworkError;
    }
    return 0;
  }

  // Starts a load of `id`; its result comes after the latency. Full-screen ads become ready on success.
  void Load(MaxAdFormat format, const std::string& id) {
    // The outcome is settled at the request, so a SetNextLoads made during the latency affects
    // later loads but not this one.
    int code = LoadOutcome(format, id);
    worker.Schedule(latency, [this, format, id, code] {
      if (code == 0) {
        {
          // The inner block ends the lock before the handler is called.
          std::lock_guard lock(mutex);
          // Set before onLoaded runs, so a handler that tests readiness or shows the ad at once
          // finds it ready. Ad views never use this flag.
          if (format == MaxAdFormat::Interstitial || format == MaxAdFormat::Rewarded) units[{format, id}].ready = true;
        }
        if (auto ev = EventsOf(format); ev.onLoaded) ev.onLoaded(id, InfoFor(format, id));
      } else if (auto ev = EventsOf(format); ev.onLoadFailed) {
        ev.onLoadFailed(id, ErrorFor(code));
      }
    });
  }

  // Queues `fire` with the format's handlers at the next tick.
  template <class Fire>
  void Deliver(MaxAdFormat format, Fire fire) {
    // Goes through the worker even with no delay. The task outlives the calling method, so `fire`
    // must own what it uses; the callers capture id and info by value.
    worker.Schedule(0, [this, format, fire] { fire(EventsOf(format)); });
  }

  bool IsReady(MaxAdFormat format, const std::string& id) {
    std::lock_guard lock(mutex);
    // Uses find, so asking about an unknown unit answers false without adding it.
    auto it = units.find({format, id});
    return it != units.end() && it->second.ready;
  }

  void ShowFullScreen(MaxAdFormat format, const std::string& id) {
    Record("show", format, id);
    bool ready = false;
    {
      std::lock_guard lock(mutex);
      Unit& u = units[{format, id}];
      ready = u.ready;
      if (ready) {
        // Cleared under the same lock that read it, so two shows from different threads cannot
        // both use up one load.
        u.ready = false;
        u.shown = true;
        onScreen[format] = id;
      }
    }
    MaxAdInfo info = InfoFor(format, id);
    // A show without a ready ad leaves the screen state alone and is answered through
    // onDisplayFailed, not by an error to the caller.
    if (!ready) {
      Deliver(format, [id, info](const MaxAdEvents& ev) {
        if (ev.onDisplayFailed) ev.onDisplayFailed(id, ErrorFor(kFullscreenAdNotReady), info);
      });
      return;
    }
    Deliver(format, [id, info](const MaxAdEvents& ev) {
      if (ev.onDisplayed) ev.onDisplayed(id, info);
    });
  }

  void SetView(MaxAdFormat format, const std::string& id, bool shown) {
    Record(shown ? "show" : "hide", format, id);
    std::lock_guard lock(mutex);
    units[{format, id}].shown = shown;
    // One view per format is tracked, the last shown. Show A, then B, then hide A: the ids differ,
    // so B stays on screen; hiding B clears the entry.
    if (shown) onScreen[format] = id;
    else if (auto it = onScreen.find(format); it != onScreen.end() && it->second == id) onScreen.erase(it);
  }

  void Move(MaxAdFormat format, const std::string& id, MaxAdViewPosition position) {
    Record("move", format, id, position);
    std::lock_guard lock(mutex);
    units[{format, id}].position = position;
  }

  // The ad unit of `format` on screen, or nothing; `leave` takes it off screen.
  std::optional<std::string> OnScreen(MaxAdFormat format, bool leave) {
    std::lock_guard lock(mutex);
    auto it = onScreen.find(format);
    if (it == onScreen.end()) return std::nullopt;
    // Copied because the erase below destroys the string that `it` points to.
    std::string id = it->second;
    if (leave) {
      units[{format, id}].shown = false;
      onScreen.erase(it);
    }
    return id;
  }

  const double latency;
  // Guards the flag and the maps below. The latency is const and is read without it.
  mutable std::mutex mutex;
  bool sdkKeySet = false;
  std::map<MaxAdFormat, MaxAdEvents> events;
  std::map<SandboxAdFormat, SandboxFill> fills;
  // Keyed by format and id, so one id used under two formats has two independent units.
  std::map<Key, Unit> units;
  std::map<MaxAdFormat, std::string> onScreen;
  SandboxWorker worker;  // last: stopped and joined first, while everything its tasks use is alive
};

// A negative latency means "take the setting", with 0.5 s if it is not set. Zero is a real value:
// -1 reads the setting, 0 adds no delay.
MaxSandbox::MaxSandbox(double latencySeconds)
    : core_(std::make_shared<Core>(latencySeconds >= 0 ? latencySeconds
                                                       : Settings::GetDouble("ads.sandbox.latencySeconds",
                                                                             kDefaultLatency))) {}

MaxSandbox::~MaxSandbox() = default;

void MaxSandbox::SetSdkKey(const std::string& sdkKey) {
  std::lock_guard lock(core_->mutex);
  // Keeps only whether a key was given, never the key. An empty key turns the flag off again.
  core_->sdkKeySet = !sdkKey.empty();
}

void MaxSandbox::InitializeSdk(std::function<void()> onInitialized) {
  Recorder::AdCalls().Record({{"network", "MAX"}, {"op", "init"}});
  // Each call with a callback queues its own, so a second InitializeSdk leads to a second answer.
  // An empty callback is recorded but not queued.
  if (onInitialized) core_->worker.Schedule(core_->latency, std::move(onInitialized));
}

void MaxSandbox::SetEvents(MaxAdFormat format, MaxAdEvents events) {
  std::lock_guard lock(core_->mutex);
  // Also takes effect for answers already queued, since they read the handlers only when they run.
  core_->events[format] = std::move(events);
}

// Creating a banner is recorded as "load" because it starts one. The position is stored before the
// load is queued, so it is in place when onLoaded runs. Visibility is not touched: an id created
// again stays shown or hidden as it was.
void MaxSandbox::CreateBanner(const std::string& adUnitId, MaxAdViewPosition position) {
  core_->Record("load", MaxAdFormat::Banner, adUnitId, position);
  {
    std::lock_guard lock(core_->mutex);
    core_->units[{MaxAdFormat::Banner, adUnitId}].position = position;
  }
  core_->Load(MaxAdFormat::Banner, adUnitId);
}

void MaxSandbox::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) {
  std::lock_guard lock(core_->mutex);
  // Kept for BannerExtraParameter to read back; unlike moves and shows it leaves no entry in the
  // recorder.
  core_->units[{MaxAdFormat::Banner, adUnitId}].extras[key] = value;
}

void MaxSandbox::UpdateBannerPosition(const std::string& adUnitId, MaxAdViewPosition position) {
  core_->Move(MaxAdFormat::Banner, adUnitId, position);
}

void MaxSandbox::ShowBanner(const std::string& adUnitId) { core_->SetView(MaxAdFormat::Banner, adUnitId, true); }

void MaxSandbox::HideBanner(const std::string& adUnitId) { core_->SetView(MaxAdFormat::Banner, adUnitId, false); }

void MaxSandbox::CreateMRec(const std::string& adUnitId, MaxAdViewPosition position) {
  core_->Record("load", MaxAdFormat::MRec, adUnitId, position);
  {
    std::lock_guard lock(core_->mutex);
    core_->units[{MaxAdFormat::MRec, adUnitId}].position = position;
  }
  core_->Load(MaxAdFormat::MRec, adUnitId);
}

void MaxSandbox::UpdateMRecPosition(const std::string& adUnitId, MaxAdViewPosition position) {
  core_->Move(MaxAdFormat::MRec, adUnitId, position);
}

void MaxSandbox::ShowMRec(const std::string& adUnitId) { core_->SetView(MaxAdFormat::MRec, adUnitId, true); }

void MaxSandbox::HideMRec(const std::string& adUnitId) { core_->SetView(MaxAdFormat::MRec, adUnitId, false); }

void MaxSandbox::LoadInterstitial(const std::string& adUnitId) {
  // Recorded here and not inside Load, since the ad views record their loads with a position and
  // full-screen ads have none.
  core_->Record("load", MaxAdFormat::Interstitial, adUnitId);
  core_->Load(MaxAdFormat::Interstitial, adUnitId);
}

bool MaxSandbox::IsInterstitialReady(const std::string& adUnitId) {
  return core_->IsReady(MaxAdFormat::Interstitial, adUnitId);
}

void MaxSandbox::ShowInterstitial(const std::string& adUnitId) {
  core_->ShowFullScreen(MaxAdFormat::Interstitial, adUnitId);
}

void MaxSandbox::LoadRewardedAd(const std::string& adUnitId) {
  core_->Record("load", MaxAdFormat::Rewarded, adUnitId);
  core_->Load(MaxAdFormat::Rewarded, adUnitId);
}

bool MaxSandbox::IsRewardedAdReady(const std::string& adUnitId) {
  return core_->IsReady(MaxAdFormat::Rewarded, adUnitId);
}

void MaxSandbox::ShowRewardedAd(const std::string& adUnitId) { core_->ShowFullScreen(MaxAdFormat::Rewarded, adUnitId); }

void MaxSandbox::SetNextLoads(SandboxAdFormat format, SandboxFill fill) {
  std::lock_guard lock(core_->mutex);
  // Stays in force for all later loads of the format until set again; a load does not use it up.
  core_->fills[format] = fill;
}

bool MaxSandbox::IsOnScreen(SandboxAdFormat format) const {
  auto max = MaxFormatOf(format);
  // Passing false only looks, leaving the ad on screen.
  return max && core_->OnScreen(*max, false).has_value();
}

// Plays a full-screen ad to its end. False for the other formats and when no such ad is on screen,
// and then nothing is queued.
bool MaxSandbox::Complete(SandboxAdFormat format) {
  auto max = MaxFormatOf(format);
  if (!max || (*max != MaxAdFormat::Interstitial && *max != MaxAdFormat::Rewarded)) return false;
  // Takes the ad off screen before anything is queued, so a second Complete or Close finds nothing
  // and cannot grant the reward twice.
  auto id = core_->OnScreen(*max, true);
  if (!id) return false;
  MaxAdInfo info = InfoFor(*max, *id);
  // The events are queued in the order reward, revenue, hidden, so a game that moves on at
  // onHidden has its reward by then. Interstitials skip the reward.
  if (*max == MaxAdFormat::Rewarded)
    core_->Deliver(*max, [id = *id, info](const MaxAdEvents& ev) {
      if (ev.onReceivedReward) ev.onReceivedReward(id, MaxReward{"coins", 10}, info);
    });
  core_->Deliver(*max, [id = *id, info](const MaxAdEvents& ev) {
    if (ev.onRevenuePaid) ev.onRevenuePaid(id, info);
  });
  core_->Deliver(*max, [id = *id, info](const MaxAdEvents& ev) {
    if (ev.onHidden) ev.onHidden(id, info);
  });
  return true;
}

// Ends a full-screen ad early: it sends onHidden alone, with neither reward nor revenue.
bool MaxSandbox::Close(SandboxAdFormat format) {
  auto max = MaxFormatOf(format);
  if (!max || (*max != MaxAdFormat::Interstitial && *max != MaxAdFormat::Rewarded)) return false;
  auto id = core_->OnScreen(*max, true);
  if (!id) return false;
  core_->Deliver(*max, [id = *id, info = InfoFor(*max, *id)](const MaxAdEvents& ev) {
    if (ev.onHidden) ev.onHidden(id, info);
  });
  return true;
}

bool MaxSandbox::Paid(SandboxAdFormat format) {
  auto max = MaxFormatOf(format);
  if (!max) return false;
  // The ad stays on screen, so each call reports the revenue once more: two calls for a shown
  // banner report 0.0015 twice. Unlike Complete, this also works for banners and MRECs.
  auto id = core_->OnScreen(*max, false);
  if (!id) return false;
  core_->Deliver(*max, [id = *id, info = InfoFor(*max, *id)](const MaxAdEvents& ev) {
    if (ev.onRevenuePaid) ev.onRevenuePaid(id, info);
  });
  return true;
}

bool MaxSandbox::sdkKeySet() const {
  std::lock_guard lock(core_->mutex);
  return core_->sdkKeySet;
}

std::string MaxSandbox::BannerExtraParameter(const std::string& adUnitId, const std::string& key) const {
  std::lock_guard lock(core_->mutex);
  // An unknown banner, an unknown key and a stored empty value all read as "". Using find keeps
  // the query from adding a unit.
  auto it = core_->units.find({MaxAdFormat::Banner, adUnitId});
  if (it == core_->units.end()) return "";
  auto e = it->second.extras.find(key);
  return e == it->second.extras.end() ? "" : e->second;
}

bool MaxSandbox::IsWellFormedAdUnitId(std::string_view id) {
  if (id.size() != 16) return false;
  // Upper and lower case digits both pass; sixteen characters with one 'g' fail. The cast is
  // needed because isxdigit is undefined for negative char values.
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string_view MaxSandbox::ErrorCodeName(int code) {
  switch (code) {
    case kNoFill: return "NO_FILL";
    case kNetworkError: return "NETWORK_ERROR";
    case kInvalidAdUnitId: return "INVALID_AD_UNIT_ID";
    case kFullscreenAdNotReady: return "FULLSCREEN_AD_NOT_READY";
  }
  return "";
}

// The amount in USD for one impression, fixed per format so that results can be predicted: a
// completed rewarded ad reports 0.0185.
double MaxSandbox::Revenue(MaxAdFormat format) {
  switch (format) {
    case MaxAdFormat::Banner: return 0.0015;
    case MaxAdFormat::MRec: return 0.0025;
    case MaxAdFormat::Interstitial: return 0.0125;
    case MaxAdFormat::Rewarded: return 0.0185;
  }
  return 0;
}

}  // namespace hunt
