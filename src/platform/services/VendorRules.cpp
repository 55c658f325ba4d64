/*
 * Checks analytics events against the limits of Firebase and GameAnalytics before they are
 * recorded as accepted or dropped. Each check returns an empty string for an acceptable event, or
 * the first problem found as a phrase. MarkDropped takes that phrase, writes it into the event's
 * log entry and warns in the log. The checks keep no state of their own: the cart types seen and
 * the names already warned about live in sets the caller passes in.
 */
#include "platform/services/VendorRules.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "platform/core/Log.h"

namespace hunt::vendor {
namespace {

// Plain ASCII ranges: the result does not depend on the locale, and a negative char is simply no
// letter.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Firebase collects these itself; an app that logs one is refused.
constexpr std::array<std::string_view, 31> kFirebaseReserved = {
    "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_background",
    "app_clear_data", "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
    "app_store_subscription_convert", "app_store_subscription_renew", "app_uninstall", "app_update", "app_upgrade",
    "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "first_open",
    "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground", "notification_open",
    "notification_receive", "os_update", "session_start", "user_engagement"};

// "" for a name Firebase takes; `what` is "event name" or "parameter name".
std::string FirebaseNameProblem(const std::string& name, const char* what) {
  // The empty test must stay ahead of front(), which is undefined on an empty string.
  if (name.empty() || name.size() > 40) return std::string(what) + " is not 1 to 40 characters";
  if (!IsLetter(name.front())) return std::string(what) + " does not start with a letter";
  if (!std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }))
    return std::string(what) + " has a character other than letters, digits and underscores";
  // The underscore is part of the prefix: "ga_x" is refused, "gamma" passes.
  for (std::string_view prefix : {"firebase_", "google_", "ga_"})
    if (name.starts_with(prefix)) return std::string(what) + " starts with the reserved " + std::string(prefix);
  return "";
}

}  // namespace

std::string FirebaseEventProblem(const std::string& name, const std::vector<FirebaseParameter>* params) {
  if (std::string problem = FirebaseNameProblem(name, "event name"); !problem.empty()) return problem;
  if (std::find(kFirebaseReserved.begin(), kFirebaseReserved.end(), name) != kFirebaseReserved.end())
    return "event name is reserved by Firebase";
  // A null list means there are no parameters to check; the name alone decides.
  if (!params) return "";
  if (params->size() > 25) return "more than 25 parameters";
  for (const FirebaseParameter& p : *params) {
    if (std::string problem = FirebaseNameProblem(p.name, "parameter name"); !problem.empty())
      return problem + " (" + p.name + ")";
    // get_if gives null for a value of another type, so the length limit applies to text only.
    if (const auto* text = std::get_if<std::string>(&p.value); text && text->size() > 100)
      return "parameter " + p.name + " is longer than 100 characters";
  }
  return "";
}

// Walks the id from colon to colon, testing each part as it is cut out. An empty part counts as a
// part: "a::b" and "a:" both fail at part 2, and an empty id fails at part 1. Five parts pass;
// "a:b:c:d:e:f" fails on its sixth.
std::string GameAnalyticsDesignProblem(const std::string& eventId) {
  int parts = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = eventId.find(':', start);
    const std::size_t length = (end == std::string::npos ? eventId.size() : end) - start;
    if (length == 0 || length > 32) return "event id part " + std::to_string(parts + 1) + " is not 1 to 32 characters";
    if (++parts > 5) return "event id has more than 5 parts";
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

// A null progression02 means the event has no second level and passes; one that is given but empty
// is refused.
std::string GameAnalyticsProgressionProblem(const std::string& progression01, const std::string* progression02) {
  if (progression01.empty()) return "progression01 is empty";
  if (progression02 && progression02->empty()) return "progression02 is empty";
  return "";
}

std::string GameAnalyticsBusinessProblem(const std::string& currency, const std::string& cartType,
                                         std::set<std::string>& cartTypes) {
  if (currency.size() != 3 || !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return "currency is not an ISO 4217 code";
  // With ten types stored, a known one still passes and an eleventh is refused. Refused events
  // return before the insert, so they use up no place in the set.
  if (!cartTypes.contains(cartType) && cartTypes.size() >= 10) return "more than 10 different cart types";
  cartTypes.insert(cartType);
  return "";
}

// An empty reason leaves the entry untouched, so a check's result can be passed straight in. Every
// refused event is marked, but the warning appears once per name in `warned`, even if a later
// reason differs.
void MarkDropped(nlohmann::ordered_json& entry, const char* vendor, const std::string& name, const std::string& reason,
                 std::set<std::string>& warned) {
  if (reason.empty()) return;
  entry["dropped"] = reason;
  if (warned.insert(name).second) Log::Warning("{} would drop the event \"{}\": {}", vendor, name, reason);
}

}  // namespace hunt::vendor
