/*
 * Keeps the application-wide state behind static functions and checks what goes into it. An
 * address passes IsOpenableURL, is logged and recorded, and then goes to the opener hook; Quit
 * likewise sets its flag before calling its hook, and exceptions from either hook are logged
 * instead of reaching the caller. Memory sizes and the frame rate come from a run-time value when
 * one was set, otherwise from Settings on each call. Reset has to clear both the State object and
 * the class's own statics.
 */
#include "platform/app/Application.h"

#include "platform/app/QualitySettings.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hunt {
namespace {

namespace fs = std::filesystem;

struct State {
  std::vector<std::string> openedUrls;
  std::function<void(const std::string&)> opener;
  std::function<void()> quitHandler;
  std::optional<int> systemMemoryMB;
  std::optional<int> graphicsMemoryMB;
  std::optional<int> targetFrameRate;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Built on the first call, so code that runs during static initialisation of another file still
// finds it ready.
State& S() {
  static State state;
  return state;
}

// The address as it may appear in a log line: control characters written as \xNN so that a hostile
// address cannot forge extra lines.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The byte must be unsigned: as a signed char, 0xC3 would be negative and count as a control
  // character. A line feed comes out as \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Bytes from 0x80 up are accepted so that a host name written in UTF-8 passes without being
// encoded first.
bool IsHostChar(unsigned char c) {
  return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '%' || c >= 0x80;
}

// True for empty text as well, which is how an address without a port passes the check in
// IsOpenableURL.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A refused size leaves the slot as it was, so an earlier run-time value or the setting stays in
// force. Zero is accepted.
bool SetMemory(std::optional<int>& slot, int megabytes, const char* what) {
  if (megabytes < 0) {
    Log::Warning("{} memory size {} MB refused: must be >= 0", what, megabytes);
    return false;
  }
  slot = megabytes;
  return true;
}

}  // namespace

std::string Application::PercentEncoded(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: 0xE9 becomes %E9.
      // With a signed char the shift could give a negative index.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool Application::IsOpenableURL(std::string_view url) {
  // Spaces and control characters never belong in an address; a browser hook might split on them.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  std::string scheme(url.substr(0, sep));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  // The web, and the phone's store app (market://details?id=<package>), whose addresses take the same form.
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;

  std::string_view authority = url.substr(sep + 3);
  // Without a path, query or fragment the search gives npos, and substr then keeps the whole rest.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // User information has to go before the port is split off, or its colon would be taken for the
  // port's: "user:pw@host:80" leaves "host:80".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {  // IPv6 literal: [::1]:8080
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // For "[::1]:8080" close is 4, so the host is the three characters "::1" and the text after
    // the bracket is ":8080".
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    if (!after.empty()) port = after.substr(1);
    if (!std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
      return false;
  } else {
    // Splitting at the first colon puts any further one into the port, where AllDigits refuses it:
    // "a:b:80" gives the port "b:80".
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (!std::all_of(host.begin(), host.end(), IsHostChar)) return false;
  }
  return !host.empty() && AllDigits(port);
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("Refused to open address: {}", Printable(url));
    return false;
  }
  State& s = S();
  const std::string address(url);
  Log::Info("Opening address: {}", address);
  // Recorded before the hook runs, so the address is listed and the answer is true even when the
  // opener throws or none is installed.
  s.openedUrls.push_back(address);
  if (s.opener) {
    try {
      s.opener(address);
    } catch (const std::exception& e) {
      Log::Error("The address opener failed for {}: {}", address, e.what());
    } catch (...) {
      Log::Error("The address opener failed for {}", address);
    }
  }
  return true;
}

const std::vector<std::string>& Application::OpenedURLs() { return S().openedUrls; }

void Application::ClearOpenedURLs() { S().openedUrls.clear(); }

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

// Repeated calls log the request once but call the handler each time. The flag is already set when
// the handler runs.
void Application::Quit() {
  if (!quitRequested_) Log::Info("Quit requested");
  quitRequested_ = true;
  // Copied first: the handler may replace itself.
  const std::function<void()> handler = S().quitHandler;
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    Log::Error("The quit handler failed: {}", e.what());
  } catch (...) {
    Log::Error("The quit handler failed");
  }
}

void Application::SetQuitHandler(std::function<void()> handler) { S().quitHandler = std::move(handler); }

bool Application::SetPersistentDataPath(const std::string& path) {
  if (path.empty()) {
    Log::Error("The persistent data folder cannot be an empty path");
    return false;
  }
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // The return value is no use here, as it is also false for a folder that already exists; the
  // error code and the directory test decide.
  if (!ec) fs::create_directories(absolute, ec);
  if (ec || !fs::is_directory(absolute)) {
    Log::Error("Could not create the persistent data folder '{}': {}", path,
               ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
  }
  // Assigned last, so a failure above keeps the old folder. Normalising works on the text alone:
  // "/a/./b/../c" becomes "/a/c".
  persistentDataPath_ = absolute.lexically_normal().string();
  return true;
}

int Application::systemMemorySize() {
  const State& s = S();
  // Tests whether a value was set, not its size, so a run-time 0 wins over the setting. The 4096
  // applies when the setting is missing or not a usable integer.
  return s.systemMemoryMB ? *s.systemMemoryMB : Settings::GetInt("app.systemMemorySizeMB", 4096);
}

int Application::graphicsMemorySize() {
  const State& s = S();
  return s.graphicsMemoryMB ? *s.graphicsMemoryMB : Settings::GetInt("app.graphicsMemorySizeMB", 1024);
}

void Application::SetSystemMemorySize(int megabytes) { SetMemory(S().systemMemoryMB, megabytes, "System"); }

void Application::SetGraphicsMemorySize(int megabytes) { SetMemory(S().graphicsMemoryMB, megabytes, "Graphics"); }

int Application::targetFrameRate() {
  const State& s = S();
  return s.targetFrameRate ? *s.targetFrameRate : Settings::GetInt("app.targetFrameRate", 60);
}

void Application::SetTargetFrameRate(int fps) {
  // Both 0 and -5 end up as -1. That -1 is stored as a set value, so app.targetFrameRate no longer
  // applies until Reset.
  if (fps != -1 && fps < 1) {
    Log::Warning("Target frame rate {} is not -1 or >= 1; using the platform default (-1)", fps);
    fps = -1;
  }
  S().targetFrameRate = fps;
}

NetworkReachability Application::internetReachability() { return S().reachability; }

void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

void Application::Reset() {
  // Assigning a fresh State drops the hooks, the address list and the run-time values in one step.
  S() = State{};
  quitRequested_ = false;
  persistentDataPath_.clear();
  QualitySettings::Reset();
}

}  // namespace hunt
