// boot, app: the app's own life as the phone sees it (start, leaving and returning to the foreground, the
// back key, the addresses it opened, its quit and the files of its data folder).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/ArgParse.h"
#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/SandboxServices.h"

namespace hunt {
namespace {

constexpr const char* kStartupScene = "Startup";
// The single instances the start-up scene makes, each of which lives for the whole run.
constexpr const char* kLongLived[] = {"RemoteValues",   "GoogleAdMobController", "FirebaseHandler",    "DeviceRamCheck",
                                      "CurrencyManager", "NetCheckerUser",        "OnRewardedComplete", "CrossPromotion"};
// The phone's back key: Escape stands for it.
constexpr KeyCode kBackKey = KeyCode::Escape;
// Frames boot waits for them after the scene's first frame [1 s at 60 fps].
constexpr int kBootFrameLimit = 60;

bool HasInstance(const char* type) {
  const TypeInfo* info = Reflection::Find(type);
  return info && info->instance && info->instance() != nullptr;
}

std::vector<std::string> MissingLongLived() {
  std::vector<std::string> missing;
  for (const char* type : kLongLived)
    if (!HasInstance(type)) missing.emplace_back(type);
  return missing;
}

Answer Boot(Driver& d, const CommandArgs&) {
  // The app starts once: a second start-up scene would fetch again and hold a second dispatcher.
  if (HasInstance("RemoteValues")) return Answer::Fail("The app has already booted.");
  const std::string name = SceneManager::RegisteredName(kStartupScene);
  if (name.empty()) return Answer::Fail("No \"Startup\" scene is registered.");
  SceneManager::LoadScene(name);
  d.RunFrame(d.fps());  // the scene swaps in at the end of this frame and its objects wake
  if (SceneManager::GetActiveScene().name() != name)
    return Answer::Fail(fmt::format("Scene {} was asked for but {} is active; see the log.", name,
                                    SceneManager::GetActiveScene().name()));
  d.RunFrame(d.fps());  // its first frame: Start (GameAnalytics, the Firebase dependency check)
  std::vector<std::string> missing = MissingLongLived();
  for (int i = 0; i < kBootFrameLimit && !missing.empty() && !d.quitRequested(); ++i) {
    d.RunFrame(d.fps());
    missing = MissingLongLived();
  }
  if (!missing.empty())
    return Answer::Fail(fmt::format("The app started without {}; see the log.", fmt::join(missing, ", ")));
  AnswerJson fields;
  fields["scene"] = SceneManager::GetActiveScene().name();
  return Answer::Ok(std::move(fields));
}

// The addresses the game opened, in order, and whether it asked to quit.
Answer Opened() {
  AnswerJson fields;
  fields["urls"] = Application::OpenedURLs();
  fields["quit"] = Application::isQuitRequested();
  return Answer::Ok(std::move(fields));
}

// The files directly in the data folder, by name, with their sizes (what the game keeps between runs).
Answer Files() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::uintmax_t>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Application::persistentDataPath(), ec))
    if (entry.is_regular_file(ec)) found.emplace_back(entry.path().filename().string(), entry.file_size(ec));
  std::sort(found.begin(), found.end());
  AnswerJson names = AnswerJson::array(), sizes = AnswerJson::object();
  for (const auto& [name, bytes] : found) {
    names.push_back(name);
    sizes[name] = bytes;
  }
  AnswerJson fields;
  fields["files"] = std::move(names);
  fields["bytes"] = std::move(sizes);
  return Answer::Ok(std::move(fields));
}

// The app leaves the foreground, `seconds` pass on the calendar (no frame runs), and it comes back.
Answer Away(Driver& d, const CommandArgs& a) {
  double seconds = 0;
  if (a.size() < 2 || !ArgParse::Seconds(a[1], seconds))
    return Answer::Fail(fmt::format("app away needs a number of seconds of 0 or more, not \"{}\".", a.size() < 2 ? "" : a[1]));
  if (!d.services().SetForeground(false)) return Answer::Fail("The app is already in the background.");
  Time::PassWallClock(seconds);
  d.services().SetForeground(true);
  return Answer::Ok();
}

Answer App(Driver& d, const CommandArgs& a) {
  if (a[0] == "away") return Away(d, a);
  if (a.size() > 1) return Answer::Fail(fmt::format("app {} takes no argument.", a[0]));
  if (a[0] == "back") {
    Input::PressKey(kBackKey);  // down in the next frame, up in the one after
    return Answer::Ok();
  }
  if (a[0] == "opened") return Opened();
  if (a[0] == "files") return Files();
  bool foreground = false;
  if (a[0] == "foreground") foreground = true;
  else if (a[0] != "background")
    return Answer::Fail(fmt::format("app takes background, foreground, away, back, opened or files, not \"{}\".", a[0]));
  if (!d.services().SetForeground(foreground))
    return Answer::Fail(fmt::format("The app is already in the {}.", a[0]));
  return Answer::Ok();
}

}  // namespace

void AddAppCommands(CommandTable& table) {
  table.Add("boot", "boot", 0, 0, Boot);
  table.Add("app", "app background|foreground|away <seconds>|back|opened|files", 1, 2, App);
}

}  // namespace hunt
