// RemoteValues: configuration (fetch, apply, ids), the two ad timers, lifecycle and reflection.
// The placement operations are in RemoteValuesPlacements.cpp, the game events in RemoteValuesEvents.cpp.
#include "ads/RemoteValues.h"

#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "menus/DeviceRamCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/services/GameAnalyticsClient.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/Services.h"

namespace hunt {

// Set by the first component to run Awake and cleared when that same component is destroyed; null
// outside that span, so users must check it.
RemoteValues* RemoteValues::Instance = nullptr;

namespace {
constexpr const char* kConfigKey = "RemoteJsonValues";

// Puts "; " between entries only, so one problem comes out unchanged and an empty list gives an
// empty string.
std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) {
    if (!out.empty()) out += "; ";
    out += p;
  }
  return out;
}
}  // namespace

// ---- Lifecycle ----

void RemoteValues::Awake() {
  // A later component does not take over an Instance already set. This comes before the fetch
  // because a completion on the main thread runs ApplyRemoteSettings at once, and code reached
  // from there may look Instance up.
  if (!Instance) Instance = this;
  FetchRemoteConfiguration();
  GameObject::DontDestroyOnLoad(&gameObject());
}

void RemoteValues::Start() {
  // Initialisation comes before the subscription to MAX impressions. Without the service both are
  // skipped and the rest of the component works on.
  if (auto* ga = Services::gameAnalytics()) {
    ga->Initialize();
    ga->SubscribeMaxImpressions();
  } else {
    Log::Warning("RemoteValues: no GameAnalytics service; GameAnalytics not started");
  }
}

void RemoteValues::OnDestroy() {
  // The stored pointer is compared with the current service before it is used, so a client that
  // has since been replaced or removed is never called through a stale pointer. A subscription
  // number of 0 means there is none.
  if (fetchSubscription_ != 0 && fetchClient_ && fetchClient_ == Services::remoteConfig())
    fetchClient_->UnsubscribeFetchCompleted(fetchSubscription_);
  fetchSubscription_ = 0;
  fetchClient_ = nullptr;
  // Only the owner clears the pointer; destroying a second component leaves the first one
  // reachable.
  if (Instance == this) Instance = nullptr;
}

// Both timers count scaled game time: a stopped clock holds them.
void RemoteValues::Update() {
  const float dt = Time::deltaTime();
  // admobAdShow is true while the wait runs and turns false once the period is over. With
  // timeToComplete at 35, the flag drops on the first frame where the sum reaches 35 seconds, and
  // counting then stands still until ResetTimer raises it again. A period of 0 ends on the first
  // counted frame.
  if (timerStarted && admobAdShow) {
    currentTime += dt;
    if (currentTime >= timeToComplete) {
      admobAdShow = false;
      currentTime = 0;
    }
  }
  if (timerStartedAutoAd && AutoAdShow) {
    currentTimeAutoAd += dt;
    if (currentTimeAutoAd >= timeToCompleteAutoAd) {
      // The flag and the count are cleared before the ad call, so a ResetTimerAutoAd made during
      // that call stays in force. If they were cleared afterwards, it would be undone and the
      // automatic ads would stop. One call is made per elapsed period, however long the frame was.
      AutoAdShow = false;
      currentTimeAutoAd = 0;
      ShowAutoAdInterstitial_Ad();
    }
  }
}

// ---- Configuration ----

