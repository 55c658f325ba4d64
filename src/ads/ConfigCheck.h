#pragma once
// The operator's check of an ad configuration document (`hunt check config FILE`) before it goes live:
// the document is read as the game reads it (the same JSON reader, the same records), and the check lists
// what the game would refuse or silently ignore, ad ids that are not of their network's form, and where
// every placement would go on a device that passes the memory check and one that does not, with ads
// kept and with "RemoveAds" bought.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

// Where one placement goes in one situation.
struct PlacementRoute {
  bool on = false;      // an ad is asked for
  // On: "AdMob", "MAX" or "timer" (the interstitial timer: AdMob while it counts, one MAX ad when it has
  // run out). Off: "off" (the record is off) or "removed" ("RemoveAds" bought).
  std::string network;
};

struct PlacementRoutes {
  std::string record;  // the placement's record path ("Banner.GamePlay_Banner")
  // [memory check passes: 0 no, 1 yes][RemoveAds: 0, 1]
  PlacementRoute route[2][2];
};

struct ConfigCheckReport {
  std::vector<std::string> errors;  // one sentence each: read faults, unknown keys, bad ids, unknown network names
  std::vector<PlacementRoutes> placements;  // every placement, by record path [empty when unreadable]
  bool clean() const { return errors.empty(); }
};

class ConfigCheck {
 public:
  // Checks the configuration document `text` ({"RemoteJsonValues": {...}}; the records may also be given
  // as a JSON text under that key, as the service may serve them).
  static ConfigCheckReport Check(std::string_view text);
  // Reads the file at `path`, checks it and prints the report to `out` [0: clean; 1: any error, or the
  // file could not be read].
  static int Run(const std::string& path, std::ostream& out);
};

}  // namespace hunt
