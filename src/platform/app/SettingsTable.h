#pragma once
// Every setting the game reads, with what it must hold: its kind and, for numbers and words, the values
// it may take. One table, next to nothing else: a setting's default is in data/settings.json or, for the
// settings that file leaves out, at the one place that reads it. `Settings` refuses, at load, a key the
// table and the defaults do not know and a value outside its limits.
#include <span>
#include <string_view>

namespace hunt {

struct SettingRule {
  enum class Kind {
    Number,   // any JSON number within [low, high]
    Integer,  // a whole JSON number within [low, high]
    Text,     // a string; one of `words` when there are any
    Flag,     // a boolean
    List,     // an array (its elements are the reader's business)
    Map,      // an object whose keys are free (names of clips, ...); its values are the reader's business
  };
  std::string_view path;  // "driver.fps"
  Kind kind;
  double low = 0, high = 0;                 // Number, Integer [inclusive]
  std::span<const std::string_view> words;  // Text [empty: any text]
};

class SettingsTable {
 public:
  // Every rule, in the order of the settings file's sections.
  static std::span<const SettingRule> Rules();
  // The rule of the setting at `path`; null when the table has none.
  static const SettingRule* Find(std::string_view path);
  // True when `path` is a section that holds rules ("ads", "ads.admob"), not a setting itself.
  static bool IsSection(std::string_view path);
  // True when `path` lies inside a Map setting ("audio.clipLengths.shot"), whose keys are free.
  static bool InsideMap(std::string_view path);
};

}  // namespace hunt
