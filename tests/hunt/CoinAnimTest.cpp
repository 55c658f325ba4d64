// CoinAnim: the scatter on real time, the flight to the counter after a wait on game time, the coins
// put back and hidden, the burst hidden at the end; a paused game scatters and holds.
#include "hunt/CoinAnim.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class CoinAnimTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject& counter = GameObject::Create("CoinCounter");
    counter.transform().SetPosition({300, 500, 0});
    burst = &GameObject::Create("Coins");
    burst->transform().SetPosition({100, 100, 0});
    burst->SetActive(false);
    anim = &burst->AddComponent<CoinAnim>();
    anim->upperCoinPos = &counter;
    for (int n = 0; n < 6; ++n) {
      GameObject& coin = GameObject::Create("Coin", &burst->transform());
      coin.SetActive(false);
      coins.push_back(&coin);
    }
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }
  // True when every coin sits in the scatter area around the burst: x and y within -20..19, z + 1.
  bool Scattered() const {
    for (GameObject* coin : coins) {
      Vector3 d = coin->transform().position() - Vector3(100, 100, 0);
      if (!coin->activeSelf() || d.x < -20 || d.x > 19 || d.y < -20 || d.y > 19 || d.z != 1) return false;
    }
    return true;
  }

  GameObject* burst = nullptr;
  CoinAnim* anim = nullptr;
  std::vector<GameObject*> coins;
};

TEST_F(CoinAnimTest, CoinsScatterThenFlyToTheCounterAndTheBurstHides) {
  burst->SetActive(true);
  Advance(0.35);
  EXPECT_TRUE(Scattered());
  Advance(0.7);  // the flights take at most 0.5 s
  for (GameObject* coin : coins) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().localPosition(), Vector3::zero()) << "back in place for the next burst";
  }
  EXPECT_TRUE(burst->activeSelf());
  Advance(1.2);
  EXPECT_TRUE(burst->activeSelf());
  Advance(0.1);
  EXPECT_FALSE(burst->activeSelf()) << "1.8 s after the flights began";
}

TEST_F(CoinAnimTest, PausedGameScattersTheCoinsButHoldsTheirFlight) {
  Time::SetTimeScale(0);
  burst->SetActive(true);
  Advance(2);
  EXPECT_TRUE(Scattered()) << "the scatter runs on real time";
  Time::SetTimeScale(1);
  Advance(1.1);
  for (GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf());
}

TEST_F(CoinAnimTest, ShownAgainItStartsOver) {
  burst->SetActive(true);
  Advance(0.4);
  burst->SetActive(false);
  burst->SetActive(true);
  Advance(0.35);
  EXPECT_TRUE(Scattered());
  Advance(3);
  EXPECT_FALSE(burst->activeSelf());
  for (GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf());
}

}  // namespace
}  // namespace hunt::test
