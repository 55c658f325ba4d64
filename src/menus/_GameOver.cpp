/*
 * Runs the results screen from stored flags. Start reads the outcome and the bonuses from
 * PlayerPrefs, shows the matching panels and queues the timed reveal through Invoke. Buttons then
 * lead to a rewarded video, whose callback returns through a weak reference, or to an exit. The
 * level's coins pass through RaiseLevelCredit, which remembers what it has paid, so the timed
 * step, the triple reward and an early exit may come in any order. An exit writes the level and
 * weapon keys it changes, then calls Leave, which settles the credit before asking for the next
 * scene.
 */
#include "menus/_GameOver.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ads/RemoteValues.h"
#include "hunt/ScoreCounter1.h"
#include "menus/LoadingManager.h"
#include "menus/starFxController.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

// Set by Awake and cleared by OnDestroy, so it is null between two results scenes.
_GameOver* _GameOver::instance = nullptr;

namespace {

// The reveal, from the opening [s of game time].
constexpr float kTotalkillAt = 0.5f, kLungsShotAt = 1.0f, kHeadShotAt = 1.5f, kHeartShotAt = 2.0f;
constexpr float kNetRewardAt = 2.5f;  // and the level's credit
constexpr float kCameraScheduleAt = 1;
// Used twice in a row: waitforcoinanim starts this long after the credit, and TotalCoinsAnim this
// long after that.
constexpr float kCoinEffectAfter = 0.8f;   // after the credit, and again to the balance count-up
// Counted from the button press or from the reward callback, not from the opening of the screen.
constexpr float kGunAfterContinue = 1, kGunAfterTriple = 2, kCoinsAfterTriple = 1;
constexpr float kTryGunAfterVideo = 1;
constexpr int kTripleFactor = 3;
constexpr int kFirstFeaturedGun = 1, kLastFeaturedGun = 9;  // gun numbers the featured gun is drawn from
// Start value of the stored countdown that GiveRewardGunAfterVideos lowers by one per video; the
// gun is given when it reaches 0.
constexpr int kVideosToOwnFeaturedGun = 11;
// Compared with "level no" as stored: a loss at 8 still gets the skip offer, a loss at 9 gets the
// other buttons.
constexpr int kLastSkippableLevel = 8;
constexpr int kLastLevelOfFirstMode = 9;
constexpr int kLastLevel = 39;

// The milestone bar: one segment per level of each group of three.
constexpr float kSegmentStart[3] = {0.3f, 0.65f, 0.95f};  // [s]
// The three starts are 0.3, 0.65 and 0.95 s, so with 0.4 s each a segment begins 0.05 to 0.1 s
// before the previous one ends, and the last ends at 1.35 s.
constexpr float kFirstOfOneDuration = 0.3f, kSegmentDuration = 0.4f;  // [s]

const char* const kGameplayScene = "GamePlay";
const char* const kMainMenuScene = "MainMenu";

int Get(std::string_view key) { return PlayerPrefs::GetInt(key); }
void Set(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
void Add(std::string_view key, int delta) { PlayerPrefs::AddIntSaturating(key, delta); }

// An unassigned or destroyed object is skipped, so callers need not check which parts of the
// screen are wired up.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
// Asks for the state in the hierarchy, so an object that is active itself but sits under a hidden
// parent counts as not shown.
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}
void CountTo(const Ref<ScoreCounter1>& counter, int value) {
  if (ScoreCounter1* c = counter.get()) c->DesireValue(value);
}

bool Reachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// A reward callback that reaches the screen only while it lives.
RemoteValues::RewardCallBack Reward(_GameOver& screen, void (_GameOver::*step)()) {
  // The callback may arrive after a scene change, so it captures a Ref instead of `this` and looks
  // the screen up again when it runs.
  return [self = Ref<_GameOver>(&screen), step] {
    if (_GameOver* live = self.get()) (live->*step)();
  };
}

// Sets the pending-reward flag and asks for the rewarded video whose reward is `step` of the screen.
using Placement = void (RemoteValues::*)(RemoteValues::RewardCallBack);
// The flag is stored before the request, so it is already in place even if the reward were
// delivered during the call. Without a RemoteValues instance no video is asked for and no reward
// step runs.
void AskForVideo(_GameOver& screen, std::string_view flag, int value, Placement placement, void (_GameOver::*step)()) {
  Set(flag, value);
  if (RemoteValues* rv = RemoteValues::Instance) (rv->*placement)(Reward(screen, step));
}

// The address comes from the settings under the given key; a missing or empty one leaves a warning
// and opens nothing.
void OpenLink(const char* setting) {
  const std::string url = Settings::GetString(setting, "");
  if (url.empty()) {
    Log::Warning("_GameOver: no address in the setting {}", setting);
    return;
  }
  Application::OpenURL(url);
}

}  // namespace

// ---------------------------------------------------------------- opening

void _GameOver::Awake() {
  // The first controller to wake keeps the role. The newcomer leaves `instance` alone, which is
  // how its own Start can tell that it must do nothing.
  if (instance && instance != this) {
    GameObject::Destroy(this);
    return;
  }
  instance = this;
}

