#pragma once
// The game's settings: every address, ad unit id, SDK key and threshold the game treats as a setting.
// One document, built at start-up from data/settings.json (the defaults), an optional settings file merged
// over it (objects merge key by key, anything else is replaced) and single `key.path=value` overrides.
// Reads are typed and always answer: a missing field gives the caller's default, a field of the wrong type
// gives the default and a warning naming the field. Values of secret fields (last path segment containing
// "key", "secret", "password" or "token", any case) never appear in a log line.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace hunt {

// Where the settings come from; empty fields take their defaults.
struct SettingsSources {
  std::string defaultsFile;            // empty: DataFolder() + "/settings.json"
  std::string overrideFile;            // empty: none (the `--settings FILE` flag)
  std::vector<std::string> overrides;  // `key.path=value`, applied in order after the file
};

class Settings {
 public:
  // The game's data folder: `data/` next to the executable or one level above it, else the source tree's
  // `data/` [absolute path; found once and remembered].
  static std::string DataFolder();

  // Builds the settings from `sources`. All or nothing: on failure the previous settings stay, one error
  // line naming the file (and the field, for a wrong type) is logged, its text is put in `error` when
  // given, and the answer is false. Fields of the override file or overrides whose defaults exist must keep
  // the default's JSON type (an integer stays an integer; a number may replace a floating-point number);
  // a key neither the defaults nor SettingsTable know is refused (naming the nearest known key), and so is
  // any value outside its rule in SettingsTable. Files and values go through the JSON reader's limits.
  static bool Load(const SettingsSources& sources = {}, std::string* error = nullptr);
  // Merges one JSON object file over the current settings (same rules and failure handling as Load).
  static bool MergeFile(const std::string& path, std::string* error = nullptr);
  // Applies one `key.path=value` override; the value is taken as JSON when it parses, else as a string,
  // unless it is refused for its depth or size (same rules and failure handling as Load).
  static bool ApplyOverride(std::string_view assignment, std::string* error = nullptr);
  // Empties the settings (every read answers its default) [for tests].
  static void Reset();
  // Writes one value at a dotted path, creating objects on the way, with no type check; false (and a
  // warning) when the path is empty, has an empty segment or runs through a value that is not an object.
  static bool Set(std::string_view path, const nlohmann::json& value);

  // Typed reads at a dotted path ("app.targetFrameRate"). Missing: `fallback`. Wrong type: warning + `fallback`.
  // Integer in the int range [a floating-point value is a wrong type].
  static int GetInt(std::string_view path, int fallback);
  // Any number.
  static double GetDouble(std::string_view path, double fallback);
  static bool GetBool(std::string_view path, bool fallback);
  static std::string GetString(std::string_view path, const std::string& fallback);
  // Any JSON value (a copy).
  static nlohmann::json GetJson(std::string_view path, const nlohmann::json& fallback = nullptr);
  // True when a field exists at the path.
  static bool Has(std::string_view path);

  // True when the field at the path is a secret whose value must never be logged.
  static bool IsSecret(std::string_view path);
};

}  // namespace hunt
