/*
 * Turns a gun's base stats and stored upgrade levels into the start and end values of four
 * animated bars. SetStartFromGun and UpdateBar both read the levels at the moment they are called,
 * so a caller that raises a level calls the first before storing it and the second after; the bar
 * then moves across the difference.
 */
#include "menus/SpecificationsHandler.h"

#include "menus/Menu_Manager.h"
#include "menus/_CarSpecification.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt {

namespace {

// Both ends must be set before WaitforStart, which turns them into the bar's fill values. With
// base 40, startBonus 5 and level 1 the bar runs from 45 to 50. An unset bar is skipped.
void StartBar(_CarSpecification* bar, int base, int startBonus, int level) {
  if (!bar) return;
  bar->prevalue = static_cast<float>(base + startBonus);
  bar->BarValue = base + SpecificationsHandler::Bonus(level);
  bar->WaitforStart();
}

}  // namespace

// The Pre fields take bonuses, not levels: level 0 is stored as 5, level 10 as 55.
void SpecificationsHandler::SetStartFromGun(int gun) {
  PrePower = Bonus(PlayerPrefs::GetInt(keys::Power(gun)));
  PreScope = Bonus(PlayerPrefs::GetInt(keys::Scope(gun)));
  PreInfrared = Bonus(PlayerPrefs::GetInt(keys::Infrared(gun)));
  PreAccuracy = Bonus(PlayerPrefs::GetInt(keys::Accuracy(gun)));
}

void SpecificationsHandler::UpdateBar() {
  const int gun = Menu_Manager::instance ? Menu_Manager::instance->GunCounter : 0;
  StartBar(PowerTxt.get(), Power, PrePower, PlayerPrefs::GetInt(keys::Power(gun)));
  StartBar(ScopeTxt.get(), Scope, PreScope, PlayerPrefs::GetInt(keys::Scope(gun)));
  StartBar(InfraredTxt.get(), Infrared, PreInfrared, PlayerPrefs::GetInt(keys::Infrared(gun)));
  StartBar(AccuracyTxt.get(), Accuracy, PreAccuracy, PlayerPrefs::GetInt(keys::Accuracy(gun)));
}

HUNT_REFLECT(SpecificationsHandler) {
  r.Field("Power", &SpecificationsHandler::Power)
      .Field("Scope", &SpecificationsHandler::Scope)
      .Field("Infrared", &SpecificationsHandler::Infrared)
      .Field("Accuracy", &SpecificationsHandler::Accuracy)
      .Field("PowerTxt", &SpecificationsHandler::PowerTxt)
      .Field("ScopeTxt", &SpecificationsHandler::ScopeTxt)
      .Field("InfraredTxt", &SpecificationsHandler::InfraredTxt)
      .Field("AccuracyTxt", &SpecificationsHandler::AccuracyTxt)
      .Field("PrePower", &SpecificationsHandler::PrePower)
      .Field("PreScope", &SpecificationsHandler::PreScope)
      .Field("PreInfrared", &SpecificationsHandler::PreInfrared)
      .Field("PreAccuracy", &SpecificationsHandler::PreAccuracy)
      .Op("UpdateBar", &SpecificationsHandler::UpdateBar);
}

}  // namespace hunt
