#pragma once
// The remote-configuration service as the game sees it: one fetch of the configuration (a JSON object of
// configuration keys), a fetch-completed notification with where the answer came from, and reads of one
// key as JSON text. Main thread only: fetch-completed handlers run on the main loop (the client posts
// them to the main-thread queue when the answer arrives on its worker).
// Implemented by RemoteConfigSandbox (the embedded default) and RemoteConfigFake (unit tests).
#include <functional>
#include <string>
#include <string_view>

namespace hunt {

// Where the current configuration came from.
enum class ConfigOrigin {
  Default,      // no configuration could be had: every key reads its fallback
  Cached,       // the fetch failed; the answer of an earlier successful fetch is served
  NewDownload,  // the fetch succeeded
};

// "default", "cached" or "new download".
std::string_view ConfigOriginName(ConfigOrigin origin);

struct ConfigResponse {
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

// Attributes sent with a fetch; the game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfigClient {
 public:
  using FetchCompletedHandler = std::function<void(ConfigResponse)>;

  virtual ~RemoteConfigClient() = default;

  // Starts a fetch; it never blocks. When it completes, every subscribed handler is called once.
  virtual void Fetch(const UserAttributes& user, const AppAttributes& app) = 0;
  // Subscribes a handler to every later fetch completion [returns an id for Unsubscribe, > 0].
  virtual int SubscribeFetchCompleted(FetchCompletedHandler handler) = 0;
  virtual void UnsubscribeFetchCompleted(int id) = 0;
  // The JSON text of `key` in the current configuration (a value held as a string is taken to be JSON
  // text and answered as it stands), or `fallback` when the key is absent.
  virtual std::string GetJson(const std::string& key, const std::string& fallback) const = 0;
};

}  // namespace hunt
