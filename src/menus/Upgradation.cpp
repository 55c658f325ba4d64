/*
 * Raises the stats of the gun on show, for coins or for a rewarded video; both ways end in
 * RaiseLevel. RowOf maps a stat number to the gun's store key and the row's widgets, so the steps
 * are written once for all four stats. The price fields act as a cache: OnNextClickUpdatePrice
 * fills them and RaiseLevel renews one, while CheckBtnsStatus and CoinUpgrade only read them.
 * After a change of gun they hold the previous gun's prices until OnNextClickUpdatePrice runs.
 */
#include "menus/Upgradation.h"

#include <string>

#include "ads/RemoteValues.h"
#include "menus/Menu_Manager.h"
#include "menus/SpecificationsHandler.h"
#include "platform/app/Application.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

Upgradation* Upgradation::instance = nullptr;

namespace {

constexpr float kCheckDelay = 0.1f;  // [s of game time] after the screen is shown
constexpr int kStats = 4;

// An unset reference is skipped, so a row may do without one of its buttons.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

int ShownGun() { return Menu_Manager::instance ? Menu_Manager::instance->GunCounter : 0; }

}  // namespace

// What one stat row is made of; every row is handled by the same steps.
struct Upgradation::Row {
  std::string key;  // upgrade level of the shown gun
  int* price;
  Ref<Text>* priceText;
  Ref<GameObject>* pips;
  Ref<GameObject>* coinButton;
  Ref<GameObject>* videoButton;
};

// The key belongs to the gun shown at the time of the call, so a Row must not be kept across a
// change of gun. The pointers lead to this screen's own fields, and a write through `price`
// changes the cached price. Any number outside 0 to 2 gets the accuracy row, so callers must check
// the range themselves.
Upgradation::Row Upgradation::RowOf(int stat) {
  const int g = ShownGun();
  switch (stat) {
    case 0: return {keys::Power(g), &PowerPrice, &PowerPriceTxt, &PowerBar, &BuyCoinPower, &VideoPower};
    case 1: return {keys::Scope(g), &ScopePrice, &ScopePriceTxt, &ScopeBar, &BuyCoinScope, &VideoScope};
    case 2:
      return {keys::Infrared(g), &InfraredPrice, &InfraredPriceTxt, &InfraredBar, &BuyCoinInfrared, &VideoInfrared};
    default:
      return {keys::Accuracy(g), &AccuracyPrice, &AccuracyPriceTxt, &AccuracyBar, &BuyCoinAccuracy, &VideoAccuracy};
  }
}

// ---------------------------------------------------------------- lifecycle

void Upgradation::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void Upgradation::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here, and must not clear the pointer to the
  // live screen.
  if (instance == this) instance = nullptr;
}

void Upgradation::Start() { OnNextClickUpdatePrice(); }

// The check means something only once Start has filled the prices: while they are still 0, a
// balance of 0 already counts as enough and no video button is offered.
void Upgradation::OnEnable() { Invoke("CheckBtnsStatus", kCheckDelay); }

// ---------------------------------------------------------------- pips, prices, buttons

void Upgradation::UpgradeBar() {
  for (int stat = 0; stat < kStats; ++stat) {
    Row row = RowOf(stat);
    GameObject* pips = row.pips->get();
    if (!pips) continue;
    const int level = PlayerPrefs::GetInt(row.key);
    // The pip index equals the level, so level 3 lights pips 0 to 3, four in all. The rest are
    // switched off explicitly, because the gun shown before may have had more lit.
    for (int pip = 0; pip <= kMaxLevel; ++pip) {
      if (Transform* child = pips->transform().GetChild(pip)) child->gameObject().SetActive(pip <= level);
    }
  }
}

void Upgradation::OnNextClickUpdatePrice() {
  UpgradeBar();
  for (int stat = 0; stat < kStats; ++stat) {
    Row row = RowOf(stat);
    *row.price = PriceFor(PlayerPrefs::GetInt(row.key));
    if (Text* text = row.priceText->get()) text->text = std::to_string(*row.price);
  }
}

void Upgradation::CheckBtnsStatus() {
  const int balance = PlayerPrefs::GetInt(keys::kCoins);
  for (int stat = 0; stat < kStats; ++stat) {
    Row row = RowOf(stat);
    // The level is tested before the balance: at level 10 the video button is hidden even when the
    // coins fall short, a case in which the second branch would show it.
    if (PlayerPrefs::GetInt(row.key) >= kMaxLevel) {
      Show(*row.videoButton, false);
    } else if (balance < *row.price) {
      Show(*row.coinButton, false);
      Show(*row.videoButton, true);
    }
  }
}

// ---------------------------------------------------------------- upgrades

void Upgradation::RaiseLevel(int stat, bool playSound) {
  // The size check lets UpgradeSounds be shorter than the list of stats; a stat without an entry
  // leaves the source's clip as it is.
  if (AudioSource* sound = UpgradeAS.get(); sound && stat < static_cast<int>(UpgradeSounds.size())) {
    sound->clip = UpgradeSounds[static_cast<std::size_t>(stat)];
    if (playSound) sound->Play();
  }
  const int g = ShownGun();
  SpecificationsHandler* stats = Menu_Manager::instance ? Menu_Manager::instance->StatsOf(g) : nullptr;
  // Must run before the new level is stored, because it saves the old bonuses as the bars'
  // starting points. Going from level 3 to 4, the bar starts at a bonus of 20 and UpdateBar takes
  // it to 25.
  if (stats) stats->SetStartFromGun(g);
  Row row = RowOf(stat);
  // There is no upper limit here: CoinUpgrade and AfterVideoWatch both turn level 10 away before
  // calling.
  const int level = PlayerPrefs::GetInt(row.key) + 1;
  PlayerPrefs::SetInt(row.key, level);
  *row.price = PriceFor(level);
  if (Text* text = row.priceText->get()) text->text = std::to_string(*row.price);
  if (GameObject* pips = row.pips->get()) {
    // Lighting one pip is enough, as the level rises by one and UpgradeBar has lit those below.
    if (Transform* pip = pips->transform().GetChild(level)) pip->gameObject().SetActive(true);
  }
  // This restarts all four bars, but the three stats that were not raised have equal start and end
  // values.
  if (stats) stats->UpdateBar();
}

