/*
 * Parses a configuration document, gathers what is wrong as sentences in one report, and works out
 * where each placement's ads would go. Check goes in stages: top-level keys, the records read over
 * the fallback ones, unknown keys inside them, the form of the ad ids, then the routes. The last
 * two stages work on the records written back out as JSON, so they see merged values, not the raw
 * text. A document that does not parse, or is not an object, ends the check early with no
 * placements. Run adds the file reading, the printed table and the exit code.
 */
#include "ads/ConfigCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "ads/RemoteConfigRecords.h"
#include "platform/core/FileText.h"
#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"

namespace hunt {
namespace {

constexpr const char* kConfigKey = "RemoteJsonValues";

// How a placement family picks its network; the placement operations of RemoteValues are the model.
enum class Family {
  Banner,        // MAX unless the name is "Admob" or the memory check fails
  SquareBanner,  // the same
  Interstitial,  // the same, and "TimerAd" hands the choice to the interstitial timer
  Restart,       // restart interstitials, governed by the "...Restart_Rewarded" records: no "TimerAd"
  AutoAd,        // the automatic interstitial: as Interstitial
  Rewarded,      // as Banner; ads removed do not stop rewarded videos
  AppOpen,       // AdMob only: MAX has no app-open ad
};

bool KnowsTimer(Family f) { return f == Family::Interstitial || f == Family::AutoAd; }

// The order of the tests decides the answer. A record that is off says "off" even when ads are
// removed, and a failed memory check beats "TimerAd": an interstitial of that type goes to AdMob
// when memory is low and to the timer otherwise. Any name not matched falls through to MAX.
PlacementRoute RouteOf(Family family, bool status, const std::string& type, bool ramOk, bool removed) {
  if (!status) return {false, "off"};
  if (removed && family != Family::Rewarded) return {false, "removed"};
  if (family == Family::AppOpen || !ramOk || type == "Admob") return {true, "AdMob"};
  if (KnowsTimer(family) && type == "TimerAd") return {true, "timer"};
  return {true, "MAX"};
}

// AdMob: "ca-app-pub-" then the 16-digit publisher number, '/', the 10-digit unit number.
bool IsAdmobId(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  // The length, 11 + 16 + 1 + 10 = 38, is settled first, so in the loop below index 16 is the
  // slash and every other index must be a digit.
  if (id.size() != prefix.size() + 16 + 1 + 10 || !id.starts_with(prefix)) return false;
  id.remove_prefix(prefix.size());
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i == 16 ? id[i] != '/' : !(id[i] >= '0' && id[i] <= '9')) return false;
  return true;
}

// MAX: 16 lower-case hexadecimal digits.
bool IsMaxId(std::string_view id) {
  return id.size() == 16 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Keys of `node` the records do not have (`schema`: the same place in the fallback document, which holds
// every key). Below a key that is itself unknown nothing more is said.
void UnknownKeys(const Json& node, const Json& schema, const std::string& prefix, const std::vector<std::string>& known,
                 std::vector<std::string>& errors) {
  // A value that is not an object on either side has no keys to compare, so the recursion ends
  // here without an error.
  if (!node.is_object() || !schema.is_object()) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string path = json::Join(prefix, it.key());
    if (const Json* s = json::Member(schema, it.key())) {
      UnknownKeys(it.value(), *s, path, known, errors);
      continue;
    }
    const std::string* nearest = json::Nearest(path, known);
    errors.push_back(nearest ? fmt::format("unknown key {} (did you mean {}?)", path, *nearest)
                             : fmt::format("unknown key {}", path));
  }
}

void CheckIds(const Json& ids, const char* group, bool (*form)(std::string_view), const char* wanted,
              std::vector<std::string>& errors) {
  const Json* list = json::Member(ids, group);
  if (!list) return;
  for (auto it = list->begin(); it != list->end(); ++it) {
    // An id that is not a string becomes empty text, which fails both forms by its length and so
    // is reported.
    const std::string id = it->is_string() ? it->get<std::string>() : std::string();
    if (!form(id)) errors.push_back(fmt::format("AdIds.{}.{} \"{}\" is not {}", group, it.key(), id, wanted));
  }
}

void AddRoutes(const std::string& record, const Json& r, Family family, ConfigCheckReport& report,
               std::vector<std::string>& errors) {
  // A record without "AdStatus" counts as off.
  const bool status = r.value("AdStatus", false);
  const std::string type = r.value("AdType", std::string());
  PlacementRoutes p{record, {}};
  for (int ram = 0; ram < 2; ++ram)
    for (int removed = 0; removed < 2; ++removed) p.route[ram][removed] = RouteOf(family, status, type, ram, removed);
  report.placements.push_back(std::move(p));
  // "TimerAd" counts as a name only for the families that know the timer: on a banner it is
  // reported, as RouteOf would send it to MAX. A record that is off is not reported, whatever its
  // type.
  const bool named = type == "Admob" || type == "MAX" || (KnowsTimer(family) && type == "TimerAd");
  if (status && !named)
    errors.push_back(fmt::format("{}.AdType \"{}\" is not a network name ({}); the placement takes the MAX path", record,
                                 type, KnowsTimer(family) ? "\"Admob\", \"MAX\" or \"TimerAd\"" : "\"Admob\" or \"MAX\""));
}

void AddAllRoutes(const Json& records, ConfigCheckReport& report) {
  const std::pair<const char*, Family> groups[] = {
      {"AppOpen", Family::AppOpen},           {"Banner", Family::Banner},     {"SquareBanner", Family::SquareBanner},
      {"Interstitial", Family::Interstitial}, {"Rewarded", Family::Rewarded},
  };
  for (const auto& [group, family] : groups) {
    const Json* g = json::Member(records, group);
    if (!g) continue;
    for (auto it = g->begin(); it != g->end(); ++it) {
      // The key's ending overrides the group's family, so such a record under "Interstitial" loses
      // the "TimerAd" choice.
      const bool restart = it.key().ends_with("Restart_Rewarded");
      AddRoutes(json::Join(group, it.key()), it.value(), restart ? Family::Restart : family, report, report.errors);
    }
  }
  // This is a single record at the top level, not a group of them, so it is routed outside the
  // loop.
  if (const Json* a = json::Member(records, "AutoAd_Interstitial"))
    AddRoutes("AutoAd_Interstitial", *a, Family::AutoAd, report, report.errors);
}

}  // namespace

ConfigCheckReport ConfigCheck::Check(std::string_view text) {
  ConfigCheckReport report;
  std::string error;
  const std::optional<Json> doc = json::Parse(text, &error);
  if (!doc) {
    report.errors.push_back("the document is " + error);
    return report;
  }
  if (!doc->is_object()) {
    report.errors.push_back(std::string("the document must be a JSON object, not ") + doc->type_name());
    return report;
  }
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (it.key() == kConfigKey) continue;
    const std::vector<std::string> top = {kConfigKey};
    const std::string* nearest = json::Nearest(it.key(), top);
    report.errors.push_back(nearest ? fmt::format("unknown key {} (did you mean {}?)", it.key(), *nearest)
                                    : fmt::format("unknown key {} (the game reads only {})", it.key(), kConfigKey));
  }

