/*
 * Maps a chosen quality index onto a list of level names that is read from Settings on each use.
 * Both the stored level and the configured default are therefore fitted to the list as it is now.
 */
#include "platform/app/QualitySettings.h"

#include "platform/app/Settings.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace hunt {
namespace {

const std::vector<std::string>& BuiltInLevels() {
  static const std::vector<std::string> levels = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return levels;
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
  const nlohmann::json list = Settings::GetJson("app.qualityLevels");
  if (list.is_null()) return BuiltInLevels();
  // One entry that is not a string rejects the whole list, since the conversion below would throw
  // on it.
  const bool usable = list.is_array() && !list.empty() &&
                      std::all_of(list.begin(), list.end(), [](const nlohmann::json& n) { return n.is_string(); });
  if (!usable) {
    Log::Warning("Setting 'app.qualityLevels' is not a non-empty list of names; using the built-in levels");
    return BuiltInLevels();
  }
  return list.get<std::vector<std::string>>();
}

int QualitySettings::Clamp(int level, const char* what) {
  // At least 0, because names() does not return an empty list; std::clamp needs that.
  const int last = static_cast<int>(names().size()) - 1;
  const int clamped = std::clamp(level, 0, last);
  if (clamped != level) Log::Warning("{} {} is outside 0..{}; using {}", what, level, last, clamped);
  return clamped;
}

// The stored level is not rewritten: 5 reads as 2 while there are three names, and as 5 again once
// there are six.
int QualitySettings::GetQualityLevel() {
  // The list may have shrunk since the level was chosen (settings reloaded).
  if (level_ >= 0) return std::min(level_, static_cast<int>(names().size()) - 1);
  return Clamp(Settings::GetInt("app.defaultQualityLevel", 0), "Default quality level");
}

void QualitySettings::SetQualityLevel(int level) {
  level_ = Clamp(level, "Quality level");
}

void QualitySettings::Reset() { level_ = -1; }

}  // namespace hunt
