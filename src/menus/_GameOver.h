#pragma once
// The results screen ("Gameover"): victory or defeat with its stars, the four coin bonuses counted up one
// after another, the level's credit to "coins", and the rewarded-video extras: double and triple reward,
// skipping a failed level, a milestone gun every third level, and a featured locked gun to try and then
// own. It leaves for the next level, a replay or the main menu through the scene's loader.
//
// Timeline from the opening (game time, the clock set to normal speed first): 0.3 to 1.35 s the milestone
// bar, 0.5 to 2.5 s the bonus counters, 1 s the camera schedule, 2.5 s the credit and the double-reward
// offer, 3.3 s the coin effect, 4.1 s the balance counts up.
//
// The level's credit is paid exactly once: at 2.5 s, or on the way out when the player leaves earlier.
// A triple reward raises the level's whole credit to three times the net reward, whenever it comes; the
// double reward pays the net reward once more on top.
//
// One per results scene, reached through _GameOver::instance: a second controller that finds a live one
// destroys itself. Ads and analytics go through RemoteValues::Instance when there is one; reward callbacks
// hold the screen weakly and do nothing once it is gone.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class Image;
class ScoreCounter1;
class Text;

class _GameOver : public Component {
  HUNT_COMPONENT(_GameOver)

 public:
  void Awake() override;  // instance, or the newcomer removes itself
  void Start() override;  // the opening: outcome, bar, reveal schedule, featured gun, button panels
  void OnDestroy() override;

  // ---- Buttons ----
  void ContinueBtn();
  void TripleRewardBtn();
  void DoubleRewardBefore();
  void NoThanksDoubleReward();
  void SkipLevelBefore();
  void WatchVideoToUnlockGun();
  void NoThanksGunUnlock();
  void ShowRewardedVideo();  // the featured gun's own-it button
  void LetsTry();
  void TryGunCallGO();
  void Nextbtn();
  void ReplyBtn();
  void MainMenu();
  void ShopBtn();
  void ShopBackBtn();
  void ClickSound();
  void MoreGameBtn();
  void RateUSBtn();
  void PrivacyPolicyBtn();
  void GameOver();  // no step calls it; a control may

  // ---- Reward callbacks (the ad controller's callback, or the reward router) ----
  void GiveTripleReward();
  void GiveGunReward();
  void DoubleRewardAfter();
  void SkipLevelAfter();
  void BackFromVideoRewardGun();
  void TryGunBtnCallBackGO();

  // ---- Timed steps ----
  void WaitTotalkill();
  void WaitLungsShot();
  void WaitHeadShot();
  void WaitHeartShot();
  void WaitNetReward();  // the level's credit, the double-reward offer
  void waitforcoinanim();
  void TotalCoinsAnim();
  void CoinsMoveWait();
  void WaitForGun();
  void DelayTryGunBtnCallBackGO();
  void UnlockAlllevelgun();
  void UnlockAllEverything();

  // ---- Helpers ----
  // The first milestone gun not yet owned (gun number), kept in GunUnlockSelectedNumber; when every one
  // is owned, GunUnlockSelectedNumber as it was (0: none found on this screen).
  int GunCheckStatus();
  // Draws the featured gun among the locked guns 1 to 9 into "GunGameover" (0 when all are owned).
  void GunTestShot();
  // Gun number `GunNum` owned and equipped; nothing for a number below 1.
  void GetGun(int GunNum);
  void GiveRewardGun();
  void GiveRewardGunAfterVideos();
  void logForMainMenu();
  void logForRestart();

