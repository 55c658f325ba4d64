#pragma once
// The ad and analytics dispatcher: one long-lived component that fetches the ad configuration, applies
// it to its records, hands the ad unit ids to the two network controllers and switches them on; then,
// for the rest of the run, every screen's placement call (banners, square banners, interstitials,
// restart interstitials, rewarded videos, app-open ads) is decided here from the placement's record at
// the moment of the call and sent to the AdMob or the MAX controller, with the ad placement event to
// AppMetrica. It also paces interstitials with two timers on game time, and fans every game event out to
// GameAnalytics, AppMetrica and Firebase. Screens reach it through RemoteValues::Instance; main loop only.
#include <functional>
#include <string>

#include "ads/RemoteConfigRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/services/AdMobAd.h"
#include "platform/services/RemoteConfigClient.h"

namespace hunt {

class GoogleAdMobController;
class MaxMediationController;

class RemoteValues : public Component {
  HUNT_COMPONENT_NOCOPY(RemoteValues)  // one dispatcher, holding a fetch subscription: never copied

 public:
  using RewardCallBack = std::function<void()>;

  // ---- Configuration ----
  // Subscribes ApplyRemoteSettings to the fetch completion and starts the fetch (nothing when inactive).
  void FetchRemoteConfiguration();
  // The fetch-completed handler: acts on the response origin only.
  void ApplyRemoteSettings(ConfigResponse configResponse);
  // Applies "RemoteJsonValues" (or the fallback document) over the records, assigns the ids, switches the
  // controllers and both timers on.
  void GetServerPlacementInfoResponse();
  // Copies the document's ad unit ids into the controllers (AdMob ones only while TestAds is off).
  void AssignAdIds();

  // ---- Mappings of record texts (store into Banner_adSize / Banner_adPosition / MaxBannerPosition) ----
  void Admob_BannerSize(const std::string& text);
  void Admob_BannerPositon(const std::string& text);
  void Max_BannerPositon(const std::string& text);
  // Square banner positions, computed by the square banner placements.
  static int AdmobSquareBannerPosition(const std::string& text);
  static int MaxSquareBannerPosition(const std::string& text);

  // ---- Banner placements ----
  void Show_PrivacyPolicy_Banner_Ad();
  void Hide_PrivacyPolicy_Banner_Ad();
  void Show_MainMenuScreen_Banner_Ad();
  void Hide_MainMenuScreen_Banner_Ad();
  void Show_VehicleSelection_Banner_Ad();
  void Hide_VehicleSelection_Banner_Ad();
  void Show_ModeSelection_Banner_Ad();
  void Hide_ModeSelection_Banner_Ad();
  void Show_LevelSelection_Banner_Ad();
  void Hide_LevelSelection_Banner_Ad();
  void Show_IAPScreen_Banner_Ad();
  void Hide_IAPScreen_Banner_Ad();
  void Show_GamePlay_Banner_Ad();
  void Hide_GamePlay_Banner_Ad();
  void Show_GameComplete_Banner_Ad();
  void Hide_GameComplete_Banner_Ad();
  void Show_GameFail_Banner_Ad();
  void Hide_GameFail_Banner_Ad();
  void Show_GameTimeUp_Banner_Ad();
  void Hide_GameTimeUp_Banner_Ad();
  void Show_PauseMenu_Banner_Ad();
  void Hide_PauseMenu_Banner_Ad();

  // ---- Direct banners (no record, no status test) ----
  void ShowBanner(AdMobAdSize AdType, int adPosition);
  void Show_Admob_Banner_Top();
  void Show_Admob_Banner_Top_Right();
  void Show_Admob_Banner_Top_Left();
  void Show_Admob_Banner_Bottom();
  void Show_Admob_Banner_Bottom_Right();
  void Show_Admob_Banner_Bottom_Left();
  void Show_Admob_AdaptiveBanner_Top();
  void Show_Admob_AdaptiveBanner_Bottom();
  void Hide_Admob_Banner();
  void Show_MAX_Banner_Top();
  void Show_MAX_Banner_TopLeft();
  void Show_MAX_Banner_TopRight();
  void Show_MAX_Banner_Center();
  void Show_MAX_Banner_CenterLeft();
  void Show_MAX_Banner_CenterRight();
  void Show_MAX_Banner_Bottom();
  void Show_MAX_Banner_BottomLeft();
  void Show_MAX_Banner_BottomRight();
  void Hide_MAX_Banner();

  // ---- Square banner placements ----
  void Show_LoadingScreen_SquareBanner_Ad();
  void Hide_LoadingScreen_SquareBanner_Ad();
  void Show_ExitPanel_SquareBanner_Ad();
  void Hide_ExitPanel_SquareBanner_Ad();
  void Show_Gameplay_SquareBanner_Ad();
  void Hide_Gameplay_SquareBanner_Ad();
  void ShowLoadingAd();
  void HideLoadingAd();

