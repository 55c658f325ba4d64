#pragma once
// The main menu scene's controller: which panel the scene opens on, the first-run set-up of the saved
// progress, the gun carousel (browse, buy with coins, unlock by rewarded videos, select), the new
// player's direct start of level 0, the exit dialog and the back key, the balance texts, the links, and
// the season grid (five pages of ten levels). Switching panels is the scene's buttons' work; the
// operations here do the rest of what a button means, with the ad placements and analytics events on
// the menu's transitions (through RemoteValues::Instance when there is one).
//
// Gun g of the carousel (counted from 0) is owned when the key named after its info panel, "GunObj"+(g+1),
// is non-zero; the first gun is always owned. The videos gun g still needs are "Gun"+g+"VideoUnlock".
//
// `instance` is set at wake and replaced by each new menu.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class Button;
class LevelSelectionNew;
class PagedScrollView;
class SpecificationsHandler;
class Text;
class UITextTypeWriter1;
class Upgradation;

class Menu_Manager : public Component {
  HUNT_COMPONENT(Menu_Manager)

 public:
  // ---- Lifecycle ----
  void Awake() override;    // instance, the 51 -> 50 clamp, the gun video counters
  void Start() override;    // the opening: banner, flags, first-run set-up, the opening panel
  void Update() override;   // the back key, the balance texts
  void OnDestroy() override;

  // ---- Main menu ----
  void MainMenuPlay();
  void UnlockAllLevels();    // timed, 1 s after a mode is chosen from the menu
  void StartFunctionCall();  // first-run set-up, then the season locks
  void Coins_Reward();       // +100 coins
  void playbtnfunc();        // the camera glide on "MainCamera"
  void ClickSound();
  void MoreGameBtn();
  void RateUSBtn();
  void PrivacyPolicyBtn();

  // ---- Gun carousel ----
  void LeftBtn();
  void Rightbtn();
  void ActiveBuyInAppButtn();
  void BuyBtnFunc();
  void BuyConfirm();
  void Nocashwait();
  void VideoGunUnlockBefore();
  void VideoGunUnlockAfter();  // the reward of the gun video
  void PurchaseWithInapps();
  void buyWithInapp();
  void SelectionBtn();

  // ---- Mode, back and exit ----
  void ModeSelected(int ModeNum);
  // The mode selection's steps, shared with ModeSelectionNew: "ModeNumber", the mode's counter when
  // absent, and for mode 0 its analytics name and event.
  static void SelectMode(int ModeNum);
  void Backselection();
  void BackLevel();
  void exitBtn();
  void exitNo();
  void Quityes();
  void exitcheckReset();  // timed, 3 s after the first back-key press

  // ---- Season grid ----
  void SeasonBtn(int i);
  void PageHower();
  void LevelUnlockfunc();
  // A level button of the grid, wired with its own object name (the level index).
  void LevelBtnFunc(const std::string& buttonName);
  void LevelBtnnext();

  // ---- Buttons bound in the scene that do nothing ----
  void PlayBtn() {}
  void StoreBtn() {}
  void hoverOff() {}
  void ShowBackAd() {}
  void ShowMaxAd() {}
  void SettingOpen() {}
  void SettingClose() {}
  void PlayAds() {}
  void ShopAnylisticsFunc() {}
  void BuythisAmbulanceWithInapp() {}

  // The stat panel on gun `gun`'s info panel, or null.
  SpecificationsHandler* StatsOf(int gun) const;
  int GunCount() const { return static_cast<int>(StoreObject.size()); }

  // ---- Fields, in the design's order ----
  static Menu_Manager* instance;
  std::vector<Ref<GameObject>> StoreObject;  // one gun display per gun; its length is the number of guns
  std::vector<Ref<GameObject>> InfoPanel;    // "GunObj"+(g+1): stat panel, status text as child 1
  std::vector<int> VehiclePrice;             // [coins]
  std::vector<Ref<Button>> Upgrades;         // power, scope, infrared, accuracy
  Ref<Text> PriceTxt;
  Ref<Text> coins;
  Ref<Text> Levelcoins;
  Ref<Text> shoppanelearning;
  Ref<Text> GunVideoText;                    // "2 Videos"
  Ref<LevelSelectionNew> LvlObj;
  Ref<GameObject> Lock;
  Ref<GameObject> Buybtn;
  Ref<GameObject> buyWithVideo;
  Ref<GameObject> SelectBtn;
  Ref<GameObject> BuyConfirmationDialog;
  Ref<GameObject> StoreLeftbtn;
  Ref<GameObject> StoreRightbtn;
  Ref<Upgradation> Upgrade;
  Ref<GameObject> NoCash;
  Ref<GameObject> GunSelection;
  Ref<GameObject> ModeSelection;
  Ref<GameObject> LevelSelection;
  Ref<GameObject> GunsObj;
  Ref<GameObject> MainMenuobj;
  Ref<GameObject> StoreObj;
  Ref<GameObject> GunsArray;
  Ref<GameObject> Loading;
  Ref<AudioSource> clicksoundaudio;  // the controller's own object's
  int GunCounter = 0;                // the gun shown
  int price = 0;                     // its price [coins]
  int number = 0;                    // the level chosen on the season grid
  bool exitcheck = false;            // the back key was pressed in the last 3 s
  // The season grid.
  std::vector<Ref<GameObject>> Seasons;          // five pages of ten level buttons
  std::vector<Ref<GameObject>> SeasonsBG;        // their backgrounds
  std::vector<Ref<GameObject>> lockdescription;  // their lock notices
  std::vector<Ref<GameObject>> LockRender;       // lock covers of pages 1..4
  Ref<GameObject> Levelbtnnextbtn;               // the play button
  Ref<PagedScrollView> SeasonScroll;             // the paged view of the pages
  Ref<UITextTypeWriter1> LevelDescription;       // the description text

 private:
  bool Owned(int gun) const;
  void ShowGun(int gun);                // displays, panel, price and video texts of `gun`
  void SetUpgradesShown(bool shown);    // the four upgrade buttons, enabled and shown or not
  void SetStatus(int gun, const std::string& text);  // child 1 of the gun's info panel
  void HidePurchaseControls();          // Lock, Buybtn, buyWithVideo
  void ShowOwned();                     // the purchase controls and dialog hidden, SelectBtn shown
  void AnimateStats(int gun, int fromGun);  // bars of `gun` from `fromGun`'s bonus; the pips
  void RefreshUpgradeScreen();
  void OpenLink(const char* setting);

  int pageHowerCalls_ = 0;
};

}  // namespace hunt
