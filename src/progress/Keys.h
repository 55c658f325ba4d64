#pragma once
// Every key of the saved progress store, spelled once. Game code names keys only through these, so a
// misspelling the saved games already carry ("Totalkill", "unlockeverythings", "GameOverGunCheck") stays
// exactly as it is. All keys hold integers except kModeNameString, which holds a string.
// Computed keys are a fixed text and a number in plain decimal: UnlockLevel(2) is "UnlockLevel2".
#include <string>
#include <string_view>

namespace hunt::keys {

// Progress and level choice.
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";  // mode-0 progress; UnlockLevel(m) for m = 1..3
inline constexpr std::string_view kModeNumber = "ModeNumber";
inline constexpr std::string_view kModeNameString = "ModeNameString";  // string
inline constexpr std::string_view kLevelNo = "LevelNo";                // 10 * mode + level within the mode
inline constexpr std::string_view kLevelNumberSelectedString = "LevelNumberSelectedString";  // an integer

// Guns and upgrades. A gun's owned flag is named after its information panel in the gun store.
inline constexpr std::string_view kWeaponNo = "WeaponNo";
inline constexpr std::string_view kPreWeaponNo = "PreWeaponNo";
inline constexpr std::string_view kGunAgainPreCheck = "GunAgainPreCheck";

// Economy.
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kTotalkill = "Totalkill";
inline constexpr std::string_view kLungsShot = "LungsShot";
inline constexpr std::string_view kHeadShot = "HeadShot";
inline constexpr std::string_view kHeartShot = "HeartShot";
inline constexpr std::string_view kWinLoseFlag = "WinLoseFlag";
inline constexpr std::string_view kUnlockAllGuns = "unlockallguns";
inline constexpr std::string_view kUnlockAllLevels = "unlockalllevels";
inline constexpr std::string_view kUnlockEverythings = "unlockeverythings";
inline constexpr std::string_view kPurchasing = "Purchasing";
inline constexpr std::string_view kRemoveAds = "RemoveAds";
inline constexpr std::string_view kTotalEarning = "TotalEarning";

// Settings.
inline constexpr std::string_view kSensitivity = "Sensitivity";
inline constexpr std::string_view kGameQuality = "GameQuality";
inline constexpr std::string_view kMusicAudio = "MusicAudio";
inline constexpr std::string_view kSoundAudio = "SoundAudio";

// Flow markers and hand-over values between scenes.
inline constexpr std::string_view kOnetime = "Onetime";
inline constexpr std::string_view kPrivacyPanel = "PrivacyPanel";
inline constexpr std::string_view kFirstTimer = "FirstTimer";
inline constexpr std::string_view kOpenGun = "OpenGun";
inline constexpr std::string_view kISTryLevelClicked = "ISTryLevelClicked";
inline constexpr std::string_view kISBackFromTryLevel = "ISBackFromTryLevel";
inline constexpr std::string_view kTryGunRestart = "TryGunRestart";
inline constexpr std::string_view kGameOverGunCheck = "GameOverGunCheck";
inline constexpr std::string_view kGunGameover = "GunGameover";
inline constexpr std::string_view kLetstrycheck = "Letstrycheck";
inline constexpr std::string_view kRateUs = "RateUs";
inline constexpr std::string_view kRewardedVideoCounter = "RewardedVideoCounter";
inline constexpr std::string_view kFirstvideo = "firstvideo";
inline constexpr std::string_view kDoubleTripleEarning = "DoubleTripleEarning";
inline constexpr std::string_view kUnlockgunlevelCount = "UnlockgunlevelCount";
inline constexpr std::string_view kUnlockEveryThingCount = "UnlockEveryThingCount";
inline constexpr std::string_view kUnlockAllLevelsCount = "UnlockAllLevelsCount";

// Pending-reward flags: 1 while the named rewarded video is pending.
inline constexpr std::string_view kGunVideo = "GunVideo";
inline constexpr std::string_view kUpgradeVideo = "UpgradeVideo";
inline constexpr std::string_view kTryGunVid = "TryGunVid";
inline constexpr std::string_view kFreeCashVid = "FreeCashVid";
inline constexpr std::string_view kDoubleVideoWatched = "DoubleVideoWatched";
inline constexpr std::string_view kSkipLevelVideoWatched = "SkipLevelVideoWatched";
inline constexpr std::string_view kLevelVideoWatched = "LevelVideoWatched";
inline constexpr std::string_view kTryLevelVideoWatched = "TryLevelVideoWatched";
inline constexpr std::string_view kGunUnlockedVideoWatched = "GunUnlockedVideoWatched";
inline constexpr std::string_view kTryGunGO = "TryGunGO";
inline constexpr std::string_view kModeVideoWatched = "ModeVideoWatched";
inline constexpr std::string_view kAdsRewardIndex = "AdsRewardIndex";  // 0 none, 1 triple reward, 2 offered gun

// Computed keys.
std::string UnlockLevel(int mode);       // "UnlockLevel" + mode: progress of mode 1..3 (mode 0 uses kUnlockLevel)
std::string Checking(int mode);          // "Checking" + mode, modes 1..3: first visit of the mode's level list
std::string ModeCurrentLevel(int mode);  // "Mode" + mode + "CurrentLevel"
std::string GunObj(int gunNumber);       // "GunObj" + gun number (1-based): gun unlocked
std::string GunVideoUnlock(int gunIndex);  // "Gun" + gun index + "VideoUnlock": videos still needed
std::string Power(int gunIndex);         // upgrade levels 0..10 of gun index g
std::string Scope(int gunIndex);
std::string Infrared(int gunIndex);
std::string Accuracy(int gunIndex);

}  // namespace hunt::keys
