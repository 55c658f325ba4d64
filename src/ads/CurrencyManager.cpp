/*
 * Adds earnings to a total kept in PlayerPrefs and holds its text in a field, through one shared
 * instance.
 */
#include "ads/CurrencyManager.h"

#include <string>

#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

CurrencyManager* CurrencyManager::Instance = nullptr;

void CurrencyManager::Awake() {
  // The first one to wake stays the instance.
  if (!Instance) Instance = this;
}

void CurrencyManager::OnDestroy() {
  // A later duplicate must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

void CurrencyManager::UpdateCurrencyAmount(int amount) {
  int total = PlayerPrefs::AddIntSaturating(keys::kTotalEarning, amount);
  CurrencyText = std::to_string(total);
}

HUNT_REFLECT(CurrencyManager) {
  r.Instance(&CurrencyManager::Instance)
      .Field("CurrencyText", &CurrencyManager::CurrencyText)
      .Op("UpdateCurrencyAmount", &CurrencyManager::UpdateCurrencyAmount);
}

}  // namespace hunt
