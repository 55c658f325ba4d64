#pragma once
// The upgrade screen of the gun selection: one row per stat (power, scope, infrared, accuracy) with a
// bar of 11 pips (level 0 shows one, level 10 all), the price of the next level (50 x level + 50 coins)
// and two buttons, upgrade with coins and upgrade by a rewarded video. It raises the levels of the gun
// the carousel shows (Menu_Manager::instance->GunCounter). A level goes up to 10.
//
// One live instance: the first to wake is `instance`, a later one destroys itself.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class Text;

class Upgradation : public Component {
  HUNT_COMPONENT(Upgradation)

 public:
  void Awake() override;     // instance, or self-destruction
  void Start() override;     // pips and prices
  void OnEnable() override;  // CheckBtnsStatus 0.1 s later
  void OnDestroy() override;

  // ---- Buttons ----
  void PowerUpgrade();  // with coins
  void ScopeUpgrade();
  void InfraredUpgrade();
  void AccuracyUpgrade();
  // Marks the video upgrade of stat `VideoNumber` (0 power, 1 scope, 2 infrared, 3 accuracy) and asks for
  // the rewarded video, with AfterVideoWatch as its reward [nothing without internet reachability].
  void BeforeVideoWatch(int VideoNumber);
  // The reward: one level of stat VideoNum, free.
  void AfterVideoWatch();

  // ---- Also called by the carousel ----
  void UpgradeBar();              // pips of the shown gun
  void OnNextClickUpdatePrice();  // pips and the four prices
  void CheckBtnsStatus();         // coin and video buttons from the levels and the balance

  static constexpr int kMaxLevel = 10;
  // Price of the next level from level `level` [coins].
  static constexpr int PriceFor(int level) { return 50 * level + 50; }

  // ---- Fields, in the design's order ----
  static Upgradation* instance;
  Ref<GameObject> PowerBar;  // children 0..10 are the pips
  Ref<GameObject> ScopeBar;
  Ref<GameObject> InfraredBar;
  Ref<GameObject> AccuracyBar;
  Ref<Text> PowerPriceTxt;
  Ref<Text> ScopePriceTxt;
  Ref<Text> InfraredPriceTxt;
  Ref<Text> AccuracyPriceTxt;
  Ref<GameObject> BuyCoinPower;
  Ref<GameObject> BuyCoinScope;
  Ref<GameObject> BuyCoinInfrared;
  Ref<GameObject> BuyCoinAccuracy;
  Ref<GameObject> VideoPower;
  Ref<GameObject> VideoScope;
  Ref<GameObject> VideoInfrared;
  Ref<GameObject> VideoAccuracy;
  int PowerPrice = 0;
  int ScopePrice = 0;
  int InfraredPrice = 0;
  int AccuracyPrice = 0;
  int VideoNum = 0;  // stat of the pending video upgrade
  Ref<AudioSource> UpgradeAS;
  std::vector<std::string> UpgradeSounds;  // clip per stat, in the rows' order

 private:
  struct Row;
  Row RowOf(int stat);
  // One level up for `stat` of the shown gun [no coins taken]; `playSound` starts the row's sound,
  // otherwise it is only selected.
  void RaiseLevel(int stat, bool playSound);
  void CoinUpgrade(int stat);
};

}  // namespace hunt
