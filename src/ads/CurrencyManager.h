#pragma once
// A small coin display used by the ad test helpers: adds to the saved "TotalEarning" and shows the
// new total. Nothing else in the game reads "TotalEarning".
#include <string>

#include "platform/core/Component.h"

namespace hunt {

class CurrencyManager : public Component {
  HUNT_COMPONENT(CurrencyManager)

 public:
  // The first manager to wake; a later one stays unregistered.
  static CurrencyManager* Instance;

  // Adds `amount` to "TotalEarning" (absent counts as 0, stops at the int limits) and shows the total.
  void UpdateCurrencyAmount(int amount);

  // The displayed total, as text (the label's content; empty until the first update).
  std::string CurrencyText;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hunt
