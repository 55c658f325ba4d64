#pragma once
// The store's in-app purchase service as the game sees it: one call buys one item, and the answer comes
// later, on the main loop: completed (the player paid), failed (the store could not take the payment) or
// cancelled (the player backed out). Implemented by PurchaseSandbox (the embedded default) and
// PurchaseFake (unit tests).
#include <functional>
#include <string>
#include <string_view>

namespace hunt {

enum class PurchaseResult { Completed, Failed, Cancelled };

// "completed", "failed" or "cancelled".
std::string_view PurchaseResultName(PurchaseResult result);

class PurchaseClient {
 public:
  using Done = std::function<void(PurchaseResult)>;

  virtual ~PurchaseClient() = default;

  // Starts buying the item `itemId` (the store's product id); it never blocks. `done` runs once, on the
  // main loop, when the store has answered [a purchase still open when the client goes is dropped].
  virtual void Purchase(const std::string& itemId, Done done) = 0;
};

}  // namespace hunt
