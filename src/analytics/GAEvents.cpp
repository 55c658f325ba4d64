/*
 * Passes start-up and a test event on to the GameAnalytics client, and does nothing but log when
 * the client is absent.
 */
#include "analytics/GAEvents.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/GameAnalyticsClient.h"
#include "platform/services/Services.h"

namespace hunt {
namespace {
GameAnalyticsClient* Client() {
  GameAnalyticsClient* client = Services::gameAnalytics();
  // Static, so both callers share it and a missing client does not log on each call.
  static LogOnce missing;
  if (!client) missing.Warning("GameAnalytics is not available; GAEvents skips it");
  return client;
}
}  // namespace

void GAEvents::Start() {
  if (GameAnalyticsClient* client = Client()) client->Initialize();
}

void GAEvents::EventTest() {
  if (GameAnalyticsClient* client = Client()) client->NewDesignEvent("GA Is Working Properly");
}

HUNT_REFLECT(GAEvents) { r.Op("EventTest", &GAEvents::EventTest); }

}  // namespace hunt
