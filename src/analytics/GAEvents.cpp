#include "analytics/GAEvents.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/GameAnalyticsClient.h"
#include "platform/services/Services.h"

namespace hunt {
namespace {
GameAnalyticsClient* GameAnalytics() {
  GameAnalyticsClient* client = Services::gameAnalytics();
  static LogOnce missing;
  if (!client) missing.Warning("GameAnalytics is not available; GAEvents skips it");
  return client;
}
}  // namespace

void GAEvents::Start() {
  if (GameAnalyticsClient* client = GameAnalytics()) client->Initialize();
}

void GAEvents::EventTest() {
  if (GameAnalyticsClient* client = GameAnalytics()) client->NewDesignEvent("GA Is Working Properly");
}

HUNT_REFLECT(GAEvents) { r.Op("EventTest", &GAEvents::EventTest); }

}  // namespace hunt