void _GameOver::OnDestroy() {
  // The check matters when a duplicate is destroyed: it must not clear the pointer to the
  // controller that is still live.
  if (instance == this) instance = nullptr;
}

// The stored flag is inverted: 0 means the level was won, any other value means it was lost. It is
// read afresh on each call, so it must keep its value while this screen is open.
bool _GameOver::Won() const { return Get(keys::kWinLoseFlag) == 0; }

void _GameOver::Start() {
  if (instance != this) return;  // a second controller, on its way out
  // Gun 1 is marked as owned before any gun search below, so GunCheckStatus passes over it and
  // GunTestShot cannot draw it.
  Set(keys::GunObj(1), 1);
  // The reveal runs on game time, so a pause carried over from the level would hold back each step
  // queued below.
  Time::SetTimeScale(1);
  clicksoundaudio = gameObject().GetComponent<AudioSource>();
  IsTurnOnPanel = false;

  Int_Totalkill = Get(keys::kTotalkill);
  Int_LungsShot = Get(keys::kLungsShot);
  Int_HeadShot = Get(keys::kHeadShot);
  Int_HeartShot = Get(keys::kHeartShot);
  // Added in 64 bits and then clamped, so four large bonuses end at the int limit instead of
  // overflowing.
  const long long sum = static_cast<long long>(Int_Totalkill) + Int_LungsShot + Int_HeadShot + Int_HeartShot;
  Int_NetReward = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));

  // May be null; the screen then works without ads and analytics, which is why each use is
  // guarded.
  RemoteValues* rv = RemoteValues::Instance;
  if (rv) {
    rv->Show_GameComplete_Banner_Ad();
    rv->GameOverStart_Interstitial_Ad();
  }

  // Either the camera or its star controller may be absent, in which case the stars are left as
  // they are.
  starFxController* stars = StartCam ? StartCam->GetComponent<starFxController>() : nullptr;
  const std::string modeName = PlayerPrefs::GetString(keys::kModeNameString);
  const int levelNumber = Get(keys::kLevelNumberSelectedString);
  if (!Won()) {
    // A loss and a win schedule different camera steps, each with its own stored counter.
    Invoke("UnlockAlllevelgun", kCameraScheduleAt);
    if (stars) stars->ea = 1;
    Show(Loose, true);
    Show(LoosePanel, true);
    if (rv) rv->LogLevelCompleteFailed(modeName, levelNumber, static_cast<float>(Int_NetReward));
  } else {
    Invoke("UnlockAllEverything", kCameraScheduleAt);
    if (stars) stars->ea = 3;
    Show(Victory, true);
    // A level played as a try level does not count towards the milestone, so its win leaves the
    // bar and IsTurnOnPanel untouched.
    if (Get(keys::kISTryLevelClicked) != 1) FillMilestoneBar(Get(keys::kUnlockLevel));
    if (rv) rv->LogLevelCompleteSuccessful(modeName, levelNumber, static_cast<float>(Int_NetReward));
  }

  Add(keys::kDoubleTripleEarning, 1);

  // Steps are queued by name, and the names match the Op entries in the reflection block at the
  // end; rename a method in both places.
  Invoke("WaitTotalkill", kTotalkillAt);
  Invoke("WaitLungsShot", kLungsShotAt);
  Invoke("WaitHeadShot", kHeadShotAt);
  Invoke("WaitHeartShot", kHeartShotAt);
  Invoke("WaitNetReward", kNetRewardAt);

  // This is the balance before the level's credit. It stays on display until TotalCoinsAnim counts
  // it up to the new one.
  SetText(OverAllTotalCoins, std::to_string(Get(keys::kCoins)));

  // A new gun is featured on every second opening: a draw resets the counter to 0 and the Add
  // below makes it 1, the next opening makes it 2, and the one after that draws again.
  if (Get(keys::kGameOverGunCheck) >= 2) {
    SetText(TryGunTxt, "WATCH VIDEO TO TRY THIS GUN");
    SetText(AdsCounter, "");
    GunTestShot();
    Set(keys::kGameOverGunCheck, 0);
    // A new gun starts a new countdown, and clearing the first-video flag makes the next video
    // open the trial again instead of counting down.
    Set(keys::kRewardedVideoCounter, kVideosToOwnFeaturedGun);
    Set(keys::kFirstvideo, 0);
  } else if (Get(keys::kLetstrycheck) == 1) {
    SetText(TryGunTxt, "OWN THIS GUN");
    // The countdown is stored, so a gun already tried goes on from the number of videos left at an
    // earlier opening.
    SetText(AdsCounter, std::to_string(Get(keys::kRewardedVideoCounter)));
  }
  // Must follow the test above, since a draw has just set the counter to 0.
  Add(keys::kGameOverGunCheck, 1);
  // With no gun to feature there is nothing to own by video.
  if (FeaturedGun() == 0) {
    Show(GunBtn, false);
    Show(LetsTryButton, false);
  }

  if (!Won()) {
    Show(GameOverPanel, true);
    // A lost try level offers no skip, whatever its number, because skipping would move the real
    // progress on.
    if (Get(keys::kISTryLevelClicked) == 1) {
      Show(SkipLevelObj, false);
      Show(SkipLevelOtherBtns, true);
    } else if (Get(keys::kLevelNo) <= kLastSkippableLevel) {
      Show(SkipLevelObj, true);
    } else {
      Show(SkipLevelObj, false);
      Show(SkipLevelOtherBtns, true);
    }
  } else {
    Show(GameClearPanel, true);
  }

  // Comes after the panels are opened, so that the hiding has the last word over what they show.
  if (Get(keys::kLevelNo) == kLastLevelOfFirstMode) {
    Show(LevelNextBtn, false);
    Show(GunUnlockPanel, false);
  }
  // After the very last level there is no next one to play.
  if (Get(keys::kLevelNo) == kLastLevel) Show(LevelNextBtn, false);
}

