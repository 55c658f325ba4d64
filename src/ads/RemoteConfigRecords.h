#pragma once
// The records of the ad configuration document ("RemoteJsonValues"). Each record's fields carry the
// document's JSON keys as their names, nested the same way; the records are plain data. Reading a
// document writes over the records in place: a key present sets its field, an absent key leaves it.
//
// Spellings such as "Other_Varibles", "SqaureBannerPosition" and "AdmobIntersitialId1" are the
// document's own and must stay as they are: live configurations use them.
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

// ---- Placement record shapes ----

// App-open, interstitial and rewarded placements.
struct AdRecord {
  bool AdStatus = false;  // the placement is on
  std::string AdType;     // "Admob", "MAX" (or "TimerAd" for interstitials), compared exactly
};

struct BannerAdRecord {
  bool AdStatus = false;
  std::string AdType;
  std::string AdSize;          // "Banner", "Adaptive" or "Smart"
  std::string BannerPosition;  // "TopCenter", "TopLeft", "TopRight", "BottomCenter", "BottomLeft", "BottomRight"
};

struct SquareBannerAdRecord {
  bool AdStatus = false;
  std::string AdType;
  std::string SqaureBannerPosition;  // "TopLeft", "TopRight", "BottomLeft", "BottomRight", "CenterLeft", "CenterRight"
};

// ---- Ad unit ids ----

struct AdmobIds {
  std::string AdmobBannerId1, AdmobBannerId2, AdmobBannerId3;
  std::string AdmobSquareBannerId1, AdmobSquareBannerId2, AdmobSquareBannerId3;
  std::string AdmobIntersitialId1, AdmobIntersitialId2, AdmobIntersitialId3;
  std::string AdmobRewardedId1, AdmobRewardedId2, AdmobRewardedId3;
  std::string AdmobAppOpenId;
};

struct MaxIds {
  std::string MaxBannerId, MaxIntersitialId, MaxRewardedId, MaxMRecId;
};

struct AdIds {
  hunt::AdmobIds AdmobIds;
  hunt::MaxIds MaxIds;
};

// ---- App-open placements ----
struct OnPauseAppOpen : AdRecord {};
struct RateUsAppOpen : AdRecord {};
struct MoreGamesAppOpen : AdRecord {};
struct CrossPromoAppOpen : AdRecord {};
struct PrivacyPolicyAppOpen : AdRecord {};

struct AppOpen {
  OnPauseAppOpen OnPause_AppOpen;
  RateUsAppOpen RateUs_AppOpen;
  MoreGamesAppOpen MoreGames_AppOpen;
  CrossPromoAppOpen CrossPromo_AppOpen;
  PrivacyPolicyAppOpen PrivacyPolicy_AppOpen;
};

// ---- Banner placements ----
struct PrivacyPolicyBanner : BannerAdRecord {};
struct MainMenuScreenBanner : BannerAdRecord {};
struct VehicleSelectionBanner : BannerAdRecord {};
struct ModeSelectionBanner : BannerAdRecord {};
struct LevelSelectionBanner : BannerAdRecord {};
struct IAPScreenBanner : BannerAdRecord {};
struct GamePlayBanner : BannerAdRecord {};
struct GameCompleteBanner : BannerAdRecord {};
struct GameFailBanner : BannerAdRecord {};
struct GameTimeUpBanner : BannerAdRecord {};
struct PauseMenuBanner : BannerAdRecord {};

struct Banner {
  PrivacyPolicyBanner PrivacyPolicy_Banner;
  MainMenuScreenBanner MainMenuScreen_Banner;
  VehicleSelectionBanner VehicleSelection_Banner;
  ModeSelectionBanner ModeSelection_Banner;
  LevelSelectionBanner LevelSelection_Banner;
  IAPScreenBanner IAPScreen_Banner;
  GamePlayBanner GamePlay_Banner;
  GameCompleteBanner GameComplete_Banner;
  GameFailBanner GameFail_Banner;
  GameTimeUpBanner GameTimeUp_Banner;
  PauseMenuBanner PauseMenu_Banner;
};