  // ---- Interstitial placements ----
  void MainMenuPlay_Interstitial_Ad();
  void PauseButton_Interstitial_Ad();
  void PauseHome_Interstitial_Ad();
  void GameOverStart_Interstitial_Ad();
  void GameOverHome_Interstitial_Ad();
  void GarageSelection_Interstitial_Ad();
  void ModeSelection_Interstitial_Ad();
  void LevelSelection_Interstitial_Ad();
  void EnvironmentSelection_Interstitial_Ad();
  void CharacterSelection_Interstitial_Ad();
  void Back_LevelToMode_Interstitial_Ad();
  void Back_ModeToGarage_Interstitial_Ad();
  void Back_GarageToMainMenu_Interstitial_Ad();
  void ExitButton_Interstitial_Ad();
  void GameOverNext_Interstitial_Ad();
  void GameOverNextToGarage_Interstitial_Ad();

  // ---- Restart interstitials (records of the rewarded group) ----
  void GameCompleteRestart_Interstitial_Ad();
  void GameFailedRestart_Interstitial_Ad();
  void PauseRestart_Interstitial_Ad();

  // ---- Timed and direct interstitials, and the two timers ----
  void Show_Timer_Interstitial();
  void Show_Admob_Direct_Interstitial();
  void Show_Max_Direct_Interstitial();
  void ShowAutoAdInterstitial_Ad();
  void StartTimer();
  void ResetTimer();
  void StartTimerAutoAd();
  void ResetTimerAutoAd();

  // ---- Rewarded placements (the callback runs when the video pays out; an off record runs nothing) ----
  void ModeSelection3x_Rewarded_Ad(RewardCallBack RewardCallBack);
  void DailyReward2x_Rewarded_Ad(RewardCallBack RewardCallBack);
  void ShopPanelFreeCoins_Rewarded_Ad(RewardCallBack RewardCallBack);
  void UnlockMission_Rewarded_Ad(RewardCallBack RewardCallBack);
  void FuelGameplay_Rewarded_Ad(RewardCallBack RewardCallBack);
  void TimeGameplay_Rewarded_Ad(RewardCallBack RewardCallBack);
  void HealthGameplay_Rewarded_Ad(RewardCallBack RewardCallBack);
  void FreeCoinsVehicleSelection_Rewarded_Ad(RewardCallBack RewardCallBack);
  void TryCarVideo_Rewarded_Ad(RewardCallBack RewardCallBack);
  void UnlockTrialCar_Rewarded_Ad(RewardCallBack RewardCallBack);
  void SkipMissionGameFailed_Rewarded_Ad(RewardCallBack RewardCallBack);
  void MissionComplete2xReward_Rewarded_Ad(RewardCallBack RewardCallBack);
  void SkipMissionGamePlay_Rewarded_Ad(RewardCallBack RewardCallBack);
  void Revive_Rewarded_Ad(RewardCallBack RewardCallBack);
  // MAX rewarded video with no record and no memory check.
  void Show_Rewarded_Video(RewardCallBack RewardCallBack);
  void Show_Direct_Rewarded_Video(RewardCallBack RewardCallBack);

  // ---- Test helpers: a rewarded video that pays 10 into CurrencyManager ----
  void TestRewardedCallMAX();
  void TestRewardedCallAdmob();
  void TestRewardedCallBack();

  // ---- App-open placements ----
  void OnPause_AppOpen_Ad();
  void RateUs_AppOpen_Ad();
  void MoreGames_AppOpen_Ad();
  void CrossPromo_AppOpen_Ad();
  void PrivacyPolicy_AppOpen_Ad();
  void ShowAppOpenAd();
  // Asked by the AdMob controller on return to the foreground: show the app-open ad then?
  bool AppOpenFromBackGroundStatus();

