#include "hunt/CoinAnim.h"

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace hunt {
namespace {

constexpr float kScatterTime = 0.3f;  // [s, real time]
constexpr float kFlightDelay = 0.5f;  // [s, game time]
constexpr float kHideDelay = 1.8f;    // after the flight starts [s, game time]

std::vector<GameObject*> Coins(const GameObject& burst) {
  std::vector<GameObject*> out;
  for (Transform* child : burst.transform().children()) out.push_back(&child->gameObject());
  return out;
}

}  // namespace

void CoinAnim::OnEnable() {
  // A burst shown again starts over: the coins of the last one stop where they are.
  CancelInvoke();
  const Vector3 origin = transform().position();
  for (GameObject* coin : Coins(gameObject())) Tweens::KillTarget(coin);

  i = 0;
  for (GameObject* coin : Coins(gameObject())) {
    coin->SetActive(true);
    const Vector3 spot = origin + Vector3(static_cast<float>(Random::RangeInclusive(-20, 19)),
                                          static_cast<float>(Random::RangeInclusive(-20, 19)), 1);
    Tweens::Move(coin->transform(), spot, kScatterTime).SetEase(Ease::InOutFlash).SetUpdate(true);
    ++i;
  }
  Invoke("CallToHide", kFlightDelay);
}

void CoinAnim::OnDisable() { CancelInvoke(); }

void CoinAnim::CallToHide() {
  const Vector3 goal = upperCoinPos ? upperCoinPos->transform().position() : transform().position();
  i = 0;
  for (GameObject* coin : Coins(gameObject())) {
    Tweens::KillTarget(coin);  // a scatter still under way gives way to the flight
    float d = Random::value();
    if (d > 0.5f) d = 0.2f;
    Ref<GameObject> held(coin);
    Tweens::Move(coin->transform(), goal, d)
        .SetEase(Ease::InOutFlash)
        .SetUpdate(true)
        .OnComplete([this, held] {
          if (GameObject* c = held.get()) HideCoin(c);
        });
    ++i;
  }
  Invoke("HideBurst", kHideDelay, [this] { gameObject().SetActive(false); });
}

void CoinAnim::HideCoin(GameObject* coin) {
  if (!coin) return;
  coin->transform().SetLocalPosition(Vector3::zero());
  coin->SetActive(false);
}

HUNT_REFLECT(CoinAnim) {
  r.Field("upperCoinPos", &CoinAnim::upperCoinPos).Field("i", &CoinAnim::i).Op("CallToHide", &CoinAnim::CallToHide);
}

}  // namespace hunt
