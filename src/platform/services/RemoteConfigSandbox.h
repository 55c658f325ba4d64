#pragma once
// The embedded remote-configuration client. Its source answers with a JSON object of configuration keys
// (the game's document under "RemoteJsonValues", as an object or as a string of JSON text). A fetch reads
// the source on a worker thread (a file path, or an http:// or https:// address through libcurl) and
// completes after "remoteConfig.latencySeconds" of simulated time (default 0.5 s), inside the Tick that
// reaches it; Tick waits for the read at most "remoteConfig.timeoutSeconds" of real time (default 5 s).
//  - success: origin "new download"; the answer becomes the configuration and is cached in the data folder;
//  - failure (unreachable, timed out, unreadable, or not a JSON object; each logged) with a cache: "cached",
//    the cached answer is served;
//  - failure without a cache: "default", every key reads its fallback.
// Handlers run on the main loop: the worker posts the completion to the main-thread queue.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigClient.h"
#include "platform/services/SandboxWorker.h"

namespace hunt {

struct RemoteConfigSandboxOptions {
  std::string source;          // file path or http(s) address
  double timeoutSeconds = 5;   // the whole read [s of real time, Limit: kMinTimeout .. kMaxTimeout]
  double latencySeconds = 0.5; // [s of simulated time, >= 0]
  std::int64_t maxAnswerBytes = kDefaultMaxAnswerBytes;  // a longer answer is a failed fetch [bytes, >= 1]
  std::string cacheFolder;     // where the last good answer is kept [empty: no cache]

  static constexpr double kMinTimeout = 0.5;
  static constexpr double kMaxTimeout = 120;
  static constexpr std::int64_t kDefaultMaxAnswerBytes = 512 * 1024;

  // From the settings "remoteConfig.source" (default "data/remote_config.json"; a relative path is taken
  // from the folder that holds the game's data folder), "remoteConfig.timeoutSeconds",
  // "remoteConfig.latencySeconds" and "remoteConfig.maxAnswerBytes"; the cache in
  // Application::persistentDataPath(). Values out of their ranges are logged and brought into them.
  static RemoteConfigSandboxOptions FromSettings();
  // These options with every value in its range (a value that is not a number takes the default).
  RemoteConfigSandboxOptions Sanitized() const;
};

class RemoteConfigSandbox : public RemoteConfigClient {
 public:
  explicit RemoteConfigSandbox(RemoteConfigSandboxOptions options);
  RemoteConfigSandbox();  // from the settings
  // Stops the reads still running (a web read ends within about a second, whatever its timeout); answers
  // not yet delivered are dropped.
  ~RemoteConfigSandbox() override;

  void Fetch(const UserAttributes& user, const AppAttributes& app) override;
  int SubscribeFetchCompleted(FetchCompletedHandler handler) override;
  void UnsubscribeFetchCompleted(int id) override;
  std::string GetJson(const std::string& key, const std::string& fallback) const override;

  // ---- What the service answers at the next fetch (the driver's `config` command) ----
  // Reads `fileOrAddress` (a path, or an http(s) address).
  void SetSource(std::string fileOrAddress);
  // A service that has no configuration for the game: a new download of an empty object.
  void SetNone();
  // The fetch fails (the cache is used when there is one).
  void SetUnreachable();

  // Advances this sandbox's simulated time alone [s, Limit: >= 0]; completes every fetch due by then, in
  // the order requested. (TickSandboxes does this for every sandbox.)
  void Tick(double seconds);
  // The origin of the last completed fetch [Default before any].
  ConfigOrigin origin() const;
  // Fetches requested and not yet completed.
  std::size_t pendingFetches() const;
  // The cache file [empty when there is no cache folder].
  std::string cachePath() const;

 private:
  enum class SourceKind { Location, None, Unreachable };
  struct Read;    // one fetch's read of the source, on its own thread from the fetch on
  struct Shared;  // what the posted completions reach: handlers and the current configuration

  RemoteConfigSandboxOptions options_;
  SourceKind kind_ = SourceKind::Location;
  std::shared_ptr<Shared> shared_;
  std::vector<std::shared_ptr<Read>> reads_;  // joined at destruction
  std::unique_ptr<SandboxWorker> worker_;     // completes the fetches at their simulated time
};

}  // namespace hunt