// ---- Square banner placements ----
struct ExitPanelSquareBanner : SquareBannerAdRecord {};
struct LoadingScreenSquareBanner : SquareBannerAdRecord {};
struct GameplaySquareBanner : SquareBannerAdRecord {};

struct SquareBanner {
  ExitPanelSquareBanner ExitPanel_SquareBanner;
  LoadingScreenSquareBanner LoadingScreen_SquareBanner;
  GameplaySquareBanner Gameplay_SquareBanner;
};

// ---- Interstitial placements ----
struct MainMenuPlayInterstitial : AdRecord {};
struct PauseButtonInterstitial : AdRecord {};
struct PauseHomeInterstitial : AdRecord {};
struct GameOverScreenInterstitial : AdRecord {};
struct GameOverHomeInterstitial : AdRecord {};
struct GarageSelectionInterstitial : AdRecord {};
struct ModeSelectionInterstitial : AdRecord {};
struct LevelSelectionInterstitial : AdRecord {};
struct EnvironmentSelectionInterstitial : AdRecord {};
struct CharacterSelectionInterstitial : AdRecord {};
struct BackLevelToModeInterstitial : AdRecord {};
struct BackModeToGarageInterstitial : AdRecord {};
struct BackGarageToMainMenuInterstitial : AdRecord {};
struct ExitButtonInterstitial : AdRecord {};
struct GameOverNextInterstitial : AdRecord {};
struct GameOverNextToGarageInterstitial : AdRecord {};

struct Interstitial {
  MainMenuPlayInterstitial MainMenuPlay_Interstitial;
  PauseButtonInterstitial PauseButton_Interstitial;
  PauseHomeInterstitial PauseHome_Interstitial;
  GameOverScreenInterstitial GameOverScreen_Interstitial;
  GameOverHomeInterstitial GameOverHome_Interstitial;
  GarageSelectionInterstitial GarageSelection_Interstitial;
  ModeSelectionInterstitial ModeSelection_Interstitial;
  LevelSelectionInterstitial LevelSelection_Interstitial;
  EnvironmentSelectionInterstitial EnvironmentSelection_Interstitial;
  CharacterSelectionInterstitial CharacterSelection_Interstitial;
  BackLevelToModeInterstitial Back_LevelToMode_Interstitial;
  BackModeToGarageInterstitial Back_ModeToGarage_Interstitial;
  BackGarageToMainMenuInterstitial Back_GarageToMainMenu_Interstitial;
  ExitButtonInterstitial ExitButton_Interstitial;
  GameOverNextInterstitial GameOverNext_Interstitial;
  GameOverNextToGarageInterstitial GameOverNextToGarage_Interstitial;
};

// ---- Rewarded placements (the three restart records govern the restart interstitials) ----
struct ModeSelection3xRewarded : AdRecord {};
struct DailyReward2xRewarded : AdRecord {};
struct ShopPanelFreeCoinsRewarded : AdRecord {};
struct UnlockMissionRewarded : AdRecord {};
struct FuelGameplayRewarded : AdRecord {};
struct TimeGameplayRewarded : AdRecord {};
struct HealthGameplayRewarded : AdRecord {};
struct FreeCoinsVehicleSelectionRewarded : AdRecord {};
struct TryCarVideoRewarded : AdRecord {};
struct UnlockTrialCarRewarded : AdRecord {};
struct SkipMissionGameFailedRewarded : AdRecord {};
struct MissionComplete2xRewardRewarded : AdRecord {};
struct GameCompleteRestartRewarded : AdRecord {};
struct GameFailedRestartRewarded : AdRecord {};
struct PauseRestartRewarded : AdRecord {};
struct SkipMissionGamePlayRewarded : AdRecord {};
struct ReviveRewarded : AdRecord {};

