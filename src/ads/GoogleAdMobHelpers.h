#pragma once
// What the files of GoogleAdMobController share; no other code includes this.
#include <string>
#include <string_view>

#include "platform/services/AdMobAd.h"
#include "platform/services/AdMobClient.h"
#include "platform/services/GameAnalyticsClient.h"

namespace hunt::admob {

// The AdMob client, or null (logged once for the process) when none is installed.
AdMobClient* Client();
// True while RemoteValues asks for the network's test ad units.
bool TestAds();
// A GameAnalytics ad event from the "Admob" network (skipped, logged once, without GameAnalytics).
void AdEvent(GAAdAction action, GAAdType type, const char* placement);
// "{label} (currency: {code}, value: {micros}" (the missing parenthesis is the line's own).
std::string PaidLine(std::string_view label, const AdMobAdValue& value);
// "True" or "False", as the log lines spell them.
inline const char* Bool(bool v) { return v ? "True" : "False"; }

}  // namespace hunt::admob