// "UnlockLevel" 1, 4, 7 fill one segment; 2, 5, 8 two; 3, 6, 9 all three, and that level earns a
// milestone gun. Other values show no bar.
void _GameOver::FillMilestoneBar(int unlocked) {
  // Keeps the remainder below within 0 to 2, and ends the milestones after the third group of
  // three levels.
  if (unlocked < 1 || unlocked > 9) return;
  // For 5 this gives (5 - 1) % 3 + 1 = 2, so two segments fill; for 6 it gives 3, which completes
  // the group.
  const int segments = (unlocked - 1) % 3 + 1;
  Image* bar[3] = {GunUnlockFillerBgLevevl1.get(), GunUnlockFillerBgLevevl2.get(), GunUnlockFillerBgLevevl3.get()};
  for (int s = 0; s < segments; ++s) {
    // A segment without an image is left out, while the others keep their own start times.
    if (!bar[s]) continue;
    const float duration = segments == 1 ? kFirstOfOneDuration : kSegmentDuration;
    Tweens::Fill(*bar[s], 1, duration).SetEase(Ease::OutBack).SetDelay(kSegmentStart[s]);
  }
  if (segments < 3) return;
  const int gun = GunCheckStatus();
  // Every milestone gun owned: no panel is due and no picture is shown.
  if (gun < 1 || gun > static_cast<int>(GunsObjectsUnlockPanel.size())) return;
  // NoThanksDoubleReward reads this flag to decide whether the milestone panel replaces the
  // results.
  IsTurnOnPanel = true;
  // Guns are numbered from 1 and pictures from 0, so gun 3 uses entry 2.
  Show(GunsObjectsUnlockPanel[static_cast<std::size_t>(gun - 1)], true);
}

// ---------------------------------------------------------------- reveal and credit

void _GameOver::WaitTotalkill() { CountTo(Totalkill, Int_Totalkill); }
void _GameOver::WaitLungsShot() { CountTo(LungsShot, Int_LungsShot); }
void _GameOver::WaitHeadShot() { CountTo(HeadShot, Int_HeadShot); }
void _GameOver::WaitHeartShot() { CountTo(HeartShot, Int_HeartShot); }

void _GameOver::WaitNetReward() {
  // Paid before the counter starts, because the counter runs to levelCredit_. With a net reward of
  // 500 it shows 500, but if a triple reward has already paid 1500 it stays at 1500 instead of
  // dropping back.
  PayLevelCredit();
  CountTo(NetReward, levelCredit_);
  Show(DoubleRewardObj, true);
  // Doubled as a 64-bit number, since twice a large net reward may not fit an int.
  SetText(DoubleRewardText, std::to_string(2LL * Int_NetReward));
  Invoke("waitforcoinanim", kCoinEffectAfter);
}

void _GameOver::RaiseLevelCredit(int total) {
  // Only the difference is paid. With 500 already credited, a triple total of 1500 adds 1000; with
  // nothing credited yet it adds the full 1500.
  const long long due = static_cast<long long>(total) - levelCredit_;
  // The flag is needed beside the amount: a first credit of 0 must still be recorded as paid,
  // although nothing is due.
  if (levelCredited_ && due <= 0) return;  // already paid in full
  Add(keys::kCoins, static_cast<int>(std::clamp<long long>(due, INT32_MIN, INT32_MAX)));
  levelCredit_ = total;
  levelCredited_ = true;
  // Read back from the store, so the count-up ends at the balance actually kept there.
  Int_OverAllTotolCoins = Get(keys::kCoins);
  Log::Info("_GameOver: level credit {} paid, balance {}", levelCredit_, Int_OverAllTotolCoins);
}

void _GameOver::PayLevelCredit() {
  // Makes the call harmless from both the timed step and Leave, whichever comes second.
  if (levelCredited_) return;
  RaiseLevelCredit(Int_NetReward);
}

void _GameOver::waitforcoinanim() {
  Show(CoinsAnim, true);
  // Game time again: the credit at 2.5 s leads here at 3.3 s, and the balance starts counting at
  // 4.1 s.
  Invoke("TotalCoinsAnim", kCoinEffectAfter);
}

void _GameOver::CoinsMoveWait() { waitforcoinanim(); }

void _GameOver::TotalCoinsAnim() { CountBalance(); }

