/*
 * Turns the GameAnalytics enums into the fixed words that go into recorded events, with one
 * overload per enum. The switches have no default case, so a compiler with switch warnings can
 * point out an enumerator that was added without a name.
 */
#include "platform/services/GameAnalyticsClient.h"

namespace hunt {

std::string_view GAName(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Fail: return "Fail";
    case GAProgressionStatus::Complete: return "Complete";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. Like the other
  // results it is a literal, so the view never dangles.
  return "Undefined";
}

std::string_view GAName(GAResourceFlowType flow) {
  switch (flow) {
    case GAResourceFlowType::Source: return "Source";
    case GAResourceFlowType::Sink: return "Sink";
  }
  return "Undefined";
}

std::string_view GAName(GAAdAction action) {
  switch (action) {
    case GAAdAction::Clicked: return "Clicked";
    case GAAdAction::Show: return "Show";
    case GAAdAction::FailedShow: return "FailedShow";
    case GAAdAction::RewardReceived: return "RewardReceived";
    case GAAdAction::Request: return "Request";
    case GAAdAction::Loaded: return "Loaded";
  }
  return "Undefined";
}

std::string_view GAName(GAAdType type) {
  switch (type) {
    case GAAdType::Video: return "Video";
    case GAAdType::RewardedVideo: return "RewardedVideo";
    case GAAdType::Playable: return "Playable";
    case GAAdType::Interstitial: return "Interstitial";
    case GAAdType::OfferWall: return "OfferWall";
    case GAAdType::Banner: return "Banner";
  }
  return "Undefined";
}

}  // namespace hunt