void RemoteValues::FetchRemoteConfiguration() {
  // A component on an inactive object makes no request and keeps its current values; nothing here
  // retries later.
  if (!gameObject().activeInHierarchy()) return;
  RemoteConfigClient* client = Services::remoteConfig();
  if (!client) {
    Log::Error("RemoteValues: no remote-configuration service; the configuration is not fetched");
    return;
  }
  // Drops the subscription of an earlier fetch, otherwise one completion would run the handler
  // twice. It has to happen before fetchClient_ is overwritten, since the number belongs to the
  // client that issued it.
  if (fetchSubscription_ != 0 && fetchClient_ == client) client->UnsubscribeFetchCompleted(fetchSubscription_);
  // The completion may come from the client's worker thread: the handler only ever runs on the main loop
  // (at once when the completion comes there), and not at all once this component is gone.
  fetchClient_ = client;
  // Subscribing comes before Fetch so that a completion arriving quickly is not missed. The number
  // is kept for the next fetch and for OnDestroy.
  fetchSubscription_ =
      client->SubscribeFetchCompleted(MainThread::BindOrCall(this, &RemoteValues::ApplyRemoteSettings));
  client->Fetch(UserAttributes{}, AppAttributes{});
  // Logged as soon as Fetch returns; it says nothing about the outcome, which arrives through
  // ApplyRemoteSettings.
  Log::Info("Fetched Settings");
}

void RemoteValues::ApplyRemoteSettings(ConfigResponse configResponse) {
  // The origin decides the log line and whether built-in defaults are laid down first. Whichever
  // it is, control ends at the application of the document below the switch.
  switch (configResponse.requestOrigin) {
    case ConfigOrigin::NewDownload:
      Log::Info("Downloading New Remote Values");
      GetServerPlacementInfoResponse();
      break;
    case ConfigOrigin::Cached:
      Log::Info("Using Cached Remote Values");
      break;
    case ConfigOrigin::Default:
      // These values are only a base. The application below reads a document over them, so a
      // placement default survives only where that document lacks the key, and timeToComplete is
      // then taken from Random_AdsTimer.
      timeToComplete = 35;
      RemoteConfigRecords::WriteBuiltInDefaults(LoadRemoteValues);
      // The controllers are switched on by the application just below, once the ids are assigned, so
      // that their first loads use them.
      timerStarted = true;
      timerStartedAutoAd = true;
      Log::Info("Using Default Remote Values");
      break;
  }
  GetServerPlacementInfoResponse();
}

// Turns the configuration text into live state: the records first, then the timer settings, the ad
// ids and the controllers. It can run repeatedly, and each run merges into the records left by the
// one before.
void RemoteValues::GetServerPlacementInfoResponse() {
  const std::string& fallback = RemoteConfigRecords::FallbackDocument();
  RemoteConfigClient* client = Services::remoteConfig();
  // Without a client the fallback text takes the same route through Read as a downloaded one, so
  // the steps below need no special case.
  const std::string text = client ? client->GetJson(kConfigKey, fallback) : fallback;
  // Absent keys keep their present value, so a setting dropped from a later document stays as the
  // earlier one left it, not at its fallback.
  RemoteConfigReadReport report = RemoteConfigRecords::Read(text, LoadRemoteValues);
  if (!report.parsed) {
    // Unusable as a whole: treated as an absent key.
    Log::Error("Remote configuration \"{}\" is unusable ({}); the fallback document is applied", kConfigKey,
               JoinProblems(report.problems));
    // Replaces all the records, not just some keys, so nothing from an earlier configuration is
    // mixed with the fallback values.
    LoadRemoteValues = RemoteConfigRecords::FallbackRecords();
  } else if (!report.problems.empty()) {
    // Not fatal: only the faulty records kept their old values, and everything else in the
    // document is already in place and is applied below.
    Log::Error("Remote configuration \"{}\" has fields of the wrong type: {}", kConfigKey,
               JoinProblems(report.problems));
  }

  const OtherVaribles& other = LoadRemoteValues.Other_Varibles;
  // Only the period changes; the time already counted and admobAdShow are left alone, so a wait in
  // progress continues against the new length.
  timeToComplete = other.Random_AdsTimer;
  CheckInternet = other.Check_Device_Internet;
  AssignAdIds();
  // The record's AdStatus arms or disarms the automatic timer. The elapsed count is not cleared:
  // with 50 seconds counted and a new period of 40, the next Update shows the ad at once.
  AutoAdShow = LoadRemoteValues.AutoAd_Interstitial.AdStatus;
  timeToCompleteAutoAd = LoadRemoteValues.AutoAd_Interstitial.AdShowTime;
  SwitchControllersOn();
  timerStarted = true;
  timerStartedAutoAd = true;
}