void _GameOver::CountBalance() {
  // The counter sits on the same object as the balance text; without one, the text jumps straight
  // to the final number.
  if (!OverAllTotalCoins) return;
  if (auto* counter = OverAllTotalCoins->gameObject().GetComponent<ScoreCounter1>())
    counter->DesireValue(Int_OverAllTotolCoins);
  else
    OverAllTotalCoins->text = std::to_string(Int_OverAllTotolCoins);
}

// ---------------------------------------------------------------- double and triple reward

void _GameOver::DoubleRewardBefore() {
  // Without a network the button does nothing, and the pending flag is not set either.
  if (!Reachable()) return;
  AskForVideo(*this, keys::kDoubleVideoWatched, 1, &RemoteValues::MissionComplete2xReward_Rewarded_Ad,
              &_GameOver::DoubleRewardAfter);
}

void _GameOver::DoubleRewardAfter() {
  // Goes straight to the balance and past levelCredit_, so the bonus neither counts as the level's
  // credit nor reduces a later triple reward. With a net reward of 500, credit and double together
  // bring 1000.
  Add(keys::kCoins, Int_NetReward);
  Int_OverAllTotolCoins = Get(keys::kCoins);
  CountBalance();
  Show(DoubleRewardObj, false);
  Show(OtherButtonComplete, true);
}

void _GameOver::NoThanksDoubleReward() {
  // When no milestone gun is due the press changes nothing and the results stay in view.
  if (!IsTurnOnPanel) return;
  Show(GunUnlockPanel, true);
  Show(GameOverThingsPanel, false);
}

void _GameOver::TripleRewardBtn() {
  // The same key and video placement also serve the featured gun; the value 1 marks the triple
  // reward, 2 the gun.
  AskForVideo(*this, keys::kAdsRewardIndex, 1, &RemoteValues::Show_Direct_Rewarded_Video,
              &_GameOver::GiveTripleReward);
}

// The triple reward makes the level's whole credit three times the net reward: before 2.5 s it pays all
// of it (the 2.5 s step then pays nothing more), after it the part not yet paid; a second one pays nothing.
void _GameOver::GiveTripleReward() {
  Invoke("WaitForGun", kGunAfterTriple);
  // Tripled in 64 bits and clamped, like the sum in Start.
  TempNetReward = static_cast<int>(std::clamp<long long>(static_cast<long long>(kTripleFactor) * Int_NetReward,
                                                         INT32_MIN, INT32_MAX));
  CountTo(NetReward, TempNetReward);
  // Sets Int_OverAllTotolCoins as well, which the balance count-up queued on the next line relies
  // on.
  RaiseLevelCredit(TempNetReward);
  Invoke("CoinsMoveWait", kCoinsAfterTriple);
  Show(StartCam, false);
  Show(FlareCircle, false);
  Show(continuebtnobj, false);
  Show(replybtnobj, false);
  // The outcome is asked again, because the reward can arrive on a won or a lost screen.
  Show(Won() ? GameClearPanel : GameOverPanel, true);
}

void _GameOver::ContinueBtn() {
  Invoke("WaitForGun", kGunAfterContinue);
  // The field is still 0 if no credit or bonus has been paid yet, so the count-up target is taken
  // from the store. Before the 2.5 s step this is the balance without the level's credit.
  Int_OverAllTotolCoins = Get(keys::kCoins);
  Show(CoinsAnim, true);
  Invoke("TotalCoinsAnim", kCoinEffectAfter);
  Show(StartCam, false);
  Show(FlareCircle, false);
}

// ---------------------------------------------------------------- milestone gun

int _GameOver::GunCheckStatus() {
  // The lowest locked number wins: with guns 1 and 2 owned and 3 locked, the result is 3. The
  // list's size sets how far the search goes, so an empty list finds nothing.
  for (int n = 1; n < static_cast<int>(GunsObjectsUnlockPanel.size()); ++n) {
    if (Get(keys::GunObj(n)) != 1) {
      GunUnlockSelectedNumber = n;
      return n;
    }
  }
  // This is 0 if no locked gun was found on this screen; FillMilestoneBar and GetGun both take a
  // number below 1 as no gun.
  return GunUnlockSelectedNumber;
}

void _GameOver::WatchVideoToUnlockGun() {
  if (!Reachable()) return;
  AskForVideo(*this, keys::kGunUnlockedVideoWatched, 1, &RemoteValues::Show_Direct_Rewarded_Video,
              &_GameOver::BackFromVideoRewardGun);
}

void _GameOver::BackFromVideoRewardGun() { NoThanksGunUnlock(); }

void _GameOver::NoThanksGunUnlock() {
  GetGun(GunCheckStatus());
  if (Get(keys::kISTryLevelClicked) == 1) return;
  ShowFeaturedModel(false);
  Add(keys::kLevelNo, 1);
  Add(keys::kLevelNumberSelectedString, 1);
  HideResultsBanner();
  Time::SetTimeScale(1);
  if (RemoteValues::Instance) RemoteValues::Instance->LogGameCompleteNext();
  ShowLoadingOverlay();
  Leave(kGameplayScene, kMainMenuScene);
}

