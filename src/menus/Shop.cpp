/*
 * Carries a purchase from button to grant. A button hands its item to Buy, which asks the purchase
 * service for the product and leaves a callback; a completed result goes to Grant, which writes
 * PlayerPrefs and then reports the event. The Item value ties the steps together: it indexes
 * kItems for the product id and selects the grant. Buy's callback holds a Ref to the panel only to
 * redraw the balance, so the grant itself depends on nothing but the store.
 */
#include "menus/Shop.h"

#include <array>
#include <string>

#include "ads/RemoteValues.h"
#include "menus/Menu_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/PurchaseClient.h"
#include "platform/services/Services.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

namespace {

struct ItemInfo {
  const char* analyticsId;  // the item id the purchase reports carry
  const char* name;         // their item name, and the store's product id
};

// By Shop::Item, in its order.
constexpr std::array<ItemInfo, 7> kItems{{
    {"0", "Shop_Pack1"},
    {"1", "Shop_Pack2"},
    {"2", "Shop_Pack3"},
    {"3", "Remove_Ads"},
    {"4", "SP_Unlock_All_Guns"},
    {"5", "SP_Unlock_All_Mission"},
    {"6", "SP_Unlock_Everything"},
}};

constexpr int kReportedPrice = 0;     // the purchase reports carry no price
constexpr int kAllLevelsUnlocked = 50;  // "UnlockLevel" past every mode's threshold
constexpr int kFirstLockedGun = 2;    // gun number 1 is owned from the start
constexpr int kLastGun = 10;

// The enum's number is the index, with no range check, so a new Item needs its row at the same
// position in kItems: Item::RemoveAds is 3 and gives "Remove_Ads".
const ItemInfo& Info(Shop::Item item) { return kItems[static_cast<std::size_t>(item)]; }

// The saturating add keeps a balance near the int limit from wrapping round to a negative one.
void AddCoins(int amount) { PlayerPrefs::AddIntSaturating(keys::kCoins, amount); }

void UnlockGuns() {
  for (int n = kFirstLockedGun; n <= kLastGun; ++n) PlayerPrefs::SetInt(keys::GunObj(n), 1);
}

// The ad-free grant: "Purchasing" as the shop always kept it, and "RemoveAds", which the ad controllers read.
void RemoveAdsFlags() {
  PlayerPrefs::SetInt(keys::kPurchasing, 1);
  PlayerPrefs::SetInt(keys::kRemoveAds, 1);
}

void UnlockLevels() { PlayerPrefs::SetInt(keys::kUnlockLevel, kAllLevelsUnlocked); }

// The main menu's season locks follow "UnlockLevel"; with no menu there (the results screen) there is
// nothing to refresh, and the grant stands.
void RefreshSeasonLocks() {
  if (Menu_Manager* menu = Menu_Manager::instance) menu->LevelUnlockfunc();
}

}  // namespace

// The view points at a string literal in kItems, so it stays valid for the whole run.
std::string_view Shop::ProductId(Item item) { return Info(item).name; }

// Coin packs add up with each call, so one purchase must lead to one call. The other items write
// fixed values, and granting them again leaves the same store but sends another event.
void Shop::Grant(Item item) {
  switch (item) {
    case Item::CoinPack1: AddCoins(10000); break;
    case Item::CoinPack2: AddCoins(30000); break;
    case Item::CoinPack3: AddCoins(45000); break;
    case Item::RemoveAds: RemoveAdsFlags(); break;
    case Item::UnlockAllGuns:
      UnlockGuns();
      PlayerPrefs::SetInt(keys::kUnlockAllGuns, 1);
      break;
    case Item::UnlockAllLevels:
      UnlockLevels();
      PlayerPrefs::SetInt(keys::kUnlockAllLevels, 1);
      // Has to follow UnlockLevels: the locks are drawn from the stored level, and refreshing
      // earlier would leave the old ones on show.
      RefreshSeasonLocks();
      break;
    case Item::UnlockCompleteGame:
      UnlockLevels();
      UnlockGuns();
      RemoveAdsFlags();
      PlayerPrefs::SetInt(keys::kUnlockEverythings, 1);
      PlayerPrefs::SetInt(keys::kUnlockAllLevels, 1);
      PlayerPrefs::SetInt(keys::kUnlockAllGuns, 1);
      RefreshSeasonLocks();
      break;
  }
  const ItemInfo& info = Info(item);
  Log::Info("Shop: {} granted", info.name);
  // Reported last, so the grant is already stored whether or not there is a RemoteValues to report
  // it.
  if (RemoteValues* rv = RemoteValues::Instance) rv->LogIAPPurchaseEvent(kReportedPrice, info.analyticsId, info.name);
}

void Shop::Buy(Item item) {
  const std::string product(ProductId(item));
  PurchaseClient* store = Services::purchases();
  if (!store) {
    Log::Warning("Shop: no purchase service; {} cannot be bought", product);
    return;
  }
  // The callback may run after Buy has returned, so it holds its own copies of the item and the
  // product name. It captures no `this`: Grant is static, and the panel is reached through the
  // Ref, which is checked before use.
  store->Purchase(product, [item, product, shop = Ref<Shop>(this)](PurchaseResult result) {
    if (result != PurchaseResult::Completed) {
      Log::Info("Shop: purchase of {} {}; nothing granted", product, PurchaseResultName(result));
      return;
    }
    Grant(item);
    if (Shop* s = shop.get()) s->ShowBalance();
  });
}

void Shop::CoinPack1() { Buy(Item::CoinPack1); }
void Shop::CoinPack2() { Buy(Item::CoinPack2); }
void Shop::CoinPack3() { Buy(Item::CoinPack3); }
void Shop::RemoveAds() { Buy(Item::RemoveAds); }
void Shop::UnlockAllGuns() { Buy(Item::UnlockAllGuns); }
void Shop::UnlockAllLevels() { Buy(Item::UnlockAllLevels); }
void Shop::UnlockCompleteGame() { Buy(Item::UnlockCompleteGame); }

void Shop::OnEnable() { ShowBalance(); }

void Shop::ShowBalance() {
  if (Text* coins = Coins.get()) coins->text = std::to_string(PlayerPrefs::GetInt(keys::kCoins));
}

void Shop::RemapRefs(const CloneMap& map) { Coins.Remap(map); }

HUNT_REFLECT(Shop) {
  r.Field("Coins", &Shop::Coins)
      .Op("CoinPack1", &Shop::CoinPack1)
      .Op("CoinPack2", &Shop::CoinPack2)
      .Op("CoinPack3", &Shop::CoinPack3)
      .Op("RemoveAds", &Shop::RemoveAds)
      .Op("UnlockAllGuns", &Shop::UnlockAllGuns)
      .Op("UnlockAllLevels", &Shop::UnlockAllLevels)
      .Op("UnlockCompleteGame", &Shop::UnlockCompleteGame)
      .Op("ShowBalance", &Shop::ShowBalance);
}

}  // namespace hunt