void Upgradation::CoinUpgrade(int stat) {
  Row row = RowOf(stat);
  if (PlayerPrefs::GetInt(row.key) >= kMaxLevel) return;
  const int cost = *row.price;
  const int balance = PlayerPrefs::GetInt(keys::kCoins);
  if (balance < cost) {
    // With the level below 10 and too few coins, this recheck swaps the row's coin button for its
    // video button.
    CheckBtnsStatus();
    return;
  }
  // The coins are taken at the current level's price, before RaiseLevel overwrites that field with
  // the next one: from level 3 this takes 200 and the row then shows 250.
  PlayerPrefs::SetInt(keys::kCoins, balance - cost);
  RaiseLevel(stat, true);
}

void Upgradation::PowerUpgrade() { CoinUpgrade(0); }
void Upgradation::ScopeUpgrade() { CoinUpgrade(1); }
void Upgradation::InfraredUpgrade() { CoinUpgrade(2); }
void Upgradation::AccuracyUpgrade() { CoinUpgrade(3); }

void Upgradation::BeforeVideoWatch(int VideoNumber) {
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  PlayerPrefs::SetInt(keys::kUpgradeVideo, 1);
  // The reward callback is given no stat number, so the choice waits here until AfterVideoWatch
  // reads it.
  VideoNum = VideoNumber;
  if (RemoteValues* rv = RemoteValues::Instance) {
    // The Ref is checked when the reward arrives, since the screen may have been destroyed while
    // the video played.
    rv->Show_Direct_Rewarded_Video([self = Ref<Upgradation>(this)] {
      if (Upgradation* screen = self.get()) screen->AfterVideoWatch();
    });
  }
}

void Upgradation::AfterVideoWatch() {
  // Without this check RowOf would treat a number such as 7 as accuracy and raise that stat.
  if (VideoNum < 0 || VideoNum >= kStats) return;
  // The level is read now rather than when the video was requested, so a stat that has reached 10
  // in the meantime stays there.
  if (PlayerPrefs::GetInt(RowOf(VideoNum).key) >= kMaxLevel) return;
  RaiseLevel(VideoNum, false);
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(Upgradation) {
  r.Instance(&Upgradation::instance)
      .Field("PowerBar", &Upgradation::PowerBar)
      .Field("ScopeBar", &Upgradation::ScopeBar)
      .Field("InfraredBar", &Upgradation::InfraredBar)
      .Field("AccuracyBar", &Upgradation::AccuracyBar)
      .Field("PowerPriceTxt", &Upgradation::PowerPriceTxt)
      .Field("ScopePriceTxt", &Upgradation::ScopePriceTxt)
      .Field("InfraredPriceTxt", &Upgradation::InfraredPriceTxt)
      .Field("AccuracyPriceTxt", &Upgradation::AccuracyPriceTxt)
      .Field("BuyCoinPower", &Upgradation::BuyCoinPower)
      .Field("BuyCoinScope", &Upgradation::BuyCoinScope)
      .Field("BuyCoinInfrared", &Upgradation::BuyCoinInfrared)
      .Field("BuyCoinAccuracy", &Upgradation::BuyCoinAccuracy)
      .Field("VideoPower", &Upgradation::VideoPower)
      .Field("VideoScope", &Upgradation::VideoScope)
      .Field("VideoInfrared", &Upgradation::VideoInfrared)
      .Field("VideoAccuracy", &Upgradation::VideoAccuracy)
      .Field("PowerPrice", &Upgradation::PowerPrice)
      .Field("ScopePrice", &Upgradation::ScopePrice)
      .Field("InfraredPrice", &Upgradation::InfraredPrice)
      .Field("AccuracyPrice", &Upgradation::AccuracyPrice)
      .Field("VideoNum", &Upgradation::VideoNum)
      .Field("UpgradeAS", &Upgradation::UpgradeAS)
      .Field("UpgradeSounds", &Upgradation::UpgradeSounds)
      .Op("PowerUpgrade", &Upgradation::PowerUpgrade)
      .Op("ScopeUpgrade", &Upgradation::ScopeUpgrade)
      .Op("InfraredUpgrade", &Upgradation::InfraredUpgrade)
      .Op("AccuracyUpgrade", &Upgradation::AccuracyUpgrade)
      .Op("BeforeVideoWatch", &Upgradation::BeforeVideoWatch)
      .Op("AfterVideoWatch", &Upgradation::AfterVideoWatch)
      .Op("UpgradeBar", &Upgradation::UpgradeBar)
      .Op("OnNextClickUpdatePrice", &Upgradation::OnNextClickUpdatePrice)
      .Op("CheckBtnsStatus", &Upgradation::CheckBtnsStatus);
}

}  // namespace hunt