void _GameOver::GetGun(int GunNum) {
  if (GunNum < 1) {
    Log::Info("_GameOver: no milestone gun left to give");
    return;
  }
  Set(keys::GunObj(GunNum), 1);
  // Weapons are indexed from 0 and guns numbered from 1, so gun 3 is equipped as weapon 2.
  Set(keys::kWeaponNo, GunNum - 1);
  // The remembered weapon follows the new one, so going back to it keeps the gun just given.
  Set(keys::kPreWeaponNo, Get(keys::kWeaponNo));
}

// ---------------------------------------------------------------- featured gun

int _GameOver::FeaturedGun() const {
  const int n = Get(keys::kGunGameover);
  // A stored number outside 1 to 9 reads as no gun, which lets callers use 0 as their single test.
  return n >= kFirstFeaturedGun && n <= kLastFeaturedGun ? n : 0;
}

void _GameOver::ShowFeaturedModel(bool shown) {
  const int n = FeaturedGun();
  // The list may be shorter than the gun numbers; a gun without an entry shows no model.
  if (n > 0 && n < static_cast<int>(GunsObj.size())) Show(GunsObj[static_cast<std::size_t>(n)], shown);
}

void _GameOver::GunTestShot() {
  bool anyLocked = false;
  // Looks for at least one locked gun first, because the drawing loop below ends only when it hits
  // one.
  for (int n = kFirstFeaturedGun; n <= kLastFeaturedGun && !anyLocked; ++n) anyLocked = Get(keys::GunObj(n)) != 1;
  if (!anyLocked) {
    GunShow = 0;
    // Storing 0 also removes a gun featured earlier, so FeaturedGun reports none and Start hides
    // both gun buttons.
    Set(keys::kGunGameover, 0);
    Log::Info("_GameOver: every gun is owned, none is featured");
    return;
  }
  do {
    // Draws again while the gun is owned. If only gun 7 is locked, this repeats until 7 comes up.
    GunShow = Random::RangeInclusive(kFirstFeaturedGun, kLastFeaturedGun);
  } while (Get(keys::GunObj(GunShow)) == 1);
  // Kept in the store, so the same gun stays featured on later openings until the next draw.
  Set(keys::kGunGameover, GunShow);
}

void _GameOver::WaitForGun() { ShowFeaturedModel(true); }

void _GameOver::ShowRewardedVideo() {
  AskForVideo(*this, keys::kAdsRewardIndex, 2, &RemoteValues::Show_Direct_Rewarded_Video, &_GameOver::GiveGunReward);
}

void _GameOver::GiveGunReward() {
  if (FeaturedGun() == 0) {
    Log::Warning("_GameOver: no featured gun to reward");
    return;
  }
  // The first video after a draw opens the trial, and the following ones count towards owning the
  // gun.
  if (Get(keys::kFirstvideo) != 0) GiveRewardGunAfterVideos();
  else GiveRewardGun();
}

void _GameOver::GiveRewardGun() {
  // The equipped weapon is noted here, before LetsTry puts the featured gun in its place.
  Set(keys::kPreWeaponNo, Get(keys::kWeaponNo));
  Set(keys::kFirstvideo, 1);
  Show(LetsTryButton, true);
}

void _GameOver::GiveRewardGunAfterVideos() {
  const int left = Get(keys::kRewardedVideoCounter) - 1;
  Set(keys::kRewardedVideoCounter, left);
  SetText(AdsCounter, std::to_string(left));
  // The gun is given exactly at 0: from 11, the eleventh counted video does it. A count below 0
  // also returns here, so further videos do not give it again.
  if (left != 0) return;
  if (const int n = FeaturedGun()) Set(keys::GunObj(n), 1);
  SetText(Heading, "CONGRATULATIONS YOU UNLOCK THIS GUN");
  Show(GunBtn, false);
  Set(keys::kPreWeaponNo, Get(keys::kWeaponNo));
}

// The featured gun n is the gun shown by model n and owned under "GunObj" n: gun index n - 1.
void _GameOver::LetsTry() {
  const int n = FeaturedGun();
  if (n == 0) {
    Log::Warning("_GameOver: no featured gun to try");
    return;
  }
  Set(keys::kLetstrycheck, 1);
  // After a win the gun is tried in the next level, after a loss in the same one.
  if (Won()) Add(keys::kLevelNo, 1);
  ShowFeaturedModel(false);
  // Gun 4, for example, is equipped as weapon 3. Ownership is not touched, so the trial alone
  // leaves the gun locked.
  Set(keys::kWeaponNo, n - 1);
  Set(keys::kGunAgainPreCheck, 2);
  HideResultsBanner();
  ShowLoadingOverlay();
  Leave(kGameplayScene, kMainMenuScene);
}

void _GameOver::TryGunCallGO() {
  AskForVideo(*this, keys::kTryGunGO, 1, &RemoteValues::TryCarVideo_Rewarded_Ad, &_GameOver::TryGunBtnCallBackGO);
}

// Waits one second of game time after the reward before leaving the screen.
void _GameOver::TryGunBtnCallBackGO() { Invoke("DelayTryGunBtnCallBackGO", kTryGunAfterVideo); }

