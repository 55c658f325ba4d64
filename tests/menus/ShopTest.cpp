// Shop: every item is bought through the purchase service and granted only when the purchase completes,
// the grant written before its purchase event is reported.
#include "menus/Shop.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/RemoteValuesFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PurchaseFake.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "scenes/MenuShopPanels.h"
#include "scenes/SceneKit.h"

namespace hunt::test {
namespace {

using Json = nlohmann::json;

// GameAnalytics that lets a test look at the store at the moment each event is sent.
class ObservedGameAnalytics : public GameAnalyticsFake {
 public:
  std::function<void()> onEvent;

 protected:
  // The hook runs before the event is recorded, so it sees the store exactly as it was when the
  // event was sent. With no hook set, the event is simply recorded.
  void Emit(const nlohmann::ordered_json& entry) override {
    if (onEvent) onEvent();
    GameAnalyticsFake::Emit(entry);
  }
};

// Every key a shop item may write.
const std::vector<std::string>& GrantKeys() {
  // The names are spelled out here and in the expected changes, while the set-up writes through
  // the constants. A renamed constant would therefore fail the tests instead of quietly moving a
  // player's saved purchases to another key.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k{"coins", "Purchasing", "RemoveAds", "unlockallguns", "unlockalllevels",
                               "unlockeverythings", "UnlockLevel"};
    for (int n = 1; n <= 10; ++n) k.push_back(keys::GunObj(n));
    return k;
  }();
  return keys;
}

// Takes a snapshot of every listed key, so a grant that writes one key too many is caught as well
// as one that misses a key.
std::map<std::string, int> StoredGrants() {
  std::map<std::string, int> out;
  for (const std::string& key : GrantKeys()) out[key] = PlayerPrefs::GetInt(key);
  return out;
}

class ShopTest : public RemoteValuesTest {
 protected:
  void SetUp() override {
    RemoteValuesTest::SetUp();
    // The services are replaced after the base set-up so that these are the ones in effect. The
    // fixture keeps its own references, which lets a test read events and answer purchases
    // directly.
    Services::Set(std::shared_ptr<GameAnalyticsClient>(observed));
    Services::Set(std::shared_ptr<PurchaseClient>(purchases));
    // These values are the base of the expected results: 500 coins, level 3 and gun 1 owned.
    // Unlocking all guns therefore changes only guns 2 to 10.
    PlayerPrefs::SetInt(keys::kCoins, 500);
    PlayerPrefs::SetInt(keys::kUnlockLevel, 3);
    PlayerPrefs::SetInt(keys::GunObj(1), 1);
    GameObject& canvas = kit::Make(SceneManager::GetActiveScene(), "Canvas");
    shop = &kit::MakeShopPanel(SceneManager::GetActiveScene(), canvas);
    shop->gameObject().SetActive(true);  // the panel opens: its balance shows
    Frame();
    Clear();
    // Events sent while the panel was opening are dropped, so a test that expects an empty list
    // sees only what its purchases caused.
    observed->events.clear();
  }

  // Taps the item's button in the shop panel and answers the purchase with `result`.
  void Buy(const std::string& item, PurchaseResult result) {
    GameObject* button = GameObject::Find("Canvas/ShopPanel/" + item);
    ASSERT_NE(button, nullptr) << item;
    button->GetComponent<Button>()->Press();
    // Exactly one purchase may be open, which shows that the tap started one and that earlier ones
    // were answered. The answer below then belongs to this item.
    ASSERT_EQ(purchases->open.size(), 1u) << item;
    ASSERT_TRUE(purchases->Answer(result));
  }
  // The purchase events sent to GameAnalytics, as "itemId:cartType".
  std::vector<std::string> Purchases() const {
    // Each string also carries the amount and the currency, so "0:Shop_Pack1:0:USD" is item 0,
    // product Shop_Pack1, amount 0 in USD. The amount is taken as JSON text, so a 0.0 would not
    // match. Events of other item types are left out.
    std::vector<std::string> out;
    for (const auto& e : observed->events)
      if (e.value("itemType", "") == "IAP Purchase")
        out.push_back(e.value("itemId", "") + ":" + e.value("cartType", "") + ":" + e.at("amount").dump() + ":" +
                      e.value("currency", ""));
    return out;
  }

  std::shared_ptr<ObservedGameAnalytics> observed = std::make_shared<ObservedGameAnalytics>();
  std::shared_ptr<PurchaseFake> purchases = std::make_shared<PurchaseFake>();
  // Points into the scene, so it must not be used once a test has destroyed the panel.
  Shop* shop = nullptr;
};

