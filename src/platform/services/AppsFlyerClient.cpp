/*
 * Gives the text name of a mediation platform, with "Custom" for a value that matches no
 * enumerator.
 */
#include "platform/services/AppsFlyerClient.h"

namespace hunt {

std::string_view AppsFlyerMediationName(AppsFlyerMediationNetwork network) {
  switch (network) {
    case AppsFlyerMediationNetwork::ApplovinMax: return "ApplovinMax";
    case AppsFlyerMediationNetwork::GoogleAdMob: return "GoogleAdMob";
  }
  return "Custom";
}

}  // namespace hunt
