/*
 * Maps each configuration origin to fixed text for display; a value outside the enum reads as
 * "default".
 */
#include "platform/services/RemoteConfigClient.h"

namespace hunt {

std::string_view ConfigOriginName(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default: return "default";
    case ConfigOrigin::Cached: return "cached";
    case ConfigOrigin::NewDownload: return "new download";
  }
  return "default";
}

}  // namespace hunt