TEST_F(ShopTest, EachCompletedItemWritesItsGrantThenReportsItsPurchase) {
  struct Case {
    const char* item;
    const char* product;
    std::map<std::string, int> changes;  // keys whose value differs afterwards
    const char* event;
  };
  std::map<std::string, int> allGuns;
  for (int n = 2; n <= 10; ++n) allGuns[keys::GunObj(n)] = 1;
  // Takes the first map by value, so allGuns stays unchanged for the next case. On a key present
  // in both maps, insert keeps the value of the first.
  auto with = [](std::map<std::string, int> a, const std::map<std::string, int>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // Coin results include the starting 500, so the first pack's 10000 gives 10500. The complete
  // game is the union of the ads, guns and levels grants plus its own flag, and adds no coins.
  const std::vector<Case> cases{
      {"CoinPack1", "Shop_Pack1", {{"coins", 10500}}, "0:Shop_Pack1:0:USD"},
      {"CoinPack2", "Shop_Pack2", {{"coins", 30500}}, "1:Shop_Pack2:0:USD"},
      {"CoinPack3", "Shop_Pack3", {{"coins", 45500}}, "2:Shop_Pack3:0:USD"},
      {"RemoveAds", "Remove_Ads", {{"Purchasing", 1}, {"RemoveAds", 1}}, "3:Remove_Ads:0:USD"},
      {"UnlockAllGuns", "SP_Unlock_All_Guns", with(allGuns, {{"unlockallguns", 1}}), "4:SP_Unlock_All_Guns:0:USD"},
      {"UnlockAllLevels", "SP_Unlock_All_Mission", {{"UnlockLevel", 50}, {"unlockalllevels", 1}},
       "5:SP_Unlock_All_Mission:0:USD"},
      {"UnlockCompleteGame", "SP_Unlock_Everything",
       with(allGuns, {{"UnlockLevel", 50}, {"Purchasing", 1}, {"RemoveAds", 1}, {"unlockeverythings", 1},
                      {"unlockalllevels", 1}, {"unlockallguns", 1}}),
       "6:SP_Unlock_Everything:0:USD"},
  };
  const std::map<std::string, int> before = StoredGrants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case starts from the same store.
    for (const auto& [key, value] : before) PlayerPrefs::SetInt(key, value);
    observed->events.clear();
    purchases->requested.clear();
    std::map<std::string, int> atEvent;
    // Each event overwrites the snapshot, so the one from the last event is compared below. The
    // lambda holds references to variables of this loop pass.
    observed->onEvent = [&] { atEvent = StoredGrants(); };

    Buy(c.item, PurchaseResult::Completed);

    EXPECT_EQ(purchases->requested, std::vector<std::string>{c.product});
    // The full expected store is the starting one with the case's changes laid over it, so every
    // key not named in the case must be unchanged.
    std::map<std::string, int> expected = before;
    for (const auto& [key, value] : c.changes) expected[key] = value;
    EXPECT_EQ(StoredGrants(), expected);
    EXPECT_EQ(atEvent, expected);  // the grant was in the store when the event went out
    EXPECT_THAT(Purchases(), ::testing::ElementsAre(c.event));
    // The hook refers to atEvent, which ends with this pass. Left in place, a later event would
    // write to a variable that no longer exists.
    observed->onEvent = nullptr;
  }
}

TEST_F(ShopTest, CoinPack3AddsExactly45000EachTimeAndTheBalanceShowsIt) {
  PlayerPrefs::SetInt(keys::kCoins, 1234);
  Buy("CoinPack3", PurchaseResult::Completed);
  // 1234 + 45000 = 46234, and the second purchase adds the same again to reach 91234. A coin pack
  // can be bought repeatedly.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCoins), 46234);
  Buy("CoinPack3", PurchaseResult::Completed);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCoins), 91234);
  EXPECT_EQ(shop->Coins->text, "91234");
}

TEST_F(ShopTest, AFailedOrCancelledPurchaseGrantsAndReportsNothing) {
  const std::map<std::string, int> before = StoredGrants();
  for (PurchaseResult result : {PurchaseResult::Failed, PurchaseResult::Cancelled}) {
    for (const char* item : {"CoinPack1", "CoinPack2", "CoinPack3", "RemoveAds", "UnlockAllGuns", "UnlockAllLevels",
                             "UnlockCompleteGame"}) {
      SCOPED_TRACE(std::string(item) + " " + std::string(PurchaseResultName(result)));
      Buy(item, result);
      EXPECT_EQ(StoredGrants(), before);
    }
  }
  // Checked once after all fourteen purchases, so a single event from any of them, in either
  // analytics service, fails here.
  EXPECT_TRUE(observed->events.empty());
  EXPECT_TRUE(appMetrica->events.empty());
  EXPECT_EQ(shop->Coins->text, "500");
}

// Regression: a purchase that completes once the shop (and its menu) is gone, as on the results screen,
// was granted nowhere.
TEST_F(ShopTest, APurchaseCompletingAfterTheShopIsGoneIsStillGrantedAndReported) {
  shop->CoinPack2();
  // The shop is destroyed and a frame passes while the purchase is still open, so the completion
  // has to work without the Shop object. The grant is still 500 + 30000 = 30500.
  GameObject::Destroy(&shop->gameObject());
  Frame();
  ASSERT_TRUE(purchases->Answer(PurchaseResult::Completed));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCoins), 30500);
  EXPECT_THAT(Purchases(), ::testing::ElementsAre("1:Shop_Pack2:0:USD"));
}

TEST_F(ShopTest, WithoutRemoteValuesTheGrantIsStillWritten) {
  // With RemoteValues gone the purchase event is not sent, but the grant must not depend on it:
  // the player has paid either way.
  GameObject::Destroy(&rv->gameObject());
  Frame();
  ASSERT_EQ(RemoteValues::Instance, nullptr);
  Buy("UnlockCompleteGame", PurchaseResult::Completed);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kUnlockEverythings), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRemoveAds), 1);
  EXPECT_TRUE(Purchases().empty());
}

TEST_F(ShopTest, WithoutAPurchaseServiceNothingIsSold) {
  // An empty pointer takes the service away. The item must then leave the store alone and log the
  // reason, rather than grant something unpaid.
  Services::Set(std::shared_ptr<PurchaseClient>());
  shop->RemoveAds();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRemoveAds), 0);
  EXPECT_TRUE(Logged("no purchase service"));
}

}  // namespace
}  // namespace hunt::test
