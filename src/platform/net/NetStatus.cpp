/*
 * Turns a NetStatus into its word and back, the parser comparing with the printer's own words so
 * that the two agree.
 */
#include "platform/net/NetStatus.h"

namespace hunt {

std::string_view NetStatusName(NetStatus status) {
  switch (status) {
    case NetStatus::PendingCheck: return "pending";
    case NetStatus::NoDnsConnection: return "nodns";
    case NetStatus::WalledGarden: return "walledgarden";
    case NetStatus::Connected: return "connected";
  }
  return "unknown";
}

bool ParseNetStatus(std::string_view word, NetStatus& out) {
  // The match is exact, case included; `out` is untouched on failure.
  for (NetStatus s : {NetStatus::PendingCheck, NetStatus::NoDnsConnection, NetStatus::WalledGarden, NetStatus::Connected}) {
    if (word == NetStatusName(s)) {
      out = s;
      return true;
    }
  }
  return false;
}

}  // namespace hunt
