/*
 * Maps an ad-view position to the fixed word used in call records.
 */
#include "platform/services/MaxClient.h"

namespace hunt {

std::string_view MaxAdViewPositionName(MaxAdViewPosition position) {
  switch (position) {
    case MaxAdViewPosition::TopLeft: return "TopLeft";
    case MaxAdViewPosition::TopCenter: return "TopCenter";
    case MaxAdViewPosition::TopRight: return "TopRight";
    case MaxAdViewPosition::Centered: return "Centered";
    case MaxAdViewPosition::CenterLeft: return "CenterLeft";
    case MaxAdViewPosition::CenterRight: return "CenterRight";
    case MaxAdViewPosition::BottomLeft: return "BottomLeft";
    case MaxAdViewPosition::BottomCenter: return "BottomCenter";
    case MaxAdViewPosition::BottomRight: return "BottomRight";
  }
  // Any code outside 0 to 8 that was cast to the enum ends here, so the function still returns a
  // valid view.
  return "Unknown";
}

}  // namespace hunt
