// RemoteValues: the placement operations. Each reads its record at the moment of the call, decides
// whether anything is shown and through which network, calls that controller and logs the ad placement
// event. Ads removed, ads not loaded and network fallbacks are the controllers' business.
#include <string>

#include "ads/CurrencyManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "analytics/AppMatricaEvents.h"
#include "platform/core/Log.h"

namespace hunt {

namespace {
using Format = AppMatricaEvents::AdFormat;

// The format becomes the key and the label the value of the event, so Max_Banner with
// "GamePlay_Banner" reports {"Max_Banner":"GamePlay_Banner"}. The label is turned into a
// std::string on the way and must not be null.
void LogAd(Format format, const char* label) { AppMatricaEvents::Log_AppMatrica_Ad_Event(format, label); }

// Neither cast checks its range, and the two networks number the same place differently: bottom
// right is 5 for AdMob and 8 for MAX. A code must therefore go through the cast of the network
// whose mapping produced it.
AdMobPosition AdmobPosition(int code) { return static_cast<AdMobPosition>(code); }
MaxAdViewPosition MaxPosition(int code) { return static_cast<MaxAdViewPosition>(code); }
}  // namespace

// ---- Mappings ----

void RemoteValues::Admob_BannerSize(const std::string& text) {
  // The match is exact and case-sensitive, so "adaptive" gives the plain banner. The result stays
  // in Banner_adSize, where ShowBannerPlacement reads it straight afterwards.
  if (text == "Adaptive") Banner_adSize = AdMobAdSize::AdaptiveLandscape;
  else if (text == "Smart") Banner_adSize = AdMobAdSize::SmartBanner;
  else Banner_adSize = AdMobAdSize::Banner;  // "Banner" and anything else
}

// Leaves its result in Banner_adPosition, in AdMob's numbering: "BottomLeft" stores 4, which would
// be a centre place in MAX's.
void RemoteValues::Admob_BannerPositon(const std::string& text) {
  if (text == "TopLeft") Banner_adPosition = 2;
  else if (text == "TopRight") Banner_adPosition = 3;
  else if (text == "BottomCenter") Banner_adPosition = 1;
  else if (text == "BottomLeft") Banner_adPosition = 4;
  else if (text == "BottomRight") Banner_adPosition = 5;
  else Banner_adPosition = 0;  // "TopCenter" and anything else: top
}

void RemoteValues::Max_BannerPositon(const std::string& text) {
  // These are the numbers the direct MAX banners pass too: 0 to 2 along the top, 6 to 8 along the
  // bottom. The centre row, 3 to 5, has no text here, so "CenterLeft" ends at 1, although
  // MaxSquareBannerPosition does know it.
  if (text == "TopLeft") MaxBannerPosition = 0;
  else if (text == "TopRight") MaxBannerPosition = 2;
  else if (text == "BottomCenter") MaxBannerPosition = 7;
  else if (text == "BottomLeft") MaxBannerPosition = 6;
  else if (text == "BottomRight") MaxBannerPosition = 8;
  else MaxBannerPosition = 1;  // "TopCenter" and anything else: top centre
}

// Returns the code instead of storing it, so placing a square banner leaves Banner_adPosition as
// the last ordinary banner set it.
int RemoteValues::AdmobSquareBannerPosition(const std::string& text) {
  if (text == "TopRight") return 3;
  if (text == "BottomLeft") return 4;
  if (text == "BottomRight") return 5;
  return 2;  // "TopLeft" and anything else (centre rows included): top-left
}

// Uses the same numbering as Max_BannerPositon but falls back to 0, top-left, where that one falls
// back to 1. "CenterLeft" gives 4 here and 2, top-left, in the AdMob mapping.
int RemoteValues::MaxSquareBannerPosition(const std::string& text) {
  if (text == "TopRight") return 2;
  if (text == "BottomLeft") return 6;
  if (text == "BottomRight") return 8;
  if (text == "CenterLeft") return 4;
  if (text == "CenterRight") return 5;
  return 0;  // "TopLeft" and anything else: top-left
}

// ---- Banners ----

void RemoteValues::ShowBannerPlacement(const BannerAdRecord& record, const char* label, bool logBeforeShow) {
  // A record that is switched off ends the call before any mapping, so the position and size
  // members keep their old values and no event is logged.
  if (!record.AdStatus) return;
  // Both conditions are needed for MAX. When RamOk() is false even a "MAX" record goes on to the
  // AdMob part below, where its position text is read with AdMob's mapping: "BottomRight" then
  // becomes 5 instead of 8.
  if (RamOk() && record.AdType != "Admob") {
    int position = 1;  // a name other than the two networks: MAX at top centre
    if (record.AdType == "MAX") {
      Max_BannerPositon(record.BannerPosition);
      position = MaxBannerPosition;
    }
    // Exactly one of the two log lines runs. The event does not depend on MaxOn having returned a
    // controller, so it records that the placement was reached, not that a banner appeared.
    if (logBeforeShow) LogAd(Format::Max_Banner, label);
    if (MaxMediationController* max = MaxOn(label)) max->Show_MAX_Banner(MaxPosition(position));
    if (!logBeforeShow) LogAd(Format::Max_Banner, label);
    return;
  }
  // Both mappings must run before the request, because it takes its size and position from the
  // members they fill.
  Admob_BannerSize(record.AdSize);
  Admob_BannerPositon(record.BannerPosition);
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->RequestBannerAd(Banner_adSize, AdmobPosition(Banner_adPosition));
  // logBeforeShow plays no part on the AdMob path: the event follows the request in every case.
  LogAd(Format::Admob_Banner, label);
}

// The hide follows the record's name only: an AdMob banner shown because of the memory check is hidden
// through MAX, as the placements have always done.
void RemoteValues::HideBannerPlacement(const BannerAdRecord& record) {
  // The status is read again at this moment, so a hide has an effect only while the record is
  // still switched on.
  if (!record.AdStatus) return;
  // Any name other than "Admob", known or not, goes to MAX, which matches the show side, where an
  // unknown name is also shown through MAX.
  if (record.AdType == "Admob") {
    if (GoogleAdMobController* admob = AdmobOn("DestroyBannerAd")) admob->DestroyBannerAd();
  } else if (MaxMediationController* max = MaxOn("Hide_MAX_Banner")) {
    max->Hide_MAX_Banner();
  }
}

// One token supplies the method names, the record and the label: GamePlay gives
// Show_GamePlay_Banner_Ad, Hide_GamePlay_Banner_Ad, LoadRemoteValues.Banner.GamePlay_Banner and
// "GamePlay_Banner". Renaming a token therefore also changes the label that reaches analytics. The
// third argument of ShowBannerPlacement is left to its default.
#define HUNT_BANNER_PLACEMENT(Name)                                                                  \
  void RemoteValues::Show_##Name##_Banner_Ad() {                                                     \
    ShowBannerPlacement(LoadRemoteValues.Banner.Name##_Banner, #Name "_Banner");                      \
  }                                                                                                  \
  void RemoteValues::Hide_##Name##_Banner_Ad() { HideBannerPlacement(LoadRemoteValues.Banner.Name##_Banner); }

// A name added here needs a matching record in LoadRemoteValues.Banner and both methods declared
// in the class, or the expansion does not compile.
HUNT_BANNER_PLACEMENT(PrivacyPolicy)
HUNT_BANNER_PLACEMENT(MainMenuScreen)
HUNT_BANNER_PLACEMENT(VehicleSelection)
HUNT_BANNER_PLACEMENT(LevelSelection)
HUNT_BANNER_PLACEMENT(IAPScreen)
HUNT_BANNER_PLACEMENT(GamePlay)
HUNT_BANNER_PLACEMENT(GameComplete)
HUNT_BANNER_PLACEMENT(GameFail)
HUNT_BANNER_PLACEMENT(GameTimeUp)
HUNT_BANNER_PLACEMENT(PauseMenu)
#undef HUNT_BANNER_PLACEMENT

// The mode selection banner has always logged its event before asking MAX.
void RemoteValues::Show_ModeSelection_Banner_Ad() {
  ShowBannerPlacement(LoadRemoteValues.Banner.ModeSelection_Banner, "ModeSelection_Banner", /*logBeforeShow=*/true);
}
void RemoteValues::Hide_ModeSelection_Banner_Ad() { HideBannerPlacement(LoadRemoteValues.Banner.ModeSelection_Banner); }

// ---- Direct banners ----

void RemoteValues::DirectAdmobBanner(AdMobAdSize size, int position) {
  // The direct banners read no record and do not ask RamOk(), so neither AdStatus nor the memory
  // check holds them back. The position is in AdMob's numbering.
  if (GoogleAdMobController* admob = AdmobOn("Direct_Banner")) admob->RequestBannerAd(size, AdmobPosition(position));
  LogAd(Format::Admob_Banner, "Direct_Banner");
}

// Takes MAX's numbering, 0 to 8. All direct banners of both networks log the label
// "Direct_Banner", so their events differ by format but not by position.
void RemoteValues::DirectMaxBanner(int position) {
  if (MaxMediationController* max = MaxOn("Direct_Banner")) max->Show_MAX_Banner(MaxPosition(position));
  LogAd(Format::Max_Banner, "Direct_Banner");
}

// AdType is a banner size here, not a network name as in the records. adPosition is cast unchecked
// and must be one of AdMob's codes, such as the 0 to 5 used by the methods below.
void RemoteValues::ShowBanner(AdMobAdSize AdType, int adPosition) { DirectAdmobBanner(AdType, adPosition); }
void RemoteValues::Show_Admob_Banner_Top() { DirectAdmobBanner(AdMobAdSize::Banner, 0); }
void RemoteValues::Show_Admob_Banner_Top_Right() { DirectAdmobBanner(AdMobAdSize::Banner, 3); }
void RemoteValues::Show_Admob_Banner_Top_Left() { DirectAdmobBanner(AdMobAdSize::Banner, 2); }
void RemoteValues::Show_Admob_Banner_Bottom() { DirectAdmobBanner(AdMobAdSize::Banner, 1); }
void RemoteValues::Show_Admob_Banner_Bottom_Right() { DirectAdmobBanner(AdMobAdSize::Banner, 5); }
void RemoteValues::Show_Admob_Banner_Bottom_Left() { DirectAdmobBanner(AdMobAdSize::Banner, 4); }
// The adaptive pair asks for Adaptive, whereas the remote text "Adaptive" maps to
// AdaptiveLandscape in Admob_BannerSize.
void RemoteValues::Show_Admob_AdaptiveBanner_Top() { DirectAdmobBanner(AdMobAdSize::Adaptive, 0); }
void RemoteValues::Show_Admob_AdaptiveBanner_Bottom() { DirectAdmobBanner(AdMobAdSize::Adaptive, 1); }
// Makes the same controller call as the hide of an "Admob" placement, but without looking at any
// record, so it also serves banners shown directly.
void RemoteValues::Hide_Admob_Banner() {
  if (GoogleAdMobController* admob = AdmobOn("Hide_Admob_Banner")) admob->DestroyBannerAd();
}
void RemoteValues::Show_MAX_Banner_Top() { DirectMaxBanner(1); }
void RemoteValues::Show_MAX_Banner_TopLeft() { DirectMaxBanner(0); }
void RemoteValues::Show_MAX_Banner_TopRight() { DirectMaxBanner(2); }
// The centre row does not run from left to right like the other two: the middle is 3, the left 4
// and the right 5.
void RemoteValues::Show_MAX_Banner_Center() { DirectMaxBanner(3); }
void RemoteValues::Show_MAX_Banner_CenterLeft() { DirectMaxBanner(4); }
void RemoteValues::Show_MAX_Banner_CenterRight() { DirectMaxBanner(5); }
void RemoteValues::Show_MAX_Banner_Bottom() { DirectMaxBanner(7); }
void RemoteValues::Show_MAX_Banner_BottomLeft() { DirectMaxBanner(6); }
void RemoteValues::Show_MAX_Banner_BottomRight() { DirectMaxBanner(8); }
void RemoteValues::Hide_MAX_Banner() {
  if (MaxMediationController* max = MaxOn("Hide_MAX_Banner")) max->Hide_MAX_Banner();
}

// ---- Square banners ----

void RemoteValues::ShowSquarePlacement(const SquareBannerAdRecord& record, const char* label, bool otherNameLogs) {
  // As with the ordinary banners, a record that is switched off shows nothing and logs nothing.
  if (!record.AdStatus) return;
  if (RamOk() && record.AdType != "Admob") {
    const bool isMax = record.AdType == "MAX";
    // The position text is read only for the name "MAX". Any other name that gets here is placed
    // at 0, top-left, whatever its text says; the ordinary banners use 1, top centre, in that
    // case.
    const int position = isMax ? MaxSquareBannerPosition(record.SqaureBannerPosition) : 0;
    if (MaxMediationController* max = MaxOn(label)) max->ShowMaxSqaureBanner(MaxPosition(position));
    // An unknown network name still asks MAX for the banner; otherNameLogs decides only whether
    // the event is logged as well.
    if (isMax || otherNameLogs) LogAd(Format::Max_MREC, label);
    return;
  }
  // Reached for "Admob" and, when RamOk() is false, for every other name. AdMob's mapping has no
  // centre row, so a "MAX" record set to "CenterRight" lands at 2, top-left, on this path.
  const int position = AdmobSquareBannerPosition(record.SqaureBannerPosition);
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->RequestSquareBannerAd(AdmobPosition(position));
  LogAd(Format::Admob_SquareBanner, label);
}

// Picks the network from AdType alone, without asking RamOk(): "Admob" destroys the AdMob square
// banner and every other name hides the MAX one.
void RemoteValues::HideSquarePlacement(const SquareBannerAdRecord& record) {
  if (!record.AdStatus) return;
  if (record.AdType == "Admob") {
    if (GoogleAdMobController* admob = AdmobOn("DestroySquareBannerAd")) admob->DestroySquareBannerAd();
  } else if (MaxMediationController* max = MaxOn("HideMaxSqaureBanner")) {
    max->HideMaxSqaureBanner();
  }
}

void RemoteValues::Show_LoadingScreen_SquareBanner_Ad() {
  ShowSquarePlacement(LoadRemoteValues.SquareBanner.LoadingScreen_SquareBanner, "LoadingScreen_SquareBanner");
}
void RemoteValues::Hide_LoadingScreen_SquareBanner_Ad() {
  HideSquarePlacement(LoadRemoteValues.SquareBanner.LoadingScreen_SquareBanner);
}
// The exit panel's square banner logs nothing for a network name it does not know.
void RemoteValues::Show_ExitPanel_SquareBanner_Ad() {
  // With a name such as "Other" and enough memory, the banner is requested from MAX at top-left
  // and the false argument suppresses the event. The names "MAX" and "Admob" log as usual.
  ShowSquarePlacement(LoadRemoteValues.SquareBanner.ExitPanel_SquareBanner, "ExitPanel_SquareBanner",
                      /*otherNameLogs=*/false);
}
void RemoteValues::Hide_ExitPanel_SquareBanner_Ad() {
  HideSquarePlacement(LoadRemoteValues.SquareBanner.ExitPanel_SquareBanner);
}
void RemoteValues::Show_Gameplay_SquareBanner_Ad() {
  ShowSquarePlacement(LoadRemoteValues.SquareBanner.Gameplay_SquareBanner, "Gameplay_SquareBanner");
}
void RemoteValues::Hide_Gameplay_SquareBanner_Ad() {
  HideSquarePlacement(LoadRemoteValues.SquareBanner.Gameplay_SquareBanner);
}

// The second event is logged whatever the record says. A switched-on record with a known network
// thus gives two events, "LoadingScreen_SquareBanner" and then "Loading_SquareBanner"; a
// switched-off one gives only the latter.
void RemoteValues::ShowLoadingAd() {
  Show_LoadingScreen_SquareBanner_Ad();
  LogAd(Format::Max_MREC, "Loading_SquareBanner");
}
void RemoteValues::HideLoadingAd() { Hide_LoadingScreen_SquareBanner_Ad(); }

// ---- Interstitials ----

void RemoteValues::InterstitialPlacement(const AdRecord& record, const char* label) {
  if (!record.AdStatus) return;
  // The memory check comes before the name, so a "TimerAd" record is handed to the timer only when
  // RamOk() is true; otherwise it shows and logs an AdMob interstitial like any other record.
  if (RamOk() && record.AdType != "Admob") {
    if (record.AdType == "TimerAd") {
      // The timer path logs no placement event: Show_Timer_Interstitial does not log, and the
      // label is dropped here.
      Show_Timer_Interstitial();
      return;
    }
    if (MaxMediationController* max = MaxOn(label)) max->ShowInterstitial();
    LogAd(Format::Max_Interstitial, label);
    return;
  }
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->ShowInterstitialAd();
  LogAd(Format::Admob_Interstitial, label);
}

// Differs from InterstitialPlacement in having no timer case: a "TimerAd" record counts as any
// other name, goes to MAX with an event, and leaves admobAdShow and currentTime untouched.
void RemoteValues::RestartPlacement(const AdRecord& record, const char* label) {
  if (!record.AdStatus) return;
  if (RamOk() && record.AdType != "Admob") {
    if (MaxMediationController* max = MaxOn(label)) max->ShowInterstitial();
    LogAd(Format::Max_Interstitial, label);
    return;
  }
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->ShowInterstitialAd();
  LogAd(Format::Admob_Interstitial, label);
}

// Operation and record are separate arguments because they can differ: GameOverStart reads
// GameOverScreen_Interstitial. The label is spelled out for the same reason and follows the
// operation, not the record.
#define HUNT_INTERSTITIAL_PLACEMENT(Op, Record, Label) \
  void RemoteValues::Op##_Interstitial_Ad() {           \
    InterstitialPlacement(LoadRemoteValues.Interstitial.Record##_Interstitial, Label); \
  }
HUNT_INTERSTITIAL_PLACEMENT(MainMenuPlay, MainMenuPlay, "MainMenuPlay_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(PauseButton, PauseButton, "PauseButton_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(PauseHome, PauseHome, "PauseHome_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(GameOverStart, GameOverScreen, "GameOverStart_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(GameOverHome, GameOverHome, "GameOverHome_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(GarageSelection, GarageSelection, "GarageSelection_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(ModeSelection, ModeSelection, "ModeSelection_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(LevelSelection, LevelSelection, "LevelSelection_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(EnvironmentSelection, EnvironmentSelection, "EnvironmentSelection_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(CharacterSelection, CharacterSelection, "CharacterSelection_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(Back_LevelToMode, Back_LevelToMode, "Back_LevelToMode_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(Back_ModeToGarage, Back_ModeToGarage, "Back_ModeToGarage_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(Back_GarageToMainMenu, Back_GarageToMainMenu, "Back_GarageToMainMenu_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(ExitButton, ExitButton, "ExitButton_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(GameOverNext, GameOverNext, "GameOverNext_Interstitial")
HUNT_INTERSTITIAL_PLACEMENT(GameOverNextToGarage, GameOverNextToGarage, "GameOverNextToGarage_Interstitial")
#undef HUNT_INTERSTITIAL_PLACEMENT

void RemoteValues::GameCompleteRestart_Interstitial_Ad() {
  // The restart placements take their settings from the Rewarded group, though they show an
  // interstitial and involve no reward callback. Changing one of these records therefore changes
  // an interstitial.
  RestartPlacement(LoadRemoteValues.Rewarded.GameCompleteRestart_Rewarded, "GameCompleteRestart_Interstitial");
}
void RemoteValues::GameFailedRestart_Interstitial_Ad() {
  RestartPlacement(LoadRemoteValues.Rewarded.GameFailedRestart_Rewarded, "GameFailedRestart_Interstitial");
}
void RemoteValues::PauseRestart_Interstitial_Ad() {
  RestartPlacement(LoadRemoteValues.Rewarded.PauseRestart_Rewarded, "PauseRestart_Interstitial");
}

// The interstitial timer decides: AdMob while it counts, one MAX interstitial once it has run out.
void RemoteValues::Show_Timer_Interstitial() {
  // While the flag is set, AdMob serves the call and the timer is left alone, so repeated calls do
  // not delay the next MAX interstitial.
  if (admobAdShow) {
    if (GoogleAdMobController* admob = AdmobOn("Show_Timer_Interstitial")) admob->ShowInterstitialAd();
    return;
  }
  if (MaxMediationController* max = MaxOn("Show_Timer_Interstitial")) max->ShowInterstitial();
  // Setting the flag and zeroing the time starts a new count, and later calls go to AdMob until
  // the flag is false again. This happens even when MaxOn returned nothing, so the MAX turn is
  // used up either way.
  admobAdShow = true;
  currentTime = 0;
}

// Ignores records, memory check and timer. The event carries a label of its own,
// "Admob_Direct_Interstitial", not the name passed to AdmobOn.
void RemoteValues::Show_Admob_Direct_Interstitial() {
  if (GoogleAdMobController* admob = AdmobOn("Show_Admob_Direct_Interstitial")) admob->ShowInterstitialAd();
  LogAd(Format::Admob_Interstitial, "Admob_Direct_Interstitial");
}

void RemoteValues::Show_Max_Direct_Interstitial() {
  if (MaxMediationController* max = MaxOn("Show_Max_Direct_Interstitial")) max->ShowInterstitial();
  LogAd(Format::Max_Interstitial, "Max_Direct_Interstitial");
}

void RemoteValues::ShowAutoAdInterstitial_Ad() {
  const AutoAdInterstitial& record = LoadRemoteValues.AutoAd_Interstitial;
  if (!record.AdStatus) return;  // the auto-ad timer stays stopped
  // Low memory is tested first and overrides the name, so the timer and MAX branches below are
  // reached only when RamOk() is true.
  if (!RamOk() || record.AdType == "Admob") {
    if (GoogleAdMobController* admob = AdmobOn("AutoAdInterstitial")) admob->ShowInterstitialAd();
    LogAd(Format::Admob_Interstitial, "AutoAdInterstitial");
  } else if (record.AdType == "TimerAd") {
    Show_Timer_Interstitial();
  } else {
    if (MaxMediationController* max = MaxOn("AutoAdInterstitial")) max->ShowInterstitial();
    LogAd(Format::Max_Interstitial, "AutoAdInterstitial");
  }
  // Restarts the auto-ad count after all three branches, whether or not a controller was there to
  // show anything; otherwise a missing controller would leave the count stopped. The interstitial
  // timer's own count is separate.
  AutoAdShow = true;
  currentTimeAutoAd = 0;
}

// ---- Rewarded videos ----

void RemoteValues::RewardedPlacement(const AdRecord& record, const char* label, RewardCallBack callback) {
  if (!record.AdStatus) return;  // no video, no callback, nothing told
  if (RamOk() && record.AdType != "Admob") {
    // The callback is moved into the controller call, so it must not be used afterwards. If MaxOn
    // returns null it is never moved or run and is simply destroyed when this method returns, so
    // callers cannot rely on being called back.
    if (MaxMediationController* max = MaxOn(label)) max->ShowRewardedAd(std::move(callback));
    // Logged as soon as the call returns, with or without a controller; it says nothing about
    // whether the reward was earned.
    LogAd(Format::Max_Rewarded, label);
    return;
  }
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->ShowRewardedAd(std::move(callback));
  LogAd(Format::Admob_Rewarded, label);
}

// One token forms the method, the record and the label: Revive gives Revive_Rewarded_Ad,
// LoadRemoteValues.Rewarded.Revive_Rewarded and "Revive_Rewarded". The callback is taken by value
// and moved on, which avoids a copy at each step.
#define HUNT_REWARDED_PLACEMENT(Name)                                                        \
  void RemoteValues::Name##_Rewarded_Ad(RewardCallBack callback) {                           \
    RewardedPlacement(LoadRemoteValues.Rewarded.Name##_Rewarded, #Name "_Rewarded", std::move(callback)); \
  }
HUNT_REWARDED_PLACEMENT(ModeSelection3x)
HUNT_REWARDED_PLACEMENT(DailyReward2x)
HUNT_REWARDED_PLACEMENT(ShopPanelFreeCoins)
HUNT_REWARDED_PLACEMENT(UnlockMission)
HUNT_REWARDED_PLACEMENT(FuelGameplay)
HUNT_REWARDED_PLACEMENT(TimeGameplay)
HUNT_REWARDED_PLACEMENT(HealthGameplay)
HUNT_REWARDED_PLACEMENT(FreeCoinsVehicleSelection)
HUNT_REWARDED_PLACEMENT(TryCarVideo)
HUNT_REWARDED_PLACEMENT(UnlockTrialCar)
HUNT_REWARDED_PLACEMENT(SkipMissionGameFailed)
HUNT_REWARDED_PLACEMENT(MissionComplete2xReward)
HUNT_REWARDED_PLACEMENT(SkipMissionGamePlay)
HUNT_REWARDED_PLACEMENT(Revive)
#undef HUNT_REWARDED_PLACEMENT

void RemoteValues::Show_Rewarded_Video(RewardCallBack callback) {
  // Goes to MAX without a record or memory check. Its event label is the same as that of
  // Show_Direct_Rewarded_Video, so analytics cannot tell the two apart.
  if (MaxMediationController* max = MaxOn("Show_Rewarded_Video")) max->ShowRewardedAd(std::move(callback));
  LogAd(Format::Max_Rewarded, "Direct_Max_Rewarded");
}

void RemoteValues::Show_Direct_Rewarded_Video(RewardCallBack callback) {
  if (MaxMediationController* max = MaxOn("Show_Direct_Rewarded_Video")) max->ShowRewardedAd(std::move(callback));
  LogAd(Format::Max_Rewarded, "Direct_Max_Rewarded");
}

// ---- Test helpers ----

void RemoteValues::TestRewardedCallMAX() {
  // The callback may run after this object has been destroyed, so it holds a Ref and asks it again
  // at that time; capturing the bare pointer could leave it dangling.
  Ref<RemoteValues> self(this);
  Show_Rewarded_Video([self] {
    if (RemoteValues* rv = self.get()) rv->TestRewardedCallBack();
  });
}

// Calls the controller directly, so no placement event is logged, while the MAX helper logs one
// through Show_Rewarded_Video.
void RemoteValues::TestRewardedCallAdmob() {
  Ref<RemoteValues> self(this);
  if (GoogleAdMobController* admob = AdmobOn("TestRewardedCallAdmob")) {
    admob->ShowRewardedAd([self] {
      if (RemoteValues* rv = self.get()) rv->TestRewardedCallBack();
    });
  }
}

// Shared end of both test calls: a completed callback credits 10, and without a CurrencyManager
// the reward is only reported in the log.
void RemoteValues::TestRewardedCallBack() {
  if (CurrencyManager::Instance) CurrencyManager::Instance->UpdateCurrencyAmount(10);
  else Log::Warning("RemoteValues: test reward earned but there is no CurrencyManager to credit");
}

// ---- App-open ads (AdMob only: there is no MAX app-open ad) ----

void RemoteValues::AppOpenPlacement(const AdRecord& record, const char* label) {
  if (!record.AdStatus) return;
  // The name does not choose the network here and RamOk() is not asked: a "MAX" record still shows
  // the AdMob app-open ad, and only its event is left out.
  if (GoogleAdMobController* admob = AdmobOn(label)) admob->ShowAppOpenAd();
  if (record.AdType != "MAX") LogAd(Format::AppOpen, label);
}

void RemoteValues::OnPause_AppOpen_Ad() { AppOpenPlacement(LoadRemoteValues.AppOpen.OnPause_AppOpen, "OnPause_AppOpen_Ad"); }
void RemoteValues::RateUs_AppOpen_Ad() { AppOpenPlacement(LoadRemoteValues.AppOpen.RateUs_AppOpen, "RateUs_AppOpen_Ad"); }
void RemoteValues::MoreGames_AppOpen_Ad() {
  AppOpenPlacement(LoadRemoteValues.AppOpen.MoreGames_AppOpen, "MoreGames_AppOpen_Ad");
}
void RemoteValues::CrossPromo_AppOpen_Ad() {
  AppOpenPlacement(LoadRemoteValues.AppOpen.CrossPromo_AppOpen, "CrossPromo_AppOpen_Ad");
}
void RemoteValues::PrivacyPolicy_AppOpen_Ad() {
  AppOpenPlacement(LoadRemoteValues.AppOpen.PrivacyPolicy_AppOpen, "PrivacyPolicy_AppOpen_Ad");
}

// Shows the ad without consulting a record and without logging an event.
void RemoteValues::ShowAppOpenAd() {
  if (GoogleAdMobController* admob = AdmobOn("ShowAppOpenAd")) admob->ShowAppOpenAd();
}

// Shows nothing itself: it answers whether the on-pause record allows an ad, and logs the event as
// a side effect of answering true. Each true answer adds one event, so it should not be polled.
// Unlike AppOpenPlacement it accepts only the exact name "Admob".
bool RemoteValues::AppOpenFromBackGroundStatus() {
  const AdRecord& record = LoadRemoteValues.AppOpen.OnPause_AppOpen;
  if (!record.AdStatus || record.AdType != "Admob") return false;
  LogAd(Format::AppOpen, "AppOpen_FromBackGround");
  return true;
}

}  // namespace hunt
