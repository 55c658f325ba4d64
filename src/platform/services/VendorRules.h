#pragma once
// What the analytics vendors document that they refuse, so that the sandboxes can say which of the
// game's events a real dashboard would never show. Each check answers "" for an event the vendor takes,
// else the reason in a few words. The game's texts are never changed to fit: they are what the
// dashboards already expect.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "platform/services/FirebaseClient.h"

namespace hunt::vendor {

// Firebase Analytics: event and parameter names of 1 to 40 letters, digits and underscores, starting with
// a letter, not starting with "firebase_", "google_" or "ga_", and not one of the names it collects
// itself; at most 25 parameters; string values of at most 100 characters.
std::string FirebaseEventProblem(const std::string& name, const std::vector<FirebaseParameter>* params);

// GameAnalytics: a design event id of 1 to 5 parts separated by ':', each of 1 to 32 characters.
std::string GameAnalyticsDesignProblem(const std::string& eventId);
// GameAnalytics: progression parts are not empty.
std::string GameAnalyticsProgressionProblem(const std::string& progression01, const std::string* progression02);
// GameAnalytics: a business event's currency is an ISO 4217 code (three capital letters), and a game sends
// at most 10 different cart types (`cartTypes`, the ones sent so far, grows with this one when it is taken).
std::string GameAnalyticsBusinessProblem(const std::string& currency, const std::string& cartType,
                                         std::set<std::string>& cartTypes);

// Marks a sandbox's record of an event the vendor would drop: `"dropped": reason` (the event still goes
// to the sandbox's log file), with one warning per event name (`warned` holds the names said so far).
void MarkDropped(nlohmann::ordered_json& entry, const char* vendor, const std::string& name, const std::string& reason,
                 std::set<std::string>& warned);

}  // namespace hunt::vendor
