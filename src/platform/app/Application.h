#pragma once
// The app as the phone sees it: opening an address in the browser, quitting, the persistent data folder,
// the device's memory sizes and the target frame rate. The front end installs the hooks that reach the
// real browser and window; headless runs have none, and the driver and tests read what was asked.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

// How the device reaches the internet, as the phone's network layer reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  // Opens an address: only http://, https:// and the store's market:// (any case) with a host are opened;
  // anything else is refused with a warning. An opened address is logged, recorded and passed to the opener hook.
  // [true when opened]
  static bool OpenURL(std::string_view url);
  // `value` as it may stand in an address's query: every byte but letters, digits and "-._~" as %XX.
  static std::string PercentEncoded(std::string_view value);
  // True when `url` would be opened by OpenURL.
  static bool IsOpenableURL(std::string_view url);
  // Addresses opened since the last clear, oldest first.
  static const std::vector<std::string>& OpenedURLs();
  static void ClearOpenedURLs();
  // Hook that hands an opened address to the system browser [empty: none].
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Asks the app to end: sets isQuitRequested() and calls the quit hook when there is one.
  static void Quit();
  static bool isQuitRequested() { return quitRequested_; }
  // Hook called by Quit [empty: none].
  static void SetQuitHandler(std::function<void()> handler);

  // Folder for everything the game persists [absolute path; empty until the front end or driver sets it].
  static const std::string& persistentDataPath() { return persistentDataPath_; }
  // Sets and creates that folder (with its parents). On failure the error is logged, the previous folder
  // stays and the answer is false.
  static bool SetPersistentDataPath(const std::string& path);

  // Device memory [MB]: app.systemMemorySizeMB / app.graphicsMemorySizeMB unless set at run time.
  static int systemMemorySize();
  static int graphicsMemorySize();
  // Run-time memory sizes for tests and the driver [MB, Limit: >= 0; negative values are refused with a warning].
  static void SetSystemMemorySize(int megabytes);
  static void SetGraphicsMemorySize(int megabytes);

  // Frames per second the front end aims for [-1: the platform's default]; until set, app.targetFrameRate.
  static int targetFrameRate();
  // [Limit: -1 or >= 1; other values are taken as -1 with a warning].
  static void SetTargetFrameRate(int fps);

  // The device's network reachability [ReachableViaLocalAreaNetwork until set]. The internet checker
  // (platform/net) sets it from its probes in a real run; the driver's `net` sets it headless.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Back to the start state: no hooks, nothing opened, no quit, no data folder, sizes and frame rate from
  // the settings, the default quality level [for tests].
  static void Reset();

 private:
  static inline bool quitRequested_ = false;
  static inline std::string persistentDataPath_;
};

}  // namespace hunt
