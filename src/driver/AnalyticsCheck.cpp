/*
 * Runs the game in a temporary data folder, has it send the reports that play leaves out, then
 * reads the analytics logs back and gathers the entries marked as dropped. Collect does this in a
 * fixed order: the driver must be gone before the logs are read. Run turns the list into printed
 * lines and an exit code.
 */
#include "driver/AnalyticsCheck.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <tuple>

#include "ads/RemoteValues.h"
#include "driver/Driver.h"
#include "driver/ScriptedPlayer.h"
#include "driver/TemporaryFolder.h"
#include "menus/Shop.h"
#include "platform/core/JsonReader.h"
#include "progress/Progress.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 40;

// What the game reports that play alone does not reach: every shop item, every level number.
void SendTheRest(RemoteValues& rv) {
  // The bound is inclusive and relies on the enumerators' order: an item declared after
  // UnlockCompleteGame would not be sent.
  for (int item = 0; item <= static_cast<int>(Shop::Item::UnlockCompleteGame); ++item)
    Shop::Grant(static_cast<Shop::Item>(item));
  // Levels run from 1 to 40, while LogSelectedLevel gets an index from 0: level 40 is sent to it
  // as 39.
  for (int level = 1; level <= kLevels; ++level) {
    rv.LogLevelStart(progress::kDeerModeName, level);
    rv.LogLevelCompleteFailed(progress::kDeerModeName, level, 0);
    rv.LogLevelCompleteSuccessful(progress::kDeerModeName, level, 0);
    rv.LogModeNSelectedLevel(progress::kDeerModeName, level);
    rv.LogSelectedLevel(level - 1);
  }
}

// The text an entry names: an event's name, a design id, a progression's parts, a business item.
std::string TextOf(const nlohmann::json& e) {
  // A key whose value is not a string is passed over, so the entry can still be named by the next
  // key or by the fields below.
  for (const char* key : {"name", "eventId"})
    if (e.contains(key) && e[key].is_string()) return e[key].get<std::string>();
  // Parts "Start" and "Deer" give "Start:Deer"; without a second part there is no colon.
  if (e.value("type", "") == "progression") {
    std::string text = e.value("progression01", "");
    if (e.contains("progression02")) text += ":" + e.value("progression02", "");
    return text;
  }
  return e.value("itemType", "") + ":" + e.value("itemId", "");
}

}  // namespace

std::vector<DroppedText> AnalyticsCheck::Collect(std::string& error, bool play) {
  TemporaryFolder folder("hunt-check-analytics-", &error);
  if (folder.path().empty()) return {};
  {
    // The input stream is empty, so commands reach the driver only through Execute or the scripted
    // player. The folder is declared outside this block because its logs are read after the driver
    // has ended.
    std::istringstream in;
    std::ostringstream out;
    Driver driver(in, out, DriverOptions{folder.path(), 1, 60});
    if (play) {
      ScriptedPlayer player(driver);
      const CampaignOutcome played = player.Campaign();
      if (!played.failure.empty()) {
        error = "the scripted player stopped: " + played.failure;
        return {};
      }
    } else {
      // Started, and two seconds on: Firebase is ready to take events.
      for (const char* line : {"boot", "step 2"}) {
        // No answer at all counts as a failed start, just as a refusal does.
        if (const std::optional<Answer> a = driver.Execute(line); !a || !a->ok) {
          error = std::string("the app did not start (") + line + ")";
          return {};
        }
      }
    }
    if (RemoteValues* rv = RemoteValues::Instance) SendTheRest(*rv);
  }  // the sandboxes write their logs out as the driver ends

  // Keyed by service and text: a repeat keeps the first reason read, and the map's order gives the
  // sorted list.
  std::map<std::tuple<std::string, std::string>, std::string> dropped;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(folder.path() / "analytics", ec)) {
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      // A line that does not parse becomes a null value, which the object test then skips.
      const nlohmann::json e = json::Parse(line).value_or(nlohmann::json());
      if (!e.is_object() || !e.contains("dropped")) continue;
      dropped.emplace(std::tuple{e.value("service", file.path().stem().string()), TextOf(e)}, e.value("dropped", ""));
    }
  }
  std::vector<DroppedText> out;
  for (const auto& [key, reason] : dropped) out.push_back({std::get<0>(key), std::get<1>(key), reason});
  return out;
}

int AnalyticsCheck::Run(std::ostream& out) {
  std::string error;
  const std::vector<DroppedText> dropped = Collect(error);
  // The error is tested first, since a failed run also returns an empty list.
  if (!error.empty()) {
    out << "The check could not play the game: " << error << "\n";
    return 1;
  }
  if (dropped.empty()) {
    out << "No vendor would drop any of the game's analytics texts.\n";
    return 0;
  }
  out << dropped.size() << " of the game's analytics texts would be dropped by their vendor:\n";
  for (const DroppedText& d : dropped) out << "  " << d.service << ": \"" << d.text << "\": " << d.reason << "\n";
  return 1;
}

}  // namespace hunt
