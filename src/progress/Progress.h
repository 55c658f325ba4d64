#pragma once
// The progress rules that several screens share, written once against PlayerPrefs. Each writes its keys
// one after another in the order given, every write committed on its own.
#include <string>

namespace hunt::progress {

inline constexpr int kModeCount = 4;        // modes 0..3; mode 0 is "Deer_Mode"
inline constexpr int kLevelsPerMode = 10;   // levels 0..9 within a mode
inline constexpr const char* kDeerModeName = "Deer_Mode";

// Global level index ("LevelNo") of level `level` (0-based) of mode `mode`: 10 * mode + level.
constexpr int GlobalLevelIndex(int mode, int level) { return kLevelsPerMode * mode + level; }
// Gun number (1-based, "GunObj" keys and the results-screen offer) of a gun index (0-based), and back.
constexpr int GunNumberOfIndex(int gunIndex) { return gunIndex + 1; }
constexpr int GunIndexOfNumber(int gunNumber) { return gunNumber - 1; }

// Main menu, every normal start: when "Onetime" is 0, sets "Sensitivity" 1, "GameQuality" 1,
// "UnlockLevel" 0, "Onetime" 1 and "GameOverGunCheck" 2, in that order. True when it ran.
bool FirstRunInit();
// Main menu wake: "UnlockLevel" 51 becomes 50; any other value stays.
void ClampUnlockLevelOnMenuWake();
// Mode selection (main menu and level list): "ModeNumber" = mode, then "UnlockLevel"+mode = 0 when that
// key is absent (existing progress is never reset), then for mode 0 only "ModeNameString" = "Deer_Mode".
// Other modes write no name, so it keeps "Deer_Mode" once mode 0 was chosen [Limit: 0..3].
void SelectMode(int mode);
// Main menu wake: "Gun"+g+"VideoUnlock" = 2 for every gun index g in 1..gunCount-1 whose key is absent.
void CreateGunVideoCounters(int gunCount);
// Level list: "Mode"+mode+"CurrentLevel" = level, "LevelNumberSelectedString" = level + 1,
// "LevelNo" = 10 * mode + level, in that order [mode 0..3, level 0..9].
void SelectLevel(int mode, int level);
// Level start: a non-zero "GunAgainPreCheck" is lowered by one and "WeaponNo" (a tried gun) stays;
// at 0, "WeaponNo" = "PreWeaponNo".
void RestoreGunAtLevelStart();

}  // namespace hunt::progress