// Copies the ids from the records into the controllers. A missing controller is skipped with a
// warning and does not stop the other from getting its ids.
void RemoteValues::AssignAdIds() {
  const AdmobIds& a = LoadRemoteValues.AdIds.AdmobIds;
  if (GoogleAdMobController* admob = Admob("AssignAdIds")) {
    // TestAds keeps whatever ids the AdMob controller already holds. It has no effect on the MAX
    // ids, which are assigned further down either way.
    if (!TestAds) {
      // The controller makes each list with three entries; the entries are replaced, never resized.
      auto put = [](std::vector<std::string>& ids, std::size_t i, const std::string& id) {
        // An index past the end is ignored, so a list shorter than three takes the ids that fit.
        if (i < ids.size()) ids[i] = id;
      };
      // The document numbers ids from 1 and the lists from 0, so AdmobBannerId1 goes to entry 0
      // and AdmobBannerId3 to entry 2.
      put(admob->Admob_Banner_Ids, 0, a.AdmobBannerId1);
      put(admob->Admob_Banner_Ids, 1, a.AdmobBannerId2);
      put(admob->Admob_Banner_Ids, 2, a.AdmobBannerId3);
      put(admob->Admob_SquareBanner_Ids, 0, a.AdmobSquareBannerId1);
      put(admob->Admob_SquareBanner_Ids, 1, a.AdmobSquareBannerId2);
      put(admob->Admob_SquareBanner_Ids, 2, a.AdmobSquareBannerId3);
      admob->Admob_Interstitial_Id = a.AdmobIntersitialId1;
      admob->Admob_Interstitial_Id2 = a.AdmobIntersitialId2;
      admob->Admob_Interstitial_Id3 = a.AdmobIntersitialId3;
      admob->Admob_Rewarded_Id = a.AdmobRewardedId1;
      admob->Admob_Rewarded_Id2 = a.AdmobRewardedId2;
      admob->Admob_Rewarded_Id3 = a.AdmobRewardedId3;
      admob->Admob_AppOpen_Id = a.AdmobAppOpenId;
    }
  }
  const MaxIds& m = LoadRemoteValues.AdIds.MaxIds;
  if (MaxMediationController* max = Max("AssignAdIds")) {
    max->BannerAdUnitId = m.MaxBannerId;
    max->InterstitialAdUnitId = m.MaxIntersitialId;
    max->RewardedAdUnitId = m.MaxRewardedId;
    max->MRecAdUnitId = m.MaxMRecId;
  }
}

// Until this has run, a controller that starts disabled is hidden by AdmobOn and MaxOn. The plain
// lookups are used here because those two would return null for the very controllers to be
// enabled.
void RemoteValues::SwitchControllersOn() {
  if (GoogleAdMobController* admob = Admob("switch on")) admob->SetEnabled(true);
  if (MaxMediationController* max = Max("switch on")) max->SetEnabled(true);
}

// ---- Timer controls ----

void RemoteValues::StartTimer() { timerStarted = true; }
// Begins a fresh wait but does not touch timerStarted, so nothing counts until StartTimer or an
// applied configuration has set that flag.
void RemoteValues::ResetTimer() {
  admobAdShow = true;
  currentTime = 0;
}
// Lets the timer run without arming it: Update also needs AutoAdShow to be true.
void RemoteValues::StartTimerAutoAd() { timerStartedAutoAd = true; }
// Arms the automatic timer for another full period. Update clears AutoAdShow each time it fires,
// so without this call, or a newly applied configuration, no further automatic ad follows.
void RemoteValues::ResetTimerAutoAd() {
  AutoAdShow = true;
  currentTimeAutoAd = 0;
}

// ---- What every placement consults ----

