/*
 * Turns game events and ad placements into JSON text and reports them to the AppMetrica client. A
 * reporting call fetches the client, builds its text in the shared stringBuilder and hands it
 * over; all but ReportCustomEvent then flush the client's buffer. Without a client, events are
 * dropped, not kept for later. Both text builders clear the shared string first, so neither may
 * run while the other is still composing.
 */
#include "analytics/AppMatricaEvents.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AppMetricaClient.h"
#include "platform/services/Services.h"

namespace hunt {

std::string AppMatricaEvents::stringBuilder;

namespace {
// The service, or null with one log line for the whole run.
AppMetricaClient* Client() {
  // Looked up anew on each call, so a service that becomes available later is picked up.
  AppMetricaClient* client = Services::appMetrica();
  static LogOnce missing;
  if (!client) missing.Warning("AppMetrica is not available; its events are skipped");
  return client;
}

// `text` as the body of a JSON string: unchanged unless it holds a quote, a backslash or a control
// character (none of the game's names and labels do).
void AppendEscaped(std::string& out, const std::string& text) {
  // dump() writes compact output, keeps non-ASCII text as it is and replaces invalid UTF-8 instead
  // of throwing. It also adds surrounding quotes, which the append skips: a two-letter text is
  // dumped as four characters, and the middle two are copied.
  std::string quoted = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out.append(quoted, 1, quoted.size() - 2);
}
}  // namespace

std::string_view AppMatricaEvents::Name(AnalyticsType type) {
  switch (type) {
    case AnalyticsType::Extra: return "Extra";
    case AnalyticsType::GameEvents: return "GameEvents";
  }
  // Reached only by a value outside the enumeration, for instance one made by a cast.
  return "Extra";
}

std::string_view AppMatricaEvents::Name(AdFormat format) {
  switch (format) {
    case AdFormat::Admob_Banner: return "Admob_Banner";
    case AdFormat::Max_Banner: return "Max_Banner";
    case AdFormat::Admob_SquareBanner: return "Admob_SquareBanner";
    case AdFormat::Max_MREC: return "Max_MREC";
    case AdFormat::Admob_Interstitial: return "Admob_Interstitial";
    case AdFormat::Max_Interstitial: return "Max_Interstitial";
    case AdFormat::Admob_Rewarded: return "Admob_Rewarded";
    case AdFormat::Max_Rewarded: return "Max_Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "AppOpen";
}

void AppMatricaEvents::Log_Design_Event(const std::vector<std::string>& data) {
  AppMetricaClient* client = Client();
  if (!client) return;
  if (!IsNullOrEmpty(&data)) client->ReportEvent(std::string(Name(AnalyticsType::GameEvents)), GetJsonFromParams(data));
  client->SendEventsBuffer();
}

void AppMatricaEvents::Log_Progression_Event(const std::vector<std::string>& data) {
  AppMetricaClient* client = Client();
  if (!client) return;
  if (!IsNullOrEmpty(&data)) client->ReportEvent(std::string(Name(AnalyticsType::GameEvents)), GetJsonFromParams(data));
  client->SendEventsBuffer();
}

void AppMatricaEvents::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
  // Tested before the client is fetched, so an empty list does not use up the one warning about a
  // missing service.
  if (IsNullOrEmpty(&data)) return;
  if (AppMetricaClient* client = Client()) client->ReportEvent(std::string(Name(type)), GetJsonFromParams(data));
}

void AppMatricaEvents::Log_AppMatrica_Ad_Event(AdFormat AdType, const std::string& EventName) {
  AppMetricaClient* client = Client();
  if (!client) return;
  stringBuilder.clear();
  stringBuilder += "{\"";
  stringBuilder += Name(AdType);
  stringBuilder += "\":\"";
  // Only the label needs escaping; the format name comes from the fixed list in Name().
  AppendEscaped(stringBuilder, EventName);
  stringBuilder += "\"}";
  client->ReportEvent("Ads_Placements", stringBuilder);
  client->SendEventsBuffer();
}

bool AppMatricaEvents::IsNullOrEmpty(const std::vector<std::string>* value) { return !value || value->empty(); }

std::string AppMatricaEvents::GetJsonFromParams(const std::vector<std::string>& data) {
  stringBuilder.clear();
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Every element but the last opens an object and becomes its key. For "Level", "3", "Win" the
    // loop writes {"Level":{"3":"Win" and leaves two braces open. Comparing i + 1 avoids
    // subtracting from an unsigned size.
    if (i + 1 < data.size()) {
      stringBuilder += "{\"";
      AppendEscaped(stringBuilder, data[i]);
      stringBuilder += "\":";
    } else {
      stringBuilder += '"';
      AppendEscaped(stringBuilder, data[i]);
      stringBuilder += '"';
    }
  }
  // One brace for each key opened above: three elements need two. The test also keeps an empty
  // list from wrapping 0 - 1 to a huge count.
  if (data.size() > 1) stringBuilder.append(data.size() - 1, '}');
  return stringBuilder;
}

}  // namespace hunt
