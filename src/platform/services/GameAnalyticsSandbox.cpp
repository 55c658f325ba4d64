/*
 * Turns each GameAnalytics call into one ordered JSON entry and passes it to Emit, which writes it
 * to the log and the shared recorder. Design, progression and business events first run through a
 * vendor rule, and MarkDropped gets the finding; the entry is emitted whatever the rule says.
 * These three share one set of names already warned about, and business events also carry their
 * cart types over from call to call.
 */
#include "platform/services/GameAnalyticsSandbox.h"

#include <charconv>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/services/Recorder.h"
#include "platform/services/VendorRules.h"

namespace hunt {
namespace {
using Entry = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so service and type lead each entry and the
// caller's fields follow in the order they are set.
Entry Begin(std::string_view type) {
  Entry e;
  e["service"] = "GameAnalytics";
  e["type"] = type;
  return e;
}

// A float as the shortest decimal that reads back as it (0.1f is recorded as 0.1, not 0.100000001490116).
double ShortestDouble(float value) {
  char text[32];
  // to_chars writes no terminator, so the last byte is held back for the '\0' that strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}
}  // namespace

GameAnalyticsSandbox::GameAnalyticsSandbox(const std::string& dataFolder) : log_(dataFolder, "GameAnalytics") {}
GameAnalyticsSandbox::GameAnalyticsSandbox() : GameAnalyticsSandbox(Application::persistentDataPath()) {}

void GameAnalyticsSandbox::Emit(const nlohmann::ordered_json& entry) {
  log_.Append(entry);
  // The plain json copy sorts its keys by name; only the log line keeps the order of insertion.
  Recorder::AnalyticsEvents().Record(nlohmann::json(entry));
}

void GameAnalyticsSandbox::Initialize() { Emit(Begin("init")); }

void GameAnalyticsSandbox::NewDesignEvent(const std::string& eventId) {
  Entry e = Begin("design");
  e["eventId"] = eventId;
  // Comes before Emit so that anything added to the entry is recorded with it.
  vendor::MarkDropped(e, "GameAnalytics", eventId, vendor::GameAnalyticsDesignProblem(eventId), warned_);
  Emit(e);
}

void GameAnalyticsSandbox::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                               std::optional<std::string> progression02, std::optional<int> score) {
  Entry e = Begin("progression");
  e["status"] = GAName(status);
  e["progression01"] = progression01;
  // An absent optional leaves its key out instead of writing null. The test is for presence, so a
  // score of 0 is still recorded.
  if (progression02) e["progression02"] = *progression02;
  if (score) e["score"] = *score;
  // The name for the warning joins the parts: "World1" and "Level3" give "World1:Level3", while
  // "World1" alone stays as it is.
  vendor::MarkDropped(e, "GameAnalytics", progression01 + (progression02 ? ":" + *progression02 : ""),
                      vendor::GameAnalyticsProgressionProblem(progression01, progression02 ? &*progression02 : nullptr),
                      warned_);
  Emit(e);
}

void GameAnalyticsSandbox::NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                            const std::string& itemType, const std::string& itemId) {
  Entry e = Begin("resource");
  e["flow"] = GAName(flow);
  e["currency"] = currency;
  e["amount"] = ShortestDouble(amount);
  e["itemType"] = itemType;
  e["itemId"] = itemId;
  Emit(e);
}

void GameAnalyticsSandbox::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                            const std::string& itemId, const std::string& cartType) {
  Entry e = Begin("business");
  e["currency"] = currency;
  e["amount"] = amount;
  e["itemType"] = itemType;
  e["itemId"] = itemId;
  e["cartType"] = cartType;
  vendor::MarkDropped(e, "GameAnalytics", itemType + ":" + itemId,
                      vendor::GameAnalyticsBusinessProblem(currency, cartType, cartTypes_), warned_);
  Emit(e);
}

void GameAnalyticsSandbox::NewAdEvent(GAAdAction action, GAAdType adType, const std::string& network,
                                      const std::string& placement) {
  Entry e = Begin("ad");
  e["action"] = GAName(action);
  e["adType"] = GAName(adType);
  e["network"] = network;
  e["placement"] = placement;
  Emit(e);
}

void GameAnalyticsSandbox::SubscribeMaxImpressions() {
  Entry e = Begin("impressionSubscription");
  e["source"] = "MAX";
  Emit(e);
}

void GameAnalyticsSandbox::SubscribeAdMobImpressions(const std::string& adUnitId) {
  Entry e = Begin("impressionSubscription");
  e["source"] = "AdMob";
  e["adUnitId"] = adUnitId;
  Emit(e);
}

}  // namespace hunt