bool RemoteValues::RamOk() const {
  // A missing check counts as too little memory, so the result is false, not an error.
  if (DeviceRamCheck::Instance) return DeviceRamCheck::Instance->Ram_Ok;
  noRamCheckWarning_.Warning("RemoteValues: no DeviceRamCheck in the game; ads take their AdMob path");
  return false;
}

// Finds the controller whether or not it is enabled. The operation name is used only in the
// warning, and callers must handle null.
GoogleAdMobController* RemoteValues::Admob(const char* operation) {
  if (GoogleAdMobController* c = AdmobManager.get()) return c;
  noAdmobWarning_.Warning("RemoteValues: no AdMob controller set ({} skipped; further misses are not logged)",
                         operation);
  return nullptr;
}

// The MAX counterpart of Admob, with its own warning, so a miss on one network does not silence
// the message for the other.
MaxMediationController* RemoteValues::Max(const char* operation) {
  if (MaxMediationController* c = MAXManager.get()) return c;
  noMaxWarning_.Warning("RemoteValues: no MAX controller set ({} skipped; further misses are not logged)",
                         operation);
  return nullptr;
}

// For showing ads: null means either no controller or one that is switched off. Only the first
// case is logged, as a disabled controller is a normal state before the configuration is applied.
GoogleAdMobController* RemoteValues::AdmobOn(const char* placement) {
  GoogleAdMobController* c = Admob(placement);
  return c && c->enabled() ? c : nullptr;
}

// Same rule as AdmobOn, for the MAX controller.
MaxMediationController* RemoteValues::MaxOn(const char* placement) {
  MaxMediationController* c = Max(placement);
  return c && c->enabled() ? c : nullptr;
}

// ---- Reflection: every field and operation by its design name ----

