#pragma once
// What the internet checker last found, in the order a check moves through them.
#include <string_view>

namespace hunt {

enum class NetStatus {
  PendingCheck,     // no verdict yet
  NoDnsConnection,  // no connection: the probe's host could not be resolved, reached, or did not answer in time
  WalledGarden,     // something answered, but not what the probe address answers (a captive portal)
  Connected,        // the probe address answered as expected
};

// "pending", "nodns", "walledgarden", "connected": the words the driver and the log use.
std::string_view NetStatusName(NetStatus status);
// The status named by `word` (one of the words above) [false when unknown].
bool ParseNetStatus(std::string_view word, NetStatus& out);

}  // namespace hunt