void _GameOver::DelayTryGunBtnCallBackGO() {
  // The request has been served, so its pending flag is cleared before the scene changes.
  Set(keys::kTryGunGO, 0);
  Show(StartCam, false);
  ShowFeaturedModel(false);
  Time::SetTimeScale(1);
  Set(keys::kTryGunRestart, 1);
  HideResultsBanner();
  // Only a won level moves on; after a loss the same level is loaded again.
  if (Won()) {
    Add(keys::kLevelNo, 1);
    Add(keys::kLevelNumberSelectedString, 1);
  }
  ShowLoadingOverlay();
  Leave(kGameplayScene, kMainMenuScene);
}

// ---------------------------------------------------------------- skip a failed level

void _GameOver::SkipLevelBefore() {
  if (!Reachable()) return;
  AskForVideo(*this, keys::kSkipLevelVideoWatched, 1, &RemoteValues::SkipMissionGameFailed_Rewarded_Ad,
              &_GameOver::SkipLevelAfter);
}

void _GameOver::SkipLevelAfter() {
  ShowFeaturedModel(false);
  Add(keys::kLevelNo, 1);
  // Mode 0 keeps its progress under the plain unlock key, modes 1 to 3 under a key of their own;
  // any other mode unlocks nothing.
  currentModeNew = Get(keys::kModeNumber);
  if (currentModeNew == 0) Add(keys::kUnlockLevel, 1);
  else if (currentModeNew >= 1 && currentModeNew <= 3) Add(keys::UnlockLevel(currentModeNew), 1);
  HideResultsBanner();
  Time::SetTimeScale(1);
  if (RemoteValues::Instance) RemoteValues::Instance->LogCustomEvent("Level_Skip");
  ShowLoadingOverlay();
  if (Get(keys::kFirstTimer) != 0) {
    // Players past their first exit go straight to the next level, with the request for the gun
    // selection turned off.
    Set(keys::kOpenGun, 0);
    Leave(kGameplayScene, kMainMenuScene);
  } else {
    // Set before leaving, so the detour through the main menu happens once.
    Set(keys::kFirstTimer, 1);
    Set(keys::kOpenGun, 1);
    Leave(kMainMenuScene, kGameplayScene);
  }
}

// ---------------------------------------------------------------- leaving

void _GameOver::Nextbtn() {
  // Shared by both ways out of Nextbtn. Neither the level keys nor the scene choice belong here,
  // since the two ways differ in them.
  const auto nextExit = [this] {
    HideResultsBanner();
    ShowLoadingOverlay();
    Time::SetTimeScale(1);
    if (RemoteValues* rv = RemoteValues::Instance) {
      rv->GameOverNext_Interstitial_Ad();
      rv->LogGameCompleteNext();
    }
  };
  if (Get(keys::kISTryLevelClicked) == 1) {
    // Try mode ends here, and the second flag records where the player comes from. The level
    // numbers stay as they are, because a try level is no step in the progress.
    Set(keys::kISTryLevelClicked, 0);
    Set(keys::kISBackFromTryLevel, 1);
    ShowFeaturedModel(false);
    nextExit();
    Leave(kMainMenuScene, kGameplayScene);
    return;
  }
  ShowFeaturedModel(false);
  Add(keys::kLevelNo, 1);
  Add(keys::kLevelNumberSelectedString, 1);
  nextExit();
  if (Get(keys::kFirstTimer) == 0) {
    // The first Next after the first level shows the gun selection.
    Set(keys::kFirstTimer, 1);
    Set(keys::kOpenGun, 1);
    Leave(kMainMenuScene, kGameplayScene);
  } else {
    Leave(kGameplayScene, kMainMenuScene);
  }
}

// No level key is changed, so the gameplay scene loads the same level again.
void _GameOver::ReplyBtn() {
  Show(StartCam, false);
  ShowFeaturedModel(false);
  Time::SetTimeScale(1);
  if (RemoteValues::Instance) RemoteValues::Instance->GameCompleteRestart_Interstitial_Ad();
  HideResultsBanner();
  ShowLoadingOverlay();
  logForRestart();
  Leave(kGameplayScene, kMainMenuScene);
}

void _GameOver::MainMenu() {
  Time::SetTimeScale(1);
  if (RemoteValues::Instance) RemoteValues::Instance->GameOverHome_Interstitial_Ad();
  Show(StartCam, false);
  ShowFeaturedModel(false);
  HideResultsBanner();
  ShowLoadingOverlay();
  logForMainMenu();
  Leave(kMainMenuScene, kGameplayScene);
}

void _GameOver::logForRestart() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    if (Won()) rv->LogGameCompleteRestart();
    else rv->LogGameFailedRestart();
  }
}

void _GameOver::logForMainMenu() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    if (Won()) rv->LogGameCompleteHome();
    else rv->LogGameFailedHome();
  }
}

void _GameOver::Leave(const char* scene, const char* unload) {
  // The 2.5 s step cannot run once the scene is gone, so a player who leaves after 1 s is paid
  // here. If the credit was paid already, this adds nothing.
  PayLevelCredit();
  if (LoadingManager* loader = LoadingManager::instance) loader->LoadLevel(scene, unload);
  else Log::Error("_GameOver: no scene loader to load {}", scene);
}

