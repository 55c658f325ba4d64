/*
 * Fetches a configuration from a file or web address and falls back to the last good answer kept
 * on disk. Fetch starts the read on its own thread in real time and schedules the completion on
 * the sandbox worker in simulated time. The worker waits for the read, chooses between new answer,
 * cache and nothing, and posts the outcome to the main loop, which alone changes the state that
 * GetJson and origin read. Each fetch has its own Read, guarded by a mutex, and posted completions
 * hold the client's state weakly, so they do nothing once the client is gone.
 */
#include "platform/services/RemoteConfigSandbox.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/JsonReader.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/net/WebTransfer.h"

namespace hunt {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// State of one fetch, shared by the main thread, the read thread and the worker. The members above
// the mutex that describe the request are set before the read thread starts and stay unchanged, so
// they are read without locking.
struct RemoteConfigSandbox::Read {
  SourceKind kind = SourceKind::Location;
  std::string source;
  double timeoutSeconds = 5;
  std::int64_t maxBytes = RemoteConfigSandboxOptions::kDefaultMaxAnswerBytes;
  std::string cachePath;
  // Atomic because the destructor sets it while the read thread may be inside a transfer.
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  Clock::time_point deadline;
  std::thread thread;

  // Guards the members below once the read thread runs.
  std::mutex mutex;
  std::condition_variable finishedCv;
  bool finished = false;
  bool ok = false;
  std::string text;   // the answer, when ok
  std::string error;  // why not, otherwise
};

// Touched on the main thread only, hence no mutex. The client owns it; a posted completion holds a
// weak pointer and locks it just for the delivery.
struct RemoteConfigSandbox::Shared {
  std::map<int, FetchCompletedHandler> handlers;
  int nextId = 1;
  Json configuration = Json::object();
  ConfigOrigin origin = ConfigOrigin::Default;
};

namespace {

// A log line gathered on the worker and written later on the main loop, just before the handlers
// run.
struct Message {
  LogLevel level;
  std::string text;
};

bool IsWebAddress(std::string_view s) {
  auto starts = [&](std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined
    // behaviour.
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string TimedOut(double seconds) { return fmt::format("no answer within {} s", seconds); }

// One GET of a small answer through the game's web client: http and https only (redirects included),
// the whole of it within the timeout (connecting, the body, and a low-speed limit of the web client's
// settings), its body capped at `maxBytes`; `stop` ends it at once.
bool HttpGet(const std::string& address, double timeoutSeconds, std::int64_t maxBytes,
             std::shared_ptr<std::atomic<bool>> stop, std::string& body, std::string& error) {
  WebLimits limits = WebLimits::FromSettings(false);
  limits.timeoutSeconds = timeoutSeconds;
  // The partial limits may only shrink: with a 5 s timeout, a 10 s connect limit becomes 5 s and a
  // 3 s one stays.
  limits.connectTimeoutSeconds = std::min(limits.connectTimeoutSeconds, timeoutSeconds);
  limits.lowSpeedSeconds = std::min(limits.lowSpeedSeconds, timeoutSeconds);
  limits.maxBytes = maxBytes;
  WebResponse r = WebTransfer::Run(address, "", limits, std::move(stop));
  if (r.timedOut) {
    error = TimedOut(timeoutSeconds);
    return false;
  }
  if (!r.ok) {
    error = r.error;
    return false;
  }
  // A transfer can succeed and still deliver an error page, so any status but 200 counts as a
  // failed fetch and its body is dropped.
  if (r.status != 200) {
    error = fmt::format("answered HTTP {}", r.status);
    return false;
  }
  body = std::move(r.body);
  return true;
}

// The text as a configuration (a JSON object), or an error.
bool ParseConfiguration(const std::string& text, Json& out, std::string& error) {
  std::string problem;
  std::optional<Json> parsed = json::Parse(text, &problem);
  if (!parsed) {
    error = "the answer is " + problem;
    return false;
  }
  Json j = std::move(*parsed);
  if (!j.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  // Assigned only on success; after a failure the caller's value is untouched.
  out = std::move(j);
  return true;
}

}  // namespace

RemoteConfigSandboxOptions RemoteConfigSandboxOptions::FromSettings() {
  RemoteConfigSandboxOptions o;
  o.source = Settings::GetString("remoteConfig.source", "data/remote_config.json");
  // A relative path is resolved against the parent of the data folder, not the working directory:
  // with the data folder /game/data, the default becomes /game/data/remote_config.json.
  if (!IsWebAddress(o.source) && fs::path(o.source).is_relative())
    o.source = (fs::path(Settings::DataFolder()).parent_path() / o.source).lexically_normal().string();
  o.timeoutSeconds = Settings::GetDouble("remoteConfig.timeoutSeconds", o.timeoutSeconds);
  o.latencySeconds = Settings::GetDouble("remoteConfig.latencySeconds", o.latencySeconds);
  o.maxAnswerBytes = Settings::GetInt("remoteConfig.maxAnswerBytes", static_cast<int>(o.maxAnswerBytes));
  o.cacheFolder = Application::persistentDataPath();
  const RemoteConfigSandboxOptions s = o.Sanitized();
  // Each replaced value is reported by comparing before and after. NaN differs from everything, so
  // a NaN setting is reported as well.
  if (s.timeoutSeconds != o.timeoutSeconds)
    Log::Warning("Setting remoteConfig.timeoutSeconds {} is outside {} .. {} s; using {}", o.timeoutSeconds, kMinTimeout,
                 kMaxTimeout, s.timeoutSeconds);
  if (s.latencySeconds != o.latencySeconds)
    Log::Warning("Setting remoteConfig.latencySeconds {} must be 0 or more; using {}", o.latencySeconds, s.latencySeconds);
  if (s.maxAnswerBytes != o.maxAnswerBytes)
    Log::Warning("Setting remoteConfig.maxAnswerBytes {} must be 1 or more; using {}", o.maxAnswerBytes, s.maxAnswerBytes);
  return s;
}

RemoteConfigSandboxOptions RemoteConfigSandboxOptions::Sanitized() const {
  const RemoteConfigSandboxOptions d;
  RemoteConfigSandboxOptions s = *this;
  // NaN is tested first because clamp would let it through. An infinite timeout is clamped to the
  // maximum, but an infinite or negative latency goes back to the default.
  s.timeoutSeconds = std::isnan(timeoutSeconds) ? d.timeoutSeconds : std::clamp(timeoutSeconds, kMinTimeout, kMaxTimeout);
  s.latencySeconds = latencySeconds >= 0 && std::isfinite(latencySeconds) ? latencySeconds : d.latencySeconds;
  s.maxAnswerBytes = maxAnswerBytes >= 1 ? maxAnswerBytes : d.maxAnswerBytes;
  return s;
}

RemoteConfigSandbox::RemoteConfigSandbox(RemoteConfigSandboxOptions options)
    : options_(options.Sanitized()), shared_(std::make_shared<Shared>()) {}

RemoteConfigSandbox::RemoteConfigSandbox() : RemoteConfigSandbox(RemoteConfigSandboxOptions::FromSettings()) {}

RemoteConfigSandbox::~RemoteConfigSandbox() {
  worker_.reset();  // completions not yet due are dropped; one being delivered finishes first
  for (auto& read : reads_) read->stop->store(true);  // quitting never waits on the network
  for (auto& read : reads_)
    if (read->thread.joinable()) read->thread.join();
}

std::string RemoteConfigSandbox::cachePath() const {
  if (options_.cacheFolder.empty()) return {};
  return (fs::path(options_.cacheFolder) / "remote_config_cache.json").string();
}

void RemoteConfigSandbox::SetSource(std::string fileOrAddress) {
  kind_ = SourceKind::Location;
  options_.source = std::move(fileOrAddress);
}
void RemoteConfigSandbox::SetNone() { kind_ = SourceKind::None; }
void RemoteConfigSandbox::SetUnreachable() { kind_ = SourceKind::Unreachable; }

void RemoteConfigSandbox::Fetch(const UserAttributes&, const AppAttributes&) {
  // Reads of earlier fetches that are over can be let go.
  std::erase_if(reads_, [](const std::shared_ptr<Read>& r) {
    std::lock_guard lock(r->mutex);
    if (!r->finished) return false;
    // The thread sets `finished` as its last work under this mutex, so once the flag is seen the
    // join waits only for the thread to exit.
    if (r->thread.joinable()) r->thread.join();
    return true;
  });

  auto read = std::make_shared<Read>();
  read->kind = kind_;
  // Copied into the read, so a later change of source affects the next fetch and not this one.
  read->source = kind_ == SourceKind::None ? "the service (no configuration)" : options_.source;
  read->timeoutSeconds = options_.timeoutSeconds;
  read->maxBytes = options_.maxAnswerBytes;
  read->cachePath = cachePath();
  // The deadline runs in real time from the call, while the latency below runs in simulated time.
  read->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options_.timeoutSeconds));
  switch (kind_) {
    case SourceKind::None:
      // No lock is needed, as no other thread knows this read yet. The empty object counts as a
      // successful answer, so it also replaces the cache.
      read->finished = read->ok = true;
      read->text = "{}";
      break;
    case SourceKind::Unreachable:
      read->finished = true;
      read->error = "the service is unreachable";
      break;
    case SourceKind::Location:
      // The read starts now, in real time, so that the completion at its simulated time rarely waits.
      read->thread = std::thread([r = read.get()] {
        std::string text, error;
        bool ok = IsWebAddress(r->source) ? HttpGet(r->source, r->timeoutSeconds, r->maxBytes, r->stop, text, error)
                                          : ReadFileText(r->source, text, error, r->maxBytes);
        std::lock_guard lock(r->mutex);
        r->ok = ok;
        r->text = std::move(text);
        r->error = std::move(error);
        r->finished = true;
        r->finishedCv.notify_all();
      });
      break;
  }
  // Keeps the Read alive for its thread, which holds a bare pointer; an entry may leave the list
  // only after its thread is joined.
  reads_.push_back(read);

  if (!worker_) worker_ = std::make_unique<SandboxWorker>();
  // Runs on the worker at the fetch's simulated time: settles the outcome and posts it to the main loop.
  worker_->Schedule(options_.latencySeconds, [read, weak = std::weak_ptr<Shared>(shared_)] {
    bool ok;
    std::string text, error;
    {
      std::unique_lock lock(read->mutex);
      // Waits only for what is left of the timeout: with 5 s, a completion reached 2 s after the
      // fetch waits up to 3 s more. Past the deadline it returns at once, yet a finished read
      // still counts.
      read->finishedCv.wait_until(lock, read->deadline, [&] { return read->finished; });
      if (read->finished) {
        ok = read->ok;
        text = read->text;
        error = read->error;
      } else {
        ok = false;
        error = TimedOut(read->timeoutSeconds);
      }
    }
    std::vector<Message> messages;
    Json configuration = Json::object();
    ConfigOrigin origin = ConfigOrigin::Default;
    // An answer that arrives but does not parse takes the same fallback as a failed read, with the
    // parse problem as the error.
    if (ok && ParseConfiguration(text, configuration, error)) {
      origin = ConfigOrigin::NewDownload;
      std::string cacheError;
      // Saved only after parsing, so a broken answer cannot overwrite the last good one. A failed
      // save is just a warning; the new configuration is still delivered.
      if (!read->cachePath.empty() && !WriteFileText(read->cachePath, json::Text(configuration), cacheError))
        messages.push_back({LogLevel::Warning, "Remote configuration cache not saved: " + cacheError});
    } else {
      messages.push_back(
          {LogLevel::Warning, "Remote configuration fetch from " + read->source + " failed: " + error});
      std::string cached, cacheError;
      if (!read->cachePath.empty() && fs::exists(read->cachePath)) {
        if (ReadFileText(read->cachePath, cached, cacheError) && ParseConfiguration(cached, configuration, cacheError)) {
          origin = ConfigOrigin::Cached;
        } else {
          configuration = Json::object();
          messages.push_back({LogLevel::Warning, "Remote configuration cache ignored: " + cacheError});
        }
      }
    }
    MainThread::Post([weak, origin, configuration = std::move(configuration), messages = std::move(messages)] {
      // The strong pointer keeps the state alive through the loop, even if a handler destroys the
      // client.
      auto shared = weak.lock();
      if (!shared) return;
      for (const auto& m : messages) Log::Write(m.level, m.text);
      // Replaced whatever the outcome: a failed fetch without a usable cache leaves an empty
      // object, dropping keys received earlier.
      shared->configuration = configuration;
      shared->origin = origin;
      auto handlers = shared->handlers;  // a handler may unsubscribe
      // Since this walks the copy, a handler removed by an earlier one still gets this call, and
      // one added meanwhile waits for the next fetch.
      for (auto& [id, handler] : handlers)
        if (handler) handler(ConfigResponse{origin});
    });
  });
}

int RemoteConfigSandbox::SubscribeFetchCompleted(FetchCompletedHandler handler) {
  int id = shared_->nextId++;
  shared_->handlers[id] = std::move(handler);
  return id;
}

void RemoteConfigSandbox::UnsubscribeFetchCompleted(int id) { shared_->handlers.erase(id); }

std::string RemoteConfigSandbox::GetJson(const std::string& key, const std::string& fallback) const {
  auto it = shared_->configuration.find(key);
  if (it == shared_->configuration.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  // Compact text; invalid UTF-8 is replaced with U+FFFD, where the default handler would throw.
  return it->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void RemoteConfigSandbox::Tick(double seconds) {
  // The worker is created by the first Fetch, so time ticked before that is discarded.
  if (worker_) worker_->Tick(seconds);
}

ConfigOrigin RemoteConfigSandbox::origin() const { return shared_->origin; }

std::size_t RemoteConfigSandbox::pendingFetches() const { return worker_ ? worker_->pending() : 0; }

}  // namespace hunt