HUNT_REFLECT(RemoteValues) {
  using RV = RemoteValues;
  using S = const std::string&;
  // The names given as strings are what scripts use, so they must survive a renamed member. Fields
  // are bound directly to the members: writing a timer field takes effect at the next Update, with
  // no setter in between.
  r.Instance(&RV::Instance)
      .Field("MAXManager", &RV::MAXManager)
      .Field("AdmobManager", &RV::AdmobManager)
      .Field("TestAds", &RV::TestAds)
      .Field("CheckInternet", &RV::CheckInternet)
      // The records as their JSON document; writing merges a (partial) document over them.
      .JsonField(
          "LoadRemoteValues", [](RV& rv) { return json::Parse(RemoteConfigRecords::Write(rv.LoadRemoteValues)).value_or(Json()); },
          [](RV& rv, const Json& j) -> std::string {
            // Changes the records only. The ids held by the controllers and the timer periods stay
            // as they are; the AssignAdIds operation passes on new ids. An empty result means
            // success. When problems are returned, the records that could be read have still been
            // written.
            RemoteConfigReadReport report = RemoteConfigRecords::Read(json::Text(j), rv.LoadRemoteValues);
            if (report.ok()) return "";
            return "LoadRemoteValues: " + JoinProblems(report.problems) + ".";
          })
      .Field("Banner_adSize", &RV::Banner_adSize)
      .Field("Banner_adPosition", &RV::Banner_adPosition)
      .Field("MaxBannerPosition", &RV::MaxBannerPosition)
      .Field("timeToComplete", &RV::timeToComplete)
      .Field("admobAdShow", &RV::admobAdShow)
      .Field("currentTime", &RV::currentTime)
      .Field("timerStarted", &RV::timerStarted)
      .Field("timeToCompleteAutoAd", &RV::timeToCompleteAutoAd)
      .Field("AutoAdShow", &RV::AutoAdShow)
      .Field("currentTimeAutoAd", &RV::currentTimeAutoAd)
      .Field("timerStartedAutoAd", &RV::timerStartedAutoAd);

  // Operations whose names are not overloaded are registered by plain member pointer, here and in
  // the long list below.
  r.Op("FetchRemoteConfiguration", &RV::FetchRemoteConfiguration)
      .Op("GetServerPlacementInfoResponse", &RV::GetServerPlacementInfoResponse)
      .Op("AssignAdIds", &RV::AssignAdIds)
      .Op("Admob_BannerSize", &RV::Admob_BannerSize)
      .Op("Admob_BannerPositon", &RV::Admob_BannerPositon)
      .Op("Max_BannerPositon", &RV::Max_BannerPositon);

// Takes the name once, for both the text and the pointer, so the two cannot differ. It fails to
// compile for an overloaded method, because the pointer would be ambiguous; those are registered
// separately below.
#define HUNT_OP(name) .Op(#name, &RV::name)
  // One single chained expression that starts at r and ends at the semicolon after the last entry,
  // so new entries belong before that semicolon.
  r HUNT_OP(Show_PrivacyPolicy_Banner_Ad) HUNT_OP(Hide_PrivacyPolicy_Banner_Ad)
      HUNT_OP(Show_MainMenuScreen_Banner_Ad) HUNT_OP(Hide_MainMenuScreen_Banner_Ad)
      HUNT_OP(Show_VehicleSelection_Banner_Ad) HUNT_OP(Hide_VehicleSelection_Banner_Ad)
      HUNT_OP(Show_ModeSelection_Banner_Ad) HUNT_OP(Hide_ModeSelection_Banner_Ad)
      HUNT_OP(Show_LevelSelection_Banner_Ad) HUNT_OP(Hide_LevelSelection_Banner_Ad)
      HUNT_OP(Show_IAPScreen_Banner_Ad) HUNT_OP(Hide_IAPScreen_Banner_Ad)
      HUNT_OP(Show_GamePlay_Banner_Ad) HUNT_OP(Hide_GamePlay_Banner_Ad)
      HUNT_OP(Show_GameComplete_Banner_Ad) HUNT_OP(Hide_GameComplete_Banner_Ad)
      HUNT_OP(Show_GameFail_Banner_Ad) HUNT_OP(Hide_GameFail_Banner_Ad)
      HUNT_OP(Show_GameTimeUp_Banner_Ad) HUNT_OP(Hide_GameTimeUp_Banner_Ad)
      HUNT_OP(Show_PauseMenu_Banner_Ad) HUNT_OP(Hide_PauseMenu_Banner_Ad)
      HUNT_OP(ShowBanner) HUNT_OP(Show_Admob_Banner_Top) HUNT_OP(Show_Admob_Banner_Top_Right)
      HUNT_OP(Show_Admob_Banner_Top_Left) HUNT_OP(Show_Admob_Banner_Bottom) HUNT_OP(Show_Admob_Banner_Bottom_Right)
      HUNT_OP(Show_Admob_Banner_Bottom_Left) HUNT_OP(Show_Admob_AdaptiveBanner_Top)
      HUNT_OP(Show_Admob_AdaptiveBanner_Bottom) HUNT_OP(Hide_Admob_Banner)
      HUNT_OP(Show_MAX_Banner_Top) HUNT_OP(Show_MAX_Banner_TopLeft) HUNT_OP(Show_MAX_Banner_TopRight)
      HUNT_OP(Show_MAX_Banner_Center) HUNT_OP(Show_MAX_Banner_CenterLeft) HUNT_OP(Show_MAX_Banner_CenterRight)
      HUNT_OP(Show_MAX_Banner_Bottom) HUNT_OP(Show_MAX_Banner_BottomLeft) HUNT_OP(Show_MAX_Banner_BottomRight)
      HUNT_OP(Hide_MAX_Banner)
      HUNT_OP(Show_LoadingScreen_SquareBanner_Ad) HUNT_OP(Hide_LoadingScreen_SquareBanner_Ad)
      HUNT_OP(Show_ExitPanel_SquareBanner_Ad) HUNT_OP(Hide_ExitPanel_SquareBanner_Ad)
      HUNT_OP(Show_Gameplay_SquareBanner_Ad) HUNT_OP(Hide_Gameplay_SquareBanner_Ad)
      HUNT_OP(ShowLoadingAd) HUNT_OP(HideLoadingAd)
      HUNT_OP(MainMenuPlay_Interstitial_Ad) HUNT_OP(PauseButton_Interstitial_Ad) HUNT_OP(PauseHome_Interstitial_Ad)
      HUNT_OP(GameOverStart_Interstitial_Ad) HUNT_OP(GameOverHome_Interstitial_Ad)
      HUNT_OP(GarageSelection_Interstitial_Ad) HUNT_OP(ModeSelection_Interstitial_Ad)
      HUNT_OP(LevelSelection_Interstitial_Ad) HUNT_OP(EnvironmentSelection_Interstitial_Ad)
      HUNT_OP(CharacterSelection_Interstitial_Ad) HUNT_OP(Back_LevelToMode_Interstitial_Ad)
      HUNT_OP(Back_ModeToGarage_Interstitial_Ad) HUNT_OP(Back_GarageToMainMenu_Interstitial_Ad)
      HUNT_OP(ExitButton_Interstitial_Ad) HUNT_OP(GameOverNext_Interstitial_Ad)
      HUNT_OP(GameOverNextToGarage_Interstitial_Ad)
      HUNT_OP(GameCompleteRestart_Interstitial_Ad) HUNT_OP(GameFailedRestart_Interstitial_Ad)
      HUNT_OP(PauseRestart_Interstitial_Ad)
      HUNT_OP(Show_Timer_Interstitial) HUNT_OP(Show_Admob_Direct_Interstitial) HUNT_OP(Show_Max_Direct_Interstitial)
      HUNT_OP(ShowAutoAdInterstitial_Ad) HUNT_OP(StartTimer) HUNT_OP(ResetTimer) HUNT_OP(StartTimerAutoAd)
      HUNT_OP(ResetTimerAutoAd)
      HUNT_OP(TestRewardedCallMAX) HUNT_OP(TestRewardedCallAdmob) HUNT_OP(TestRewardedCallBack)
      HUNT_OP(OnPause_AppOpen_Ad) HUNT_OP(RateUs_AppOpen_Ad) HUNT_OP(MoreGames_AppOpen_Ad)
      HUNT_OP(CrossPromo_AppOpen_Ad) HUNT_OP(PrivacyPolicy_AppOpen_Ad) HUNT_OP(ShowAppOpenAd)
      HUNT_OP(AppOpenFromBackGroundStatus)
      HUNT_OP(LogResourceEvent) HUNT_OP(LogTaskStart) HUNT_OP(LogTaskFailed) HUNT_OP(LogTaskSuccessful)
      HUNT_OP(LogOpenFirst_FTUX) HUNT_OP(LogCustomFTUXEvent) HUNT_OP(LogLevelStart_FTUX)
      HUNT_OP(LogLevelCompleteFailed_FTUX) HUNT_OP(LogLevelCompleteSuccessful_FTUX)
      HUNT_OP(LogSelectedLevel) HUNT_OP(LogSelectedMode) HUNT_OP(LogModeNSelectedLevel)
      HUNT_OP(LogSelectedEnviornment) HUNT_OP(LogSelectedEnviornmentMode) HUNT_OP(LogSelectedEnviornmentModeLevel)
      HUNT_OP(LogCustomEvent) HUNT_OP(LogShopPurchaseEvent) HUNT_OP(LogIAPPurchaseEvent) HUNT_OP(LogRewardEvent)
      HUNT_OP(LogOpenFirst) HUNT_OP(LogGameStart) HUNT_OP(LogPlayerProfile) HUNT_OP(LogPlayButton)
      HUNT_OP(LogCharacterSelected) HUNT_OP(LogVehicle_Selected) HUNT_OP(LogWeapon_Selected)
      HUNT_OP(LogGameCompleteHome) HUNT_OP(LogGameCompleteRestart) HUNT_OP(LogGameCompleteNext)
      HUNT_OP(LogGameFailedHome) HUNT_OP(LogGameFailedRestart) HUNT_OP(LogGamePauseHome)
      HUNT_OP(LogGamePauseRestart) HUNT_OP(LogGamePauseResume)
      HUNT_OP(Log_CustomAppMatrica_Event) HUNT_OP(Log_CustomFireBase_Event);
#undef HUNT_OP

  // The casts choose one overload each. Overloads sharing a name differ in their number of
  // parameters: LogLevelStart takes one, two or three, and the two completion events take two,
  // three or four.
  r.Op("LogLevelStart", static_cast<void (RV::*)(int)>(&RV::LogLevelStart))
      .Op("LogLevelStart", static_cast<void (RV::*)(S, int)>(&RV::LogLevelStart))
      .Op("LogLevelStart", static_cast<void (RV::*)(S, S, int)>(&RV::LogLevelStart))
      .Op("LogLevelCompleteFailed", static_cast<void (RV::*)(int, float)>(&RV::LogLevelCompleteFailed))
      .Op("LogLevelCompleteFailed", static_cast<void (RV::*)(S, int, float)>(&RV::LogLevelCompleteFailed))
      .Op("LogLevelCompleteFailed", static_cast<void (RV::*)(S, S, int, float)>(&RV::LogLevelCompleteFailed))
      .Op("LogLevelCompleteSuccessful", static_cast<void (RV::*)(int, float)>(&RV::LogLevelCompleteSuccessful))
      .Op("LogLevelCompleteSuccessful", static_cast<void (RV::*)(S, int, float)>(&RV::LogLevelCompleteSuccessful))
      .Op("LogLevelCompleteSuccessful",
          static_cast<void (RV::*)(S, S, int, float)>(&RV::LogLevelCompleteSuccessful));

  // Rewarded operations take a reward callback, which no driver argument can carry: they are listed with no
  // parameters and hand the controller a callback that logs the reward, so that a script can follow it.
  auto rewarded = [&r](std::string name, void (RV::*op)(RV::RewardCallBack)) {
    // The pointer and the name are captured by value because the operation runs long after this
    // function's locals are gone. The inner callback holds its own copy of the name too, as a
    // reward may arrive after the operation has returned.
    r.Op(name, [op, name](RV& rv) { (rv.*op)([name] { Log::Info("Reward callback of {} ran", name); }); });
  };
// The semicolon is part of the macro, so the entries below are written without one.
#define HUNT_REWARDED_OP(name) rewarded(#name, &RV::name);
  HUNT_REWARDED_OP(ModeSelection3x_Rewarded_Ad)
  HUNT_REWARDED_OP(DailyReward2x_Rewarded_Ad)
  HUNT_REWARDED_OP(ShopPanelFreeCoins_Rewarded_Ad)
  HUNT_REWARDED_OP(UnlockMission_Rewarded_Ad)
  HUNT_REWARDED_OP(FuelGameplay_Rewarded_Ad)
  HUNT_REWARDED_OP(TimeGameplay_Rewarded_Ad)
  HUNT_REWARDED_OP(HealthGameplay_Rewarded_Ad)
  HUNT_REWARDED_OP(FreeCoinsVehicleSelection_Rewarded_Ad)
  HUNT_REWARDED_OP(TryCarVideo_Rewarded_Ad)
  HUNT_REWARDED_OP(UnlockTrialCar_Rewarded_Ad)
  HUNT_REWARDED_OP(SkipMissionGameFailed_Rewarded_Ad)
  HUNT_REWARDED_OP(MissionComplete2xReward_Rewarded_Ad)
  HUNT_REWARDED_OP(SkipMissionGamePlay_Rewarded_Ad)
  HUNT_REWARDED_OP(Revive_Rewarded_Ad)
  HUNT_REWARDED_OP(Show_Rewarded_Video)
  HUNT_REWARDED_OP(Show_Direct_Rewarded_Video)
#undef HUNT_REWARDED_OP
}

}  // namespace hunt