struct Rewarded {
  ModeSelection3xRewarded ModeSelection3x_Rewarded;
  DailyReward2xRewarded DailyReward2x_Rewarded;
  ShopPanelFreeCoinsRewarded ShopPanelFreeCoins_Rewarded;
  UnlockMissionRewarded UnlockMission_Rewarded;
  FuelGameplayRewarded FuelGameplay_Rewarded;
  TimeGameplayRewarded TimeGameplay_Rewarded;
  HealthGameplayRewarded HealthGameplay_Rewarded;
  FreeCoinsVehicleSelectionRewarded FreeCoinsVehicleSelection_Rewarded;
  TryCarVideoRewarded TryCarVideo_Rewarded;
  UnlockTrialCarRewarded UnlockTrialCar_Rewarded;
  SkipMissionGameFailedRewarded SkipMissionGameFailed_Rewarded;
  MissionComplete2xRewardRewarded MissionComplete2xReward_Rewarded;
  GameCompleteRestartRewarded GameCompleteRestart_Rewarded;
  GameFailedRestartRewarded GameFailedRestart_Rewarded;
  PauseRestartRewarded PauseRestart_Rewarded;
  SkipMissionGamePlayRewarded SkipMissionGamePlay_Rewarded;
  ReviveRewarded Revive_Rewarded;
};

// ---- The automatic interstitial and the other settings ----
struct AutoAdInterstitial {
  bool AdStatus = false;
  std::string AdType;
  float AdShowTime = 0;  // [s] period of the automatic interstitial
};

struct OtherVaribles {
  bool Check_Device_Internet = false;  // the game needs a connection while this is on
  float Random_AdsTimer = 0;           // [s] period of the interstitial timer
};

// The root record: the whole document.
struct RemoteValuesLoad {
  hunt::AdIds AdIds;
  hunt::AppOpen AppOpen;
  hunt::Banner Banner;
  hunt::SquareBanner SquareBanner;
  hunt::Interstitial Interstitial;
  hunt::Rewarded Rewarded;
  AutoAdInterstitial AutoAd_Interstitial;
  OtherVaribles Other_Varibles;
};

// What reading a document found wrong; empty when it was read cleanly.
struct RemoteConfigReadReport {
  bool parsed = true;                 // false: the text was not a JSON object, nothing was written
  std::vector<std::string> problems;  // one sentence each, naming the key path ("Banner.GamePlay_Banner.AdStatus")
  bool ok() const { return parsed && problems.empty(); }
};

// Reading, writing and the two fixed value sets of the records.
class RemoteConfigRecords {
 public:
  // Reads the JSON document `text` over `records` in place. Present keys overwrite, absent keys keep
  // their field, unknown keys are ignored. Placement records, the id records, the automatic interstitial
  // and "Other_Varibles" are committed whole: when any of their keys has the wrong JSON type (or the
  // record is not an object) that record keeps every value it had and the fault goes in the report.
  // Text that is not a JSON object leaves every record as it was [report.parsed false]. Never throws.
  static RemoteConfigReadReport Read(std::string_view text, RemoteValuesLoad& records);
  // The records as one compact JSON text, keys in document order [no white space].
  static std::string Write(const RemoteValuesLoad& records);

  // The document applied when the configuration has no "RemoteJsonValues": every key, placeholder ids.
  static const std::string& FallbackDocument();
  // The fallback document's values as records.
  static const RemoteValuesLoad& FallbackRecords();
  // Writes the built-in placement defaults (used when no configuration could be had at all): every
  // placement group and the automatic interstitial; ids and "Other_Varibles" keep their values, and of the
  // banners' "AdSize" only "PrivacyPolicy_Banner"'s is written.
  static void WriteBuiltInDefaults(RemoteValuesLoad& records);
};

}  // namespace hunt