void _GameOver::HideResultsBanner() {
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_GameComplete_Banner_Ad();
}

void _GameOver::ShowLoadingOverlay() { Show(LoadingCrossPromo, true); }

// ---------------------------------------------------------------- shop, links, sound

void _GameOver::ShopBtn() {
  Show(StartCam, false);
  ShowFeaturedModel(false);
}

void _GameOver::ShopBackBtn() {
  // After a defeat whose panel is still up, the model stays hidden on the return from the shop.
  if (!Shown(LoosePanel)) ShowFeaturedModel(true);
  Show(StartCam, true);
}

void _GameOver::ClickSound() {
  if (AudioSource* click = clicksoundaudio.get()) click->Play();
}

void _GameOver::MoreGameBtn() { OpenLink("links.moreGames"); }
void _GameOver::RateUSBtn() { OpenLink("links.gameoverRateUs"); }
void _GameOver::PrivacyPolicyBtn() { OpenLink("links.privacyPolicy"); }

// ---------------------------------------------------------------- camera schedules

void _GameOver::UnlockAlllevelgun() {
  // Counts lost screens in pairs: the first hides the camera while the guns are not all unlocked,
  // the second while the levels are not, and then the count starts over.
  Add(keys::kUnlockgunlevelCount, 1);
  const int count = Get(keys::kUnlockgunlevelCount);
  if (count == 1 && Get(keys::kUnlockAllGuns) == 0) Show(StartCam, false);
  if (count == 2 && Get(keys::kUnlockAllLevels) == 0) {
    Show(StartCam, false);
    Set(keys::kUnlockgunlevelCount, 0);
  }
}

void _GameOver::UnlockAllEverything() {
  if (Get(keys::kUnlockEverythings) != 0) return;
  Add(keys::kUnlockEveryThingCount, 1);
  // The first win only counts; the second hides the camera and resets the count, so this happens
  // on every other win.
  if (Get(keys::kUnlockEveryThingCount) > 1) {
    Show(StartCam, false);
    Set(keys::kUnlockEveryThingCount, 0);
  }
}

