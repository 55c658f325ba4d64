#pragma once
// The graphics quality levels: a list of names from the settings (app.qualityLevels) and the index in use.
// The front end reads the index and applies what each level means; the game only picks one.
#include <string>
#include <vector>

namespace hunt {

class QualitySettings {
 public:
  // Names of the levels, lowest first [from app.qualityLevels; the built-in six when that is not a
  // non-empty list of strings, with a warning].
  static std::vector<std::string> names();
  // The level in use [0, names().size() - 1]; until set, app.defaultQualityLevel clamped to the list.
  static int GetQualityLevel();
  // Selects a level [Limit: 0 .. names().size() - 1; outside it the nearest end is used, with a warning].
  static void SetQualityLevel(int level);
  // Forgets the selected level [for tests].
  static void Reset();

 private:
  static int Clamp(int level, const char* what);
  static inline int level_ = -1;  // -1: not set, the settings' default applies
};

}  // namespace hunt
