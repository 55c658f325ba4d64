// iap: how the store answers the next purchase, seen through the shop and the `events` answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverSession.h"
#include "menus/MenuPanelsScene.h"

namespace hunt::test {
namespace {

class PurchaseCommandsTest : public DriverSession {
 protected:
  // "itemId:result" of the purchases in an `events` answer.
  std::vector<std::string> Purchases() {
    std::vector<std::string> out;
    const Json answer = Ok("events");
    for (const auto& e : answer["events"])
      if (e.value("service", "") == "Purchases") out.push_back(e.value("itemId", "") + ":" + e.value("result", ""));
    return out;
  }
};

TEST_F(PurchaseCommandsTest, EachPurchaseEndsAsToldOnceThenCompletesAgain) {
  RegisterMenuPanelsScene();
  Ok("load MenuPanelsTest");
  Ok("set coins 100");
  Ok("events");  // what the scene's start sent

  struct Case {
    const char* told;  // the iap line before the purchase, if any
    int coins;         // the balance afterwards
    const char* recorded;
  };
  for (const Case c : {Case{"iap next cancel", 100, "Shop_Pack1:cancelled"}, Case{"iap next fail", 100, "Shop_Pack1:failed"},
                       Case{nullptr, 10100, "Shop_Pack1:completed"}}) {
    SCOPED_TRACE(c.recorded);
    if (c.told) Ok(c.told);
    Ok("call Canvas/ShopPanel:Shop.CoinPack1");
    Ok("step 1");
    EXPECT_EQ(Ok("get coins")["value"], c.coins);
    EXPECT_EQ(Purchases(), std::vector<std::string>{c.recorded});
  }

  Ok("iap next complete");
  Ok("call Canvas/ShopPanel:Shop.RemoveAds");
  Ok("step 1");
  EXPECT_EQ(Ok("get RemoveAds")["value"], 1);
}

TEST_F(PurchaseCommandsTest, WrongWordsAreErrors) {
  Error("iap next maybe", "complete, fail or cancel");
  Error("iap later complete", "next");
  Error("iap next", "iap takes 2 arguments");
}

}  // namespace
}  // namespace hunt::test
