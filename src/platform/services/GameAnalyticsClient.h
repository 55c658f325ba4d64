#pragma once
// The GameAnalytics service as the game sees it: design, progression, resource, business and ad events,
// and the impression-level revenue subscriptions for the two ad networks. Fire and forget: no call
// answers anything and none fails in a way the caller sees. Main thread only.
// Implemented by GameAnalyticsSandbox (the embedded default) and GameAnalyticsFake (unit tests).
#include <optional>
#include <string>
#include <string_view>

namespace hunt {

enum class GAProgressionStatus { Start, Fail, Complete };
enum class GAResourceFlowType { Source, Sink };
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// The names written into the events ("Start", "Sink", "FailedShow", "RewardedVideo", ...).
std::string_view GAName(GAProgressionStatus status);
std::string_view GAName(GAResourceFlowType flow);
std::string_view GAName(GAAdAction action);
std::string_view GAName(GAAdType type);

class GameAnalyticsClient {
 public:
  virtual ~GameAnalyticsClient() = default;

  // Starts the SDK; calling it again is harmless (it is recorded each time).
  virtual void Initialize() = 0;
  // A design event [eventId: the event's name, sent as given].
  virtual void NewDesignEvent(const std::string& eventId) = 0;
  // A progression event with one progression string, and optionally a second one and an integer score.
  virtual void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                   std::optional<std::string> progression02 = std::nullopt,
                                   std::optional<int> score = std::nullopt) = 0;
  // A resource event [amount: units of `currency`, any float].
  virtual void NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  // A business (purchase) event [amount: an integer in the currency's smallest unit as the game sends it].
  virtual void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                const std::string& itemId, const std::string& cartType) = 0;
  // An ad life-cycle event [network: "Admob", ...; placement: the game's placement name].
  virtual void NewAdEvent(GAAdAction action, GAAdType adType, const std::string& network,
                          const std::string& placement) = 0;
  // Lets GameAnalytics follow MAX's impression-level revenue from now on.
  virtual void SubscribeMaxImpressions() = 0;
  // Lets GameAnalytics follow the impression-level revenue of one AdMob ad [adUnitId: as loaded].
  virtual void SubscribeAdMobImpressions(const std::string& adUnitId) = 0;
};

}  // namespace hunt