void _GameOver::GameOver() {
  const int level = Get(keys::kLevelNo);
  const int unlocked = Get(keys::kUnlockLevel);
  // Moves the unlock mark only from 8 upwards, and only near the top of the progress: with 8
  // unlocked, level 7 raises it to 9, while level 6 leaves it alone.
  if (level >= unlocked - 1 && unlocked >= 8) Set(keys::kUnlockLevel, unlocked + 1);
  if (level == kLastLevel) Show(LevelNextBtn, false);
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(_GameOver) {
  // The strings are the names by which fields and methods are reached from outside the C++ code,
  // so they must keep their exact spelling, odd as some are.
  r.Instance(&_GameOver::instance)
      .Field("Totalkill", &_GameOver::Totalkill)
      .Field("LungsShot", &_GameOver::LungsShot)
      .Field("HeadShot", &_GameOver::HeadShot)
      .Field("HeartShot", &_GameOver::HeartShot)
      .Field("NetReward", &_GameOver::NetReward)
      .Field("OverAllTotalCoins", &_GameOver::OverAllTotalCoins)
      .Field("clicksoundaudio", &_GameOver::clicksoundaudio)
      .Field("CoinsAnim", &_GameOver::CoinsAnim)
      .Field("StartCam", &_GameOver::StartCam)
      .Field("Loose", &_GameOver::Loose)
      .Field("Victory", &_GameOver::Victory)
      .Field("FlareCircle", &_GameOver::FlareCircle)
      .Field("GunsObj", &_GameOver::GunsObj)
      .Field("LetsTryButton", &_GameOver::LetsTryButton)
      .Field("GunBtn", &_GameOver::GunBtn)
      .Field("AdsCounter", &_GameOver::AdsCounter)
      .Field("TryGunTxt", &_GameOver::TryGunTxt)
      .Field("Heading", &_GameOver::Heading)
      .Field("LoadingCrossPromo", &_GameOver::LoadingCrossPromo)
      .Field("LevelNextBtn", &_GameOver::LevelNextBtn)
      .Field("GameOverPanel", &_GameOver::GameOverPanel)
      .Field("GameClearPanel", &_GameOver::GameClearPanel)
      .Field("continuebtnobj", &_GameOver::continuebtnobj)
      .Field("replybtnobj", &_GameOver::replybtnobj)
      .Field("DoubleRewardObj", &_GameOver::DoubleRewardObj)
      .Field("DoubleRewardText", &_GameOver::DoubleRewardText)
      .Field("SkipLevelObj", &_GameOver::SkipLevelObj)
      .Field("SkipLevelOtherBtns", &_GameOver::SkipLevelOtherBtns)
      .Field("OtherButtonComplete", &_GameOver::OtherButtonComplete)
      .Field("LoosePanel", &_GameOver::LoosePanel)
      .Field("GunsObjectsUnlockPanel", &_GameOver::GunsObjectsUnlockPanel)
      .Field("GunUnlockPanel", &_GameOver::GunUnlockPanel)
      .Field("GameOverThingsPanel", &_GameOver::GameOverThingsPanel)
      .Field("GunUnlockFillerBgLevevl1", &_GameOver::GunUnlockFillerBgLevevl1)
      .Field("GunUnlockFillerBgLevevl2", &_GameOver::GunUnlockFillerBgLevevl2)
      .Field("GunUnlockFillerBgLevevl3", &_GameOver::GunUnlockFillerBgLevevl3)
      .Field("Int_Totalkill", &_GameOver::Int_Totalkill)
      .Field("Int_LungsShot", &_GameOver::Int_LungsShot)
      .Field("Int_HeadShot", &_GameOver::Int_HeadShot)
      .Field("Int_HeartShot", &_GameOver::Int_HeartShot)
      .Field("Int_NetReward", &_GameOver::Int_NetReward)
      .Field("Int_OverAllTotolCoins", &_GameOver::Int_OverAllTotolCoins)
      .Field("TempNetReward", &_GameOver::TempNetReward)
      .Field("IsTurnOnPanel", &_GameOver::IsTurnOnPanel)
      .Field("GunUnlockSelectedNumber", &_GameOver::GunUnlockSelectedNumber)
      .Field("GunShow", &_GameOver::GunShow)
      .Field("currentModeNew", &_GameOver::currentModeNew)
      .Op("ContinueBtn", &_GameOver::ContinueBtn)
      .Op("TripleRewardBtn", &_GameOver::TripleRewardBtn)
      .Op("DoubleRewardBefore", &_GameOver::DoubleRewardBefore)
      .Op("NoThanksDoubleReward", &_GameOver::NoThanksDoubleReward)
      .Op("SkipLevelBefore", &_GameOver::SkipLevelBefore)
      .Op("WatchVideoToUnlockGun", &_GameOver::WatchVideoToUnlockGun)
      .Op("NoThanksGunUnlock", &_GameOver::NoThanksGunUnlock)
      .Op("ShowRewardedVideo", &_GameOver::ShowRewardedVideo)
      .Op("LetsTry", &_GameOver::LetsTry)
      .Op("TryGunCallGO", &_GameOver::TryGunCallGO)
      .Op("Nextbtn", &_GameOver::Nextbtn)
      .Op("ReplyBtn", &_GameOver::ReplyBtn)
      .Op("MainMenu", &_GameOver::MainMenu)
      .Op("ShopBtn", &_GameOver::ShopBtn)
      .Op("ShopBackBtn", &_GameOver::ShopBackBtn)
      .Op("ClickSound", &_GameOver::ClickSound)
      .Op("MoreGameBtn", &_GameOver::MoreGameBtn)
      .Op("RateUSBtn", &_GameOver::RateUSBtn)
      .Op("PrivacyPolicyBtn", &_GameOver::PrivacyPolicyBtn)
      .Op("GameOver", &_GameOver::GameOver)
      .Op("GiveTripleReward", &_GameOver::GiveTripleReward)
      .Op("GiveGunReward", &_GameOver::GiveGunReward)
      .Op("DoubleRewardAfter", &_GameOver::DoubleRewardAfter)
      .Op("SkipLevelAfter", &_GameOver::SkipLevelAfter)
      .Op("BackFromVideoRewardGun", &_GameOver::BackFromVideoRewardGun)
      .Op("TryGunBtnCallBackGO", &_GameOver::TryGunBtnCallBackGO)
      .Op("WaitTotalkill", &_GameOver::WaitTotalkill)
      .Op("WaitLungsShot", &_GameOver::WaitLungsShot)
      .Op("WaitHeadShot", &_GameOver::WaitHeadShot)
      .Op("WaitHeartShot", &_GameOver::WaitHeartShot)
      .Op("WaitNetReward", &_GameOver::WaitNetReward)
      .Op("waitforcoinanim", &_GameOver::waitforcoinanim)
      .Op("TotalCoinsAnim", &_GameOver::TotalCoinsAnim)
      .Op("CoinsMoveWait", &_GameOver::CoinsMoveWait)
      .Op("WaitForGun", &_GameOver::WaitForGun)
      .Op("DelayTryGunBtnCallBackGO", &_GameOver::DelayTryGunBtnCallBackGO)
      .Op("UnlockAlllevelgun", &_GameOver::UnlockAlllevelgun)
      .Op("UnlockAllEverything", &_GameOver::UnlockAllEverything)
      .Op("GunCheckStatus", &_GameOver::GunCheckStatus)
      .Op("GunTestShot", &_GameOver::GunTestShot)
      .Op("GetGun", &_GameOver::GetGun)
      .Op("GiveRewardGun", &_GameOver::GiveRewardGun)
      .Op("GiveRewardGunAfterVideos", &_GameOver::GiveRewardGunAfterVideos)
      .Op("logForMainMenu", &_GameOver::logForMainMenu)
      .Op("logForRestart", &_GameOver::logForRestart)
      .Property("levelCredit", [](const _GameOver& g) { return g.levelCredit(); });
}

}  // namespace hunt