  // ---- Game events (GameAnalytics, then AppMetrica, then Firebase) ----
  void LogResourceEvent(bool isAdd, float Ammount, const std::string& ItemType);
  void LogTaskStart(const std::string& taskName);
  void LogTaskFailed(const std::string& taskName, int taskScore);
  void LogTaskSuccessful(const std::string& taskName, int taskScore);
  void LogOpenFirst_FTUX();
  void LogCustomFTUXEvent(const std::string& eventString);
  void LogLevelStart_FTUX(const std::string& levelName, int levelNumber);
  void LogLevelCompleteFailed_FTUX(const std::string& levelName, int levelNumber, float levelScore);
  void LogLevelCompleteSuccessful_FTUX(const std::string& levelName, int levelNumber, float levelScore);
  void LogSelectedLevel(int selectedLevelNumber);
  void LogSelectedMode(const std::string& selectedModeName);
  void LogModeNSelectedLevel(const std::string& selectedModeName, int selectedLevelNumber);
  void LogSelectedEnviornment(const std::string& selectedEnvName);
  void LogSelectedEnviornmentMode(const std::string& selectedEnvName, const std::string& selectedModeName);
  void LogSelectedEnviornmentModeLevel(const std::string& selectedModeName, const std::string& selectedEnvName,
                                       int selectedLevelNumber);
  void LogLevelStart(int levelNumber);
  void LogLevelStart(const std::string& modeName, int levelNumber);
  void LogLevelStart(const std::string& modeName, const std::string& envName, int levelNumber);
  void LogLevelCompleteFailed(int levelNumber, float levelScore);
  void LogLevelCompleteFailed(const std::string& modeName, int levelNumber, float levelScore);
  void LogLevelCompleteFailed(const std::string& modeName, const std::string& envName, int levelNumber,
                              float levelScore);
  void LogLevelCompleteSuccessful(int levelNumber, float levelScore);
  void LogLevelCompleteSuccessful(const std::string& modeName, int levelNumber, float levelScore);
  void LogLevelCompleteSuccessful(const std::string& modeName, const std::string& envName, int levelNumber,
                                  float levelScore);
  void LogCustomEvent(const std::string& eventName);
  void LogShopPurchaseEvent(int price, const std::string& itemID, const std::string& itemName);
  void LogIAPPurchaseEvent(int price, const std::string& itemID, const std::string& itemName);
  void LogRewardEvent(float rewardAmount, const std::string& rewardType);
  void LogOpenFirst();
  void LogGameStart();
  void LogPlayerProfile();
  void LogPlayButton();
  void LogCharacterSelected();
  void LogVehicle_Selected();
  void LogWeapon_Selected();
  void LogGameCompleteHome();
  void LogGameCompleteRestart();
  void LogGameCompleteNext();
  void LogGameFailedHome();
  void LogGameFailedRestart();
  void LogGamePauseHome();
  void LogGamePauseRestart();
  void LogGamePauseResume();
  // AppMetrica event without attributes, then a flush.
  void Log_CustomAppMatrica_Event(const std::string& EventName);
  // Through FirebaseHandler::Instance (dropped with a log line before Firebase is ready).
  void Log_CustomFireBase_Event(const std::string& EventName);

  // ---- Lifecycle ----
  void Awake() override;    // Instance, fetch, kept across scene loads
  void Start() override;    // GameAnalytics start and the MAX impression subscription
  void Update() override;   // the interstitial timer, then the auto-ad timer (game time)
  void OnDestroy() override;

  // ---- Fields, in the design's order ----
  // The first live instance; a later one does not replace it (and is not removed).
  static RemoteValues* Instance;
  Ref<MaxMediationController> MAXManager;     // set in the scene, placed disabled
  Ref<GoogleAdMobController> AdmobManager;    // set in the scene, placed disabled
  bool TestAds = false;                       // scene value: AdMob public test units, AdMob ids left alone
  bool CheckInternet = false;                 // copy of Other_Varibles.Check_Device_Internet
  RemoteValuesLoad LoadRemoteValues;          // the document's records (scene values until applied)
  AdMobAdSize Banner_adSize = AdMobAdSize::Banner;  // last AdMob banner size chosen from a record
  int Banner_adPosition = 0;                  // last AdMob banner position code chosen from a record
  int MaxBannerPosition = 0;                  // last MAX banner position code chosen from a record
  float timeToComplete = 35;                  // [s] interstitial timer period (Random_AdsTimer)
  bool admobAdShow = true;                    // interstitial timer counting; false: next "TimerAd" is MAX
  float currentTime = 0;                      // [s]
  bool timerStarted = false;
  float timeToCompleteAutoAd = 60;            // [s] automatic interstitial period (AdShowTime)
  bool AutoAdShow = false;                    // auto-ad timer counting
  float currentTimeAutoAd = 0;                // [s]
  bool timerStartedAutoAd = false;

 private:
  bool RamOk() const;
  // The controllers as set in the scene (a missing one is logged once).
  GoogleAdMobController* Admob(const char* operation);
  MaxMediationController* Max(const char* operation);
  // The controllers for a placement: only once switched on, so nothing is asked of them before the
  // configuration has been applied.
  GoogleAdMobController* AdmobOn(const char* placement);
  MaxMediationController* MaxOn(const char* placement);
  void ShowBannerPlacement(const BannerAdRecord& record, const char* label, bool logBeforeShow = false);
  void HideBannerPlacement(const BannerAdRecord& record);
  void ShowSquarePlacement(const SquareBannerAdRecord& record, const char* label, bool otherNameLogs = true);
  void HideSquarePlacement(const SquareBannerAdRecord& record);
  void InterstitialPlacement(const AdRecord& record, const char* label);
  void RestartPlacement(const AdRecord& record, const char* label);
  void RewardedPlacement(const AdRecord& record, const char* label, RewardCallBack callback);
  void AppOpenPlacement(const AdRecord& record, const char* label);
  void DirectAdmobBanner(AdMobAdSize size, int position);
  void DirectMaxBanner(int position);
  void SwitchControllersOn();
  // The three-service fan-out of a design event X: GameAnalytics X, AppMetrica [Design, X], Firebase X.
  void FixedDesignEvent(const std::string& name);

  RemoteConfigClient* fetchClient_ = nullptr;  // the client subscribed to (compared, never owned)
  int fetchSubscription_ = 0;
  LogOnce noAdmobWarning_;
  LogOnce noMaxWarning_;
  mutable LogOnce noRamCheckWarning_;
};

}  // namespace hunt