  // ---- Fields, in the design's order ----
  static _GameOver* instance;
  Ref<ScoreCounter1> Totalkill;   // the four bonuses and their sum, counted up
  Ref<ScoreCounter1> LungsShot;
  Ref<ScoreCounter1> HeadShot;
  Ref<ScoreCounter1> HeartShot;
  Ref<ScoreCounter1> NetReward;
  Ref<Text> OverAllTotalCoins;    // the balance; a ScoreCounter1 on its object counts it up
  Ref<AudioSource> clicksoundaudio;  // taken from this object at start
  Ref<GameObject> CoinsAnim;      // coin effect before the balance counts up
  Ref<GameObject> StartCam;       // results camera, with the starFxController
  Ref<GameObject> Loose;          // defeat display
  Ref<GameObject> Victory;        // victory display
  Ref<GameObject> FlareCircle;    // reward display effect
  std::vector<Ref<GameObject>> GunsObj;  // gun models by gun number (entry 0: no gun)
  Ref<GameObject> LetsTryButton;  // featured gun: try it
  Ref<GameObject> GunBtn;         // featured gun: own it by videos
  Ref<Text> AdsCounter;           // videos left
  Ref<Text> TryGunTxt;            // featured-gun caption
  Ref<Text> Heading;              // featured-gun heading
  Ref<GameObject> LoadingCrossPromo;  // overlay shown before any scene change
  Ref<GameObject> LevelNextBtn;
  Ref<GameObject> GameOverPanel;  // buttons of a lost level
  Ref<GameObject> GameClearPanel; // buttons of a won level
  Ref<GameObject> continuebtnobj;
  Ref<GameObject> replybtnobj;
  Ref<GameObject> DoubleRewardObj;
  Ref<Text> DoubleRewardText;     // twice the net reward
  Ref<GameObject> SkipLevelObj;   // skip offer of a lost level
  Ref<GameObject> SkipLevelOtherBtns;  // shown instead of it
  Ref<GameObject> OtherButtonComplete;  // shown once the double reward is taken
  Ref<GameObject> LoosePanel;     // while shown, the featured gun stays away after the shop
  std::vector<Ref<GameObject>> GunsObjectsUnlockPanel;  // milestone pictures: entry n - 1 shows gun n
  Ref<GameObject> GunUnlockPanel; // the milestone-gun panel
  Ref<GameObject> GameOverThingsPanel;  // the rest of the results, replaced by the milestone panel
  Ref<Image> GunUnlockFillerBgLevevl1;  // milestone bar segments [fill 0..1]
  Ref<Image> GunUnlockFillerBgLevevl2;
  Ref<Image> GunUnlockFillerBgLevevl3;
  int Int_Totalkill = 0;
  int Int_LungsShot = 0;
  int Int_HeadShot = 0;
  int Int_HeartShot = 0;
  int Int_NetReward = 0;          // the four bonuses' sum
  int Int_OverAllTotolCoins = 0;  // the balance the total counter counts to
  int TempNetReward = 0;          // the level's total once a triple reward is taken (3 x the net reward)
  bool IsTurnOnPanel = false;     // the milestone-gun panel is due on this screen
  int GunUnlockSelectedNumber = 0;
  int GunShow = 0;                // the featured-gun candidate
  int currentModeNew = 0;         // mode read by the skip

  // What the level's credit has paid into "coins" on this screen (0 until it is paid).
  int levelCredit() const { return levelCredit_; }
  bool levelCredited() const { return levelCredited_; }

 private:
  bool Won() const;
  // The featured gun's number when it is one this screen can offer (1..9 with a model), else 0.
  int FeaturedGun() const;
  // Pays what the level's credit still lacks of `total` (nothing once it has reached it) and keeps the
  // balance in Int_OverAllTotolCoins.
  void RaiseLevelCredit(int total);
  void PayLevelCredit();  // the net reward, unless the credit is paid already
  void FillMilestoneBar(int unlocked);
  void ShowFeaturedModel(bool shown);
  void HideResultsBanner();
  void ShowLoadingOverlay();
  // Pays the level's credit if it is still due, then asks the scene's loader for `scene`.
  void Leave(const char* scene, const char* unload);
  void CountBalance();  // the balance counter up to Int_OverAllTotolCoins

  int levelCredit_ = 0;
  bool levelCredited_ = false;
};

}  // namespace hunt
