#pragma once
// The game's face to AppMetrica: game events as one nested attribute text, and the ad placement event.
// A static class; its one text builder is shared by every call (main thread only, like all game code).
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class AppMatricaEvents {
 public:
  enum class AnalyticsType { Extra = 0, GameEvents = 1 };
  enum class AdFormat {
    Admob_Banner = 0,
    Max_Banner = 1,
    Admob_SquareBanner = 2,
    Max_MREC = 3,
    Admob_Interstitial = 4,
    Max_Interstitial = 5,
    Admob_Rewarded = 6,
    Max_Rewarded = 7,
    AppOpen = 8,
  };

  // The value's own name ("GameEvents", "Max_Interstitial", ...): these go into the events as text.
  static std::string_view Name(AnalyticsType type);
  static std::string_view Name(AdFormat format);

  // Reports "GameEvents" with the nested text of `data` when it is not empty; flushes in every case.
  static void Log_Design_Event(const std::vector<std::string>& data);
  static void Log_Progression_Event(const std::vector<std::string>& data);
  // Reports the event named after `type` with the nested text of `data` when it is not empty; no flush.
  static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
  // The ad placement event "Ads_Placements": {"<format name>":"<EventName>"}, then a flush.
  static void Log_AppMatrica_Ad_Event(AdFormat AdType, const std::string& EventName);
  // True when the list is missing or empty.
  static bool IsNullOrEmpty(const std::vector<std::string>* value);
  // [a, b, c] -> {"a":{"b":"c"}}; [a] -> "a"; [] -> "". Each element is inserted as a JSON string body
  // (quotes, backslashes and control characters escaped).
  static std::string GetJsonFromParams(const std::vector<std::string>& data);

  static std::string stringBuilder;
};

}  // namespace hunt
