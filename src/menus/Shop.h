#pragma once
// The shop panel: three coin packs, remove-ads, unlock all guns, unlock all levels and unlock everything.
// Each button buys its item through the store's purchase service; only a completed purchase grants it:
// the grant is written to the saved progress store, then reported to analytics (an in-app purchase event
// at price 0 with the item's id and name). A failed or cancelled purchase grants nothing.
//
// The grant does not need the shop: a purchase that completes after the panel (or the whole menu) is gone
// is still granted and reported; only the balance text waits for a shop to show it. Remove-ads (and
// unlock-everything, which includes it) also stores "RemoveAds", the flag the ad controllers obey.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hunt {

class Text;

class Shop : public Component {
  HUNT_COMPONENT(Shop)

 public:
  enum class Item { CoinPack1, CoinPack2, CoinPack3, RemoveAds, UnlockAllGuns, UnlockAllLevels, UnlockCompleteGame };

  // ---- The item buttons ----
  void CoinPack1();           // +10000 coins
  void CoinPack2();           // +30000 coins
  void CoinPack3();           // +45000 coins
  void RemoveAds();           // no more banners, interstitials or app-open ads
  void UnlockAllGuns();       // guns 2 to 10
  void UnlockAllLevels();     // every level of every mode
  void UnlockCompleteGame();  // all of the above but the coins

  // Writes the item's grant to the store and then logs its purchase event (through RemoteValues::Instance
  // when there is one). What a completed purchase runs.
  static void Grant(Item item);
  // The store's product id of the item, also its analytics item name ("Shop_Pack1" ...).
  static std::string_view ProductId(Item item);

  // Shows the balance ("coins") in Coins.
  void ShowBalance();

  void OnEnable() override;  // the balance, each time the panel shows
  void RemapRefs(const CloneMap& map) override;

  Ref<Text> Coins;  // the shop's balance text

 private:
  void Buy(Item item);
};

}  // namespace hunt
