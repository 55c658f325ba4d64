/*
 * Maps each purchase result to fixed lowercase text; a value outside the enum reads as "failed".
 */
#include "platform/services/PurchaseClient.h"

namespace hunt {

std::string_view PurchaseResultName(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Completed: return "completed";
    case PurchaseResult::Failed: return "failed";
    case PurchaseResult::Cancelled: return "cancelled";
  }
  return "failed";
}

}  // namespace hunt
