/*
 * Applies the shared progress rules directly to PlayerPrefs and keeps no state of its own. Seeding
 * checks a marker or a missing key first, so repeated calls leave existing progress alone.
 * Selecting a mode or level overwrites the previous choice.
 */
#include "progress/Progress.h"

#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

namespace hunt::progress {

bool FirstRunInit() {
  if (PlayerPrefs::GetInt(keys::kOnetime) != 0) return false;
  PlayerPrefs::SetInt(keys::kSensitivity, 1);
  PlayerPrefs::SetInt(keys::kGameQuality, 1);
  PlayerPrefs::SetInt(keys::kUnlockLevel, 0);
  PlayerPrefs::SetInt(keys::kOnetime, 1);
  PlayerPrefs::SetInt(keys::kGameOverGunCheck, 2);
  return true;
}

void ClampUnlockLevelOnMenuWake() {
  if (PlayerPrefs::GetInt(keys::kUnlockLevel) == 51) PlayerPrefs::SetInt(keys::kUnlockLevel, 50);
}

void SelectMode(int mode) {
  PlayerPrefs::SetInt(keys::kModeNumber, mode);
  std::string counter = keys::UnlockLevel(mode);
  // For mode 0 this creates "UnlockLevel0"; kUnlockLevel is not touched here.
  if (!PlayerPrefs::HasKey(counter)) PlayerPrefs::SetInt(counter, 0);
  if (mode == 0) PlayerPrefs::SetString(keys::kModeNameString, kDeerModeName);
}

void CreateGunVideoCounters(int gunCount) {
  // Starts at 1, so gun index 0 gets no counter, and a count of 0 or 1 writes nothing.
  for (int g = 1; g < gunCount; ++g) {
    std::string key = keys::GunVideoUnlock(g);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 2);
  }
}

void SelectLevel(int mode, int level) {
  PlayerPrefs::SetInt(keys::ModeCurrentLevel(mode), level);
  PlayerPrefs::SetInt(keys::kLevelNumberSelectedString, level + 1);
  // Mode 2, level 3 stores 23 here, after 3 and 4 above.
  PlayerPrefs::SetInt(keys::kLevelNo, GlobalLevelIndex(mode, level));
}

void RestoreGunAtLevelStart() {
  int pending = PlayerPrefs::GetInt(keys::kGunAgainPreCheck);
  // With 2 pending, two level starts keep the current gun and the third restores the previous one.
  if (pending != 0) {
    // Saturating so that a value the file should never hold (INT32_MIN) cannot overflow.
    PlayerPrefs::SetInt(keys::kGunAgainPreCheck, SaturatingAdd(pending, -1));
    return;
  }
  PlayerPrefs::SetInt(keys::kWeaponNo, PlayerPrefs::GetInt(keys::kPreWeaponNo));
}

}  // namespace hunt::progress