  // What the game would read: the records as given, or its fallback document when they are absent or
  // unusable as a whole. Keys the document leaves out keep the fallback's values.
  RemoteValuesLoad records = RemoteConfigRecords::FallbackRecords();
  const Json* values = json::Member(*doc, kConfigKey);
  // The records as written, kept apart from the merged ones, because unknown keys can only be
  // found in the raw document. It stays empty when a text value does not parse, and the unknown
  // key check is then skipped.
  std::optional<Json> given;
  if (!values) {
    report.errors.push_back(fmt::format("the document has no {}; the game would apply its fallback document", kConfigKey));
  } else if (values->is_string()) {
    given = json::Parse(values->get<std::string>());
  } else {
    given = *values;
  }
  if (values) {
    const RemoteConfigReadReport read = RemoteConfigRecords::Read(
        values->is_string() ? values->get<std::string>() : values->dump(), records);
    for (const std::string& p : read.problems)
      report.errors.push_back(read.parsed ? p : fmt::format("{}: {}; the game would apply its fallback document", kConfigKey, p));
    // Start again from the fallback, so that the ids and routes below are those the game would
    // use.
    if (!read.parsed) records = RemoteConfigRecords::FallbackRecords();
  }

  // The fallback document must itself parse, since the result is dereferenced at once.
  const Json schema = *json::Parse(RemoteConfigRecords::FallbackDocument());
  if (given && given->is_object()) UnknownKeys(*given, schema, "", json::Paths(schema), report.errors);

  const Json used = *json::Parse(RemoteConfigRecords::Write(records));
  if (const Json* ids = json::Member(used, "AdIds")) {
    CheckIds(*ids, "AdmobIds", IsAdmobId, "an AdMob ad unit id (ca-app-pub-<16 digits>/<10 digits>)", report.errors);
    CheckIds(*ids, "MaxIds", IsMaxId, "a MAX ad unit id (16 hexadecimal digits, lower case)", report.errors);
  }
  AddAllRoutes(used, report);
  return report;
}

int ConfigCheck::Run(const std::string& path, std::ostream& out) {
  std::string text, error;
  if (!ReadFileText(path, text, error)) {
    out << "error: " << path << " cannot be read\n";
    return 1;
  }
  const ConfigCheckReport report = Check(text);
  for (const std::string& e : report.errors) out << "error: " << e << "\n";
  if (!report.placements.empty()) {
    // An ad that is on shows its network, such as "MAX"; a switched-off record shows "off", and a
    // removed one "off (removed)".
    const auto cell = [](const PlacementRoute& r) { return r.on || r.network == "off" ? r.network : "off (" + r.network + ")"; };
    out << fmt::format("{:<48} {:<14} {:<14} {:<14} {}\n", "placement", "memory ok", "memory low", "ok, RemoveAds",
                       "low, RemoveAds");
    // The first index is the memory check, so the "memory ok" columns read route[1] and the
    // "memory low" ones route[0].
    for (const PlacementRoutes& p : report.placements)
      out << fmt::format("{:<48} {:<14} {:<14} {:<14} {}\n", p.record, cell(p.route[1][0]), cell(p.route[0][0]),
                         cell(p.route[1][1]), cell(p.route[0][1]));
  }
  out << (report.clean() ? "clean\n" : fmt::format("{} error{}\n", report.errors.size(), report.errors.size() == 1 ? "" : "s"));
  return report.clean() ? 0 : 1;
}

}  // namespace hunt
