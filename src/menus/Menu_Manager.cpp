/*
 * Drives the menu scene: the opening panels, the gun carousel with its purchases, the mode choice
 * and the season grid. Coins, owned guns and level progress live in PlayerPrefs and are read again
 * when needed, while GunCounter says which gun the carousel and every purchase path act on and
 * `number` which season level would start. Moving the carousel changes GunCounter first and then
 * refreshes displays, buttons, bars and upgrade prices from it. The scene references go through
 * null-tolerant helpers, so a menu with unset objects still runs.
 */
#include "menus/Menu_Manager.h"

#include <charconv>
#include <string>
#include <system_error>

#include "ads/RemoteValues.h"
#include "hunt/CamLerp.h"
#include "hunt/UITextTypeWriter1.h"
#include "menus/LevelSelectionNew.h"
#include "menus/LoadingManager.h"
#include "menus/SpecificationsHandler.h"
#include "menus/Upgradation.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "progress/Progress.h"

namespace hunt {

Menu_Manager* Menu_Manager::instance = nullptr;

namespace {

constexpr float kUnlockAllLevelsDelay = 1;  // [s of game time]
constexpr float kExitWindow = 3;            // [s of game time] for the second back-key press
constexpr int kCoinReward = 100;
constexpr int kSeasonPages = 5;
constexpr int kLevelCount = progress::kModeCount * progress::kLevelsPerMode;  // levels 0..39 exist

bool Reachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Gives null for an index out of range as well as for an empty reference, so callers need a single
// test. The negative check comes before the cast, which would turn -1 into a huge index.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

void ShowAt(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
  if (GameObject* o = At(list, index)) o->SetActive(shown);
}

void ShowChild(GameObject& parent, int index, bool shown) {
  if (Transform* child = parent.transform().GetChild(index)) child->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

std::string VideosText(int gun) { return std::to_string(PlayerPrefs::GetInt(keys::GunVideoUnlock(gun))) + " Videos"; }

int UnlockLevel() { return PlayerPrefs::GetInt(keys::kUnlockLevel); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Menu_Manager::Awake() {
  // A later menu replaces an earlier one here, and OnDestroy clears the pointer only if it still
  // belongs to the menu being destroyed.
  instance = this;
  progress::ClampUnlockLevelOnMenuWake();
  // The counters are created before the loop below reads them through VideosText.
  progress::CreateGunVideoCounters(GunCount());
  for (int g = 1; g < GunCount(); ++g) SetText(GunVideoText, VideosText(g));
}

void Menu_Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Menu_Manager::Start() {
  AudioListener::SetVolume(1);
  if (RemoteValues* rv = RemoteValues::Instance) rv->Show_MainMenuScreen_Banner_Ad();
  if (PlayerPrefs::GetInt(keys::kISTryLevelClicked) == 1) PlayerPrefs::SetInt(keys::kISTryLevelClicked, 0);
  // Taken on every opening, the return from a try level included: the click and the sound settings'
  // mute act on it.
  clicksoundaudio = gameObject().GetComponent<AudioSource>();
  // Returning from a try level opens the level list directly and skips StartFunctionCall, so
  // neither the first-run setup nor the season lock refresh runs on that path.
  if (PlayerPrefs::GetInt(keys::kISBackFromTryLevel) == 1) {
    Show(ModeSelection, false);
    Show(LevelSelection, true);
    Show(GunsObj, false);
    Show(GunSelection, false);
    // Cleared once used, so the next opening of the menu takes the normal path.
    PlayerPrefs::SetInt(keys::kISBackFromTryLevel, 0);
  } else {
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    StartFunctionCall();
  }
  // Until a season button is pressed, LevelBtnnext starts this level, the newest open one.
  number = UnlockLevel();
  // Key numbers run one ahead of panel indexes: panel 1 is checked against GunObj(2) and panel 3
  // against GunObj(4).
  for (int g = 1; g <= 3; ++g) {
    if (PlayerPrefs::GetInt(keys::GunObj(g + 1)) == 1) ShowAt(InfoPanel, g, false);
  }
  if (SpecificationsHandler* stats = StatsOf(GunCounter)) stats->UpdateBar();
  // A one-time request to open on the store; it is cleared at once so that later openings show the
  // main menu.
  if (PlayerPrefs::GetInt(keys::kOpenGun) == 1) {
    PlayerPrefs::SetInt(keys::kOpenGun, 0);
    Show(MainMenuobj, false);
    Show(StoreObj, true);
    Show(GunsArray, true);
  } else {
    Show(MainMenuobj, true);
    Show(StoreObj, false);
    Show(GunsArray, false);
  }
}

void Menu_Manager::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // The first press only arms the exit. A second one before exitcheckReset runs quits; after
    // that, a press counts as the first again.
    if (exitcheck) {
      Application::Quit();
    } else {
      exitcheck = true;
      Invoke("exitcheckReset", kExitWindow);
    }
  }
  // The balance is read every frame, so code that changes the coins need not refresh these three
  // labels.
  const std::string balance = std::to_string(PlayerPrefs::GetInt(keys::kCoins));
  SetText(coins, balance);
  SetText(Levelcoins, balance);
  SetText(shoppanelearning, balance);
}

void Menu_Manager::exitcheckReset() { exitcheck = false; }

// ---------------------------------------------------------------- main menu

void Menu_Manager::StartFunctionCall() {
  // The first-run setup goes first because LevelUnlockfunc reads the stored unlock counter.
  progress::FirstRunInit();
  LevelUnlockfunc();
}

void Menu_Manager::MainMenuPlay() {
  RemoteValues* rv = RemoteValues::Instance;
  // With a nonzero kFirstTimer this only swaps the banners. With zero it skips the gun and level
  // screens and starts level 0 of mode 0.
  if (PlayerPrefs::GetInt(keys::kFirstTimer) != 0) {
    if (rv) {
      rv->Hide_MainMenuScreen_Banner_Ad();
      rv->Show_VehicleSelection_Banner_Ad();
    }
  } else {
    // The mode is chosen before DirectLevel, which works out the level index from the stored mode.
    ModeSelected(0);
    Invoke("UnlockAllLevels", kUnlockAllLevelsDelay);
    if (LevelSelectionNew* list = LvlObj.get()) list->DirectLevel(0);
  }
  if (rv) rv->MainMenuPlay_Interstitial_Ad();
}

// Lets the count alternate: the first call leaves 1, the second reaches 2 and puts it back to 0.
// Once kUnlockAllLevels is nonzero nothing is counted.
void Menu_Manager::UnlockAllLevels() {
  if (PlayerPrefs::GetInt(keys::kUnlockAllLevels) != 0) return;
  const int count = PlayerPrefs::AddIntSaturating(keys::kUnlockAllLevelsCount, 1);
  if (count > 1) PlayerPrefs::SetInt(keys::kUnlockAllLevelsCount, 0);
}

void Menu_Manager::Coins_Reward() { PlayerPrefs::AddIntSaturating(keys::kCoins, kCoinReward); }

void Menu_Manager::playbtnfunc() {
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
    // The glide component is placed on the camera in the scene and only switched on here; without
    // the tagged camera or the component the press has no effect.
    if (auto* glide = cam->GetComponent<CamLerp>()) glide->SetEnabled(true);
  }
}

void Menu_Manager::ClickSound() {
  if (AudioSource* click = clicksoundaudio.get()) click->Play();
}

void Menu_Manager::OpenLink(const char* setting) {
  // The empty default makes a missing setting look the same as a blank one, and both end in the
  // warning without opening anything.
  const std::string address = Settings::GetString(setting, "");
  if (address.empty()) {
    Log::Warning("Menu: no address in the setting {}", setting);
    return;
  }
  Application::OpenURL(address);
}

void Menu_Manager::MoreGameBtn() { OpenLink("links.moreGames"); }
void Menu_Manager::RateUSBtn() { OpenLink("links.rateUs"); }
void Menu_Manager::PrivacyPolicyBtn() { OpenLink("links.privacyPolicy"); }

// ---------------------------------------------------------------- carousel

bool Menu_Manager::Owned(int gun) const {
  // Gun 0 is owned from the start and needs no stored key. For the others the key is the name of
  // the panel object, so renaming a panel in the scene loses track of a gun already bought. A gun
  // without a panel counts as not owned.
  if (gun == 0) return true;
  const GameObject* panel = At(InfoPanel, gun);
  return panel && PlayerPrefs::GetInt(panel->name()) != 0;
}

SpecificationsHandler* Menu_Manager::StatsOf(int gun) const {
  GameObject* panel = At(InfoPanel, gun);
  return panel ? panel->GetComponentInChildren<SpecificationsHandler>(true) : nullptr;
}

// Everything is hidden first, so the result does not depend on which gun was shown before.
// StoreObject, InfoPanel and VehiclePrice may differ in length; a gun without a price leaves the
// old price text standing.
void Menu_Manager::ShowGun(int gun) {
  for (const auto& display : StoreObject) Show(display, false);
  for (const auto& panel : InfoPanel) Show(panel, false);
  ShowAt(StoreObject, gun, true);
  ShowAt(InfoPanel, gun, true);
  if (gun >= 0 && gun < static_cast<int>(VehiclePrice.size()))
    SetText(PriceTxt, std::to_string(VehiclePrice[static_cast<std::size_t>(gun)]));
  SetText(GunVideoText, VideosText(gun));
}

void Menu_Manager::SetUpgradesShown(bool shown) {
  for (const auto& upgrade : Upgrades) {
    if (Button* button = upgrade.get()) {
      button->interactable = shown;
      button->gameObject().SetActive(shown);
    }
  }
}

void Menu_Manager::SetStatus(int gun, const std::string& text) {
  // The status text is expected on child 1 of the gun's panel; if the panel, the child or its Text
  // is absent, nothing is written.
  GameObject* panel = At(InfoPanel, gun);
  Transform* child = panel ? panel->transform().GetChild(1) : nullptr;
  if (Text* status = child ? child->gameObject().GetComponent<Text>() : nullptr) status->text = text;
}

// Callers use this as a clean start and then show again what the gun needs, so it has to run
// before those calls.
void Menu_Manager::HidePurchaseControls() {
  Show(Lock, false);
  Show(Buybtn, false);
  Show(buyWithVideo, false);
}

void Menu_Manager::ShowOwned() {
  HidePurchaseControls();
  Show(BuyConfirmationDialog, false);
  Show(SelectBtn, true);
}

void Menu_Manager::AnimateStats(int gun, int fromGun) {
  if (SpecificationsHandler* stats = StatsOf(gun)) {
    // The starting gun is set before UpdateBar, so the bars can move from the neighbour's values
    // to this gun's.
    stats->SetStartFromGun(fromGun);
    stats->UpdateBar();
  }
  if (Upgradation* screen = Upgrade.get()) screen->UpgradeBar();
}

void Menu_Manager::RefreshUpgradeScreen() {
  if (Upgradation* screen = Upgrade.get()) {
    screen->OnNextClickUpdatePrice();
    screen->CheckBtnsStatus();
  }
}

void Menu_Manager::Rightbtn() {
  const int guns = GunCount();
  // The arrow is hidden at the last gun; pressed there anyway, it stays on that gun.
  if (GunCounter >= guns - 1) return;
  if (GunCounter <= guns - 2) Show(StoreLeftbtn, true);
  HidePurchaseControls();
  Show(SelectBtn, false);
  // Moved before the calls below because ActiveBuyInAppButtn and the upgrade screen work on the
  // current gun, not on an argument. With 4 guns, a press at index 2 goes to 3, and the right
  // arrow is then hidden since 3 > 2.
  const int g = ++GunCounter;
  ShowGun(g);
  if (Owned(g)) {
    SetUpgradesShown(true);
    Show(SelectBtn, true);
  } else {
    Show(Lock, true);
    Show(Buybtn, true);
    // Comes after the Buy button is shown, since it may put the video button in its place.
    ActiveBuyInAppButtn();
    SetUpgradesShown(false);
  }
  AnimateStats(g, g - 1);
  if (g > guns - 2) Show(StoreRightbtn, false);
  RefreshUpgradeScreen();
}

// A step that ends on gun 1 or higher returns inside the first block. A step from 1 to 0, or a
// press at 0, runs on to the tail, which hides the left arrow and shows gun 0 as owned.
void Menu_Manager::LeftBtn() {
  if (GunCounter != 0) {
    Show(StoreRightbtn, true);
    HidePurchaseControls();
    Show(SelectBtn, false);
    const int g = --GunCounter;
    ShowGun(g);
    if (Owned(g)) {
      SetUpgradesShown(true);
      SetStatus(g, "OWN");
      Show(SelectBtn, true);
      Show(Buybtn, false);
      Show(buyWithVideo, false);
    } else {
      Show(Lock, true);
      Show(Buybtn, true);
      ActiveBuyInAppButtn();
      SetUpgradesShown(false);
    }
    AnimateStats(g, g + 1);
    if (g != 0) {
      RefreshUpgradeScreen();
      return;
    }
  }
  Show(StoreLeftbtn, false);
  HidePurchaseControls();
  Show(SelectBtn, true);
  SetUpgradesShown(true);
  RefreshUpgradeScreen();
}

// Corrects the Buy button its callers have just shown. With a price of 500 and 600 coins it stays;
// with 300 coins the video button replaces it when the internet is reachable, and otherwise Buy
// stays beside the lock. A gun without a price entry costs 0.
void Menu_Manager::ActiveBuyInAppButtn() {
  const int g = GunCounter;
  price = g >= 0 && g < static_cast<int>(VehiclePrice.size()) ? VehiclePrice[static_cast<std::size_t>(g)] : 0;
  if (PlayerPrefs::GetInt(keys::kCoins) >= price) return;
  if (Reachable()) {
    Show(Buybtn, false);
    Show(buyWithVideo, true);
  } else {
    Show(buyWithVideo, false);
    Show(Buybtn, true);
    Show(Lock, true);
  }
  Show(SelectBtn, false);
}

void Menu_Manager::BuyBtnFunc() {
  const int g = GunCounter;
  if (g < 0 || g >= static_cast<int>(VehiclePrice.size())) return;
  price = VehiclePrice[static_cast<std::size_t>(g)];
  // Nothing is paid yet; BuyConfirm does that. With too few coins the press has no effect.
  if (PlayerPrefs::GetInt(keys::kCoins) >= price) Show(BuyConfirmationDialog, true);
}

void Menu_Manager::BuyConfirm() {
  const int g = GunCounter;
  GameObject* panel = At(InfoPanel, g);
  // A non-null panel already proves that the index is not negative, so only the upper end of the
  // price list is tested.
  if (!panel || g >= static_cast<int>(VehiclePrice.size())) return;
  price = VehiclePrice[static_cast<std::size_t>(g)];
  const int balance = PlayerPrefs::GetInt(keys::kCoins);
  // Checked again at the moment of paying: a second confirm of the same purchase, or one that lost
  // the coins meanwhile, charges nothing.
  if (Owned(g) || balance < price) {
    Show(BuyConfirmationDialog, false);
    Log::Info("Menu: purchase of gun {} not made ({})", g, Owned(g) ? "already owned" : "too few coins");
    return;
  }
  // The balance read above is still the one to pay from: 700 coins at a price of 500 leave 200.
  PlayerPrefs::SetInt(panel->name(), 1);
  PlayerPrefs::SetInt(keys::kCoins, balance - price);
  if (RemoteValues* rv = RemoteValues::Instance) rv->LogRewardEvent(static_cast<float>(price), "unlock_Gun_by_coin");
  SetText(coins, std::to_string(PlayerPrefs::GetInt(keys::kCoins)));
  ShowOwned();
  SetStatus(g, "OWN");
}

void Menu_Manager::Nocashwait() { Show(NoCash, false); }

void Menu_Manager::VideoGunUnlockBefore() {
  if (!Reachable()) return;
  PlayerPrefs::SetInt(keys::kGunVideo, 1);
  if (RemoteValues* rv = RemoteValues::Instance) {
    // The reward is not tied to a gun at this point; VideoGunUnlockAfter counts it for the gun
    // shown when it arrives. The Ref covers a menu destroyed while the video plays.
    rv->Show_Direct_Rewarded_Video([self = Ref<Menu_Manager>(this)] {
      if (Menu_Manager* menu = self.get()) menu->VideoGunUnlockAfter();
    });
  }
}

void Menu_Manager::VideoGunUnlockAfter() {
  const int g = GunCounter;
  GameObject* panel = At(InfoPanel, g);
  // An owned gun needs no more videos (a late reward must not count its counter below 0).
  if (!panel || Owned(g)) return;
  const std::string key = keys::GunVideoUnlock(g);
  // A counter of 3 drops to 2 and the method ends with the new text shown; a counter of 1 drops to
  // 0 and the gun is granted below.
  const int left = PlayerPrefs::AddIntSaturating(key, -1);
  SetText(GunVideoText, VideosText(g));
  if (left > 0) return;
  PlayerPrefs::SetInt(panel->name(), 1);
  ShowOwned();
  SetStatus(g, "OWN");
  SetUpgradesShown(true);
  AnimateStats(g, g + 1);
}

void Menu_Manager::PurchaseWithInapps() {
  // The key is built from the gun number, whereas Owned looks under the panel's name, so the grant
  // shows there only for a panel named exactly like this key.
  PlayerPrefs::SetInt(keys::GunObj(progress::GunNumberOfIndex(GunCounter)), 1);
  ShowOwned();
}

void Menu_Manager::buyWithInapp() {
  // Grants the gun shown, and only that one.
  if (GameObject* panel = At(InfoPanel, GunCounter)) PlayerPrefs::SetInt(panel->name(), 1);
  ShowOwned();
}

void Menu_Manager::SelectionBtn() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_VehicleSelection_Banner_Ad();
    rv->GarageSelection_Interstitial_Ad();
    rv->Show_LevelSelection_Banner_Ad();
    rv->LogPlayButton();
    rv->LogWeapon_Selected();
  }
  PlayerPrefs::SetInt(keys::kWeaponNo, GunCounter);
  // Read back from the key written just above, so both keys hold GunCounter afterwards.
  PlayerPrefs::SetInt(keys::kPreWeaponNo, PlayerPrefs::GetInt(keys::kWeaponNo));
  ModeSelected(0);
  Invoke("UnlockAllLevels", kUnlockAllLevelsDelay);
}

// ---------------------------------------------------------------- mode, back and exit

void Menu_Manager::SelectMode(int ModeNum) {
  progress::SelectMode(ModeNum);
  // Only mode 0 is logged from here; the other modes are passed on to progress without a log
  // entry.
  if (ModeNum == 0) {
    if (RemoteValues* rv = RemoteValues::Instance) rv->LogSelectedMode(progress::kDeerModeName);
  }
}

// This is the name registered for buttons; SelectMode itself is not registered.
void Menu_Manager::ModeSelected(int ModeNum) { SelectMode(ModeNum); }

// This and the next three handlers deal with ads alone and switch no panels. Each hides the banner
// of the screen being left before it asks for the next one.
void Menu_Manager::Backselection() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_VehicleSelection_Banner_Ad();
    rv->Show_MainMenuScreen_Banner_Ad();
    rv->Back_GarageToMainMenu_Interstitial_Ad();
  }
}

void Menu_Manager::BackLevel() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_LevelSelection_Banner_Ad();
    rv->Show_VehicleSelection_Banner_Ad();
    rv->Back_LevelToMode_Interstitial_Ad();
  }
}

void Menu_Manager::exitBtn() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_MainMenuScreen_Banner_Ad();
    rv->Show_ExitPanel_SquareBanner_Ad();
    rv->ExitButton_Interstitial_Ad();
  }
}

void Menu_Manager::exitNo() {
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_ExitPanel_SquareBanner_Ad();
    rv->Show_MainMenuScreen_Banner_Ad();
  }
}

void Menu_Manager::Quityes() { Application::Quit(); }

// ---------------------------------------------------------------- season grid

void Menu_Manager::SeasonBtn(int i) {
  // Also catches the -1 that PageHower passes on when the view reports page 0.
  if (i < 0 || i >= kSeasonPages) return;
  for (const auto& page : Seasons) Show(page, false);
  for (const auto& background : SeasonsBG) Show(background, false);
  ShowAt(Seasons, i, true);
  ShowAt(SeasonsBG, i, true);
  const int u = UnlockLevel();
  bool locked = false;
  // Page 2 is locked while the counter is below 21. Page 0 never gets a lock text, because
  // `locked` stays false for it.
  if (i >= 1 && i <= 3) locked = u < 10 * i + 1;
  if (i == 4) locked = !(u >= 41 && u <= 50);
  ShowAt(lockdescription, i, locked);
}

void Menu_Manager::PageHower() {
  // The view reports its page twice while the scene opens (shown, then settled); those are not the
  // player's.
  if (++pageHowerCalls_ <= 2) return;
  // The view's page is taken down by one to get the zero-based index that SeasonBtn uses.
  if (PagedScrollView* view = SeasonScroll.get()) SeasonBtn(view->CurrentPage() - 1);
}

// A counter of 25 hides covers 0 and 1, since it is above 10 and 20, and leaves 2 and 3. Covers
// are only ever hidden here, never shown again.
void Menu_Manager::LevelUnlockfunc() {
  const int u = UnlockLevel();
  for (int k = 0; k < 4; ++k) {
    if (u > 10 * (k + 1)) ShowAt(LockRender, k, false);
  }
}

void Menu_Manager::LevelBtnFunc(const std::string& buttonName) {
  int n = 0;
  const char* first = buttonName.data();
  const char* last = first + buttonName.size();
  const auto [end, error] = std::from_chars(first, last, n);
  // The whole name has to be a number: "12" passes, while "12a", "+3", " 3" and an empty name are
  // refused. "-3" does parse, and LevelBtnnext turns it down later.
  if (error != std::errc() || end != last || buttonName.empty()) {
    Log::Warning("Menu: season button '{}' is not named by a level number", buttonName);
    return;
  }
  // Set for locked levels too, so that their description can be read; what keeps them from being
  // started is the hidden start button.
  number = n;
  if (UITextTypeWriter1* description = LevelDescription.get()) description->TypingEffect(n);
  // The level equal to the counter is the newest open one and passes, so with a counter of 7 level
  // 8 is the first one refused.
  if (n > UnlockLevel()) {
    Show(Levelbtnnextbtn, false);
    return;
  }
  // The button is looked for by name on every page, hidden ones included, and only buttons with
  // that name change; one chosen earlier keeps its marks.
  for (const auto& page : Seasons) {
    GameObject* holder = page.get();
    if (!holder) continue;
    for (Transform* child : holder->transform().children()) {
      GameObject& button = child->gameObject();
      if (button.name() != buttonName) continue;
      for (int shown : {0, 1, 6}) ShowChild(button, shown, true);
      for (int hidden : {2, 3, 7}) ShowChild(button, hidden, false);
    }
  }
  Show(Levelbtnnextbtn, true);
}

void Menu_Manager::LevelBtnnext() {
  // Five pages hold more buttons than there are levels; only a level that exists is started.
  if (number < 0 || number >= kLevelCount) {
    Log::Warning("Menu: season level {} does not exist; nothing started", number);
    return;
  }
  PlayerPrefs::SetInt(keys::kISTryLevelClicked, 0);
  Time::SetTimeScale(1);
  // The choice is stored before the load is requested, so it is in place when the Gameplay scene
  // takes over.
  PlayerPrefs::SetInt(keys::kLevelNo, number);
  if (RemoteValues* rv = RemoteValues::Instance) rv->LogSelectedLevel(PlayerPrefs::GetInt(keys::kLevelNo));
  if (LoadingManager* loader = LoadingManager::instance) loader->LoadLevel("Gameplay", "MainMenu");
  Show(Loading, true);
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(Menu_Manager) {
  // UnlockAllLevels and exitcheckReset are also called by name through Invoke, so their strings
  // here and there have to stay the same.
  r.Instance(&Menu_Manager::instance)
      .Field("StoreObject", &Menu_Manager::StoreObject)
      .Field("InfoPanel", &Menu_Manager::InfoPanel)
      .Field("VehiclePrice", &Menu_Manager::VehiclePrice)
      .Field("Upgrades", &Menu_Manager::Upgrades)
      .Field("PriceTxt", &Menu_Manager::PriceTxt)
      .Field("coins", &Menu_Manager::coins)
      .Field("Levelcoins", &Menu_Manager::Levelcoins)
      .Field("shoppanelearning", &Menu_Manager::shoppanelearning)
      .Field("GunVideoText", &Menu_Manager::GunVideoText)
      .Field("LvlObj", &Menu_Manager::LvlObj)
      .Field("Lock", &Menu_Manager::Lock)
      .Field("Buybtn", &Menu_Manager::Buybtn)
      .Field("buyWithVideo", &Menu_Manager::buyWithVideo)
      .Field("SelectBtn", &Menu_Manager::SelectBtn)
      .Field("BuyConfirmationDialog", &Menu_Manager::BuyConfirmationDialog)
      .Field("StoreLeftbtn", &Menu_Manager::StoreLeftbtn)
      .Field("StoreRightbtn", &Menu_Manager::StoreRightbtn)
      .Field("Upgrade", &Menu_Manager::Upgrade)
      .Field("NoCash", &Menu_Manager::NoCash)
      .Field("GunSelection", &Menu_Manager::GunSelection)
      .Field("ModeSelection", &Menu_Manager::ModeSelection)
      .Field("LevelSelection", &Menu_Manager::LevelSelection)
      .Field("GunsObj", &Menu_Manager::GunsObj)
      .Field("MainMenuobj", &Menu_Manager::MainMenuobj)
      .Field("StoreObj", &Menu_Manager::StoreObj)
      .Field("GunsArray", &Menu_Manager::GunsArray)
      .Field("Loading", &Menu_Manager::Loading)
      .Field("clicksoundaudio", &Menu_Manager::clicksoundaudio)
      .Field("GunCounter", &Menu_Manager::GunCounter)
      .Field("price", &Menu_Manager::price)
      .Field("number", &Menu_Manager::number)
      .Field("exitcheck", &Menu_Manager::exitcheck)
      .Field("Seasons", &Menu_Manager::Seasons)
      .Field("SeasonsBG", &Menu_Manager::SeasonsBG)
      .Field("lockdescription", &Menu_Manager::lockdescription)
      .Field("LockRender", &Menu_Manager::LockRender)
      .Field("Levelbtnnextbtn", &Menu_Manager::Levelbtnnextbtn)
      .Field("SeasonScroll", &Menu_Manager::SeasonScroll)
      .Field("LevelDescription", &Menu_Manager::LevelDescription)
      .Op("MainMenuPlay", &Menu_Manager::MainMenuPlay)
      .Op("UnlockAllLevels", &Menu_Manager::UnlockAllLevels)
      .Op("StartFunctionCall", &Menu_Manager::StartFunctionCall)
      .Op("Coins_Reward", &Menu_Manager::Coins_Reward)
      .Op("playbtnfunc", &Menu_Manager::playbtnfunc)
      .Op("ClickSound", &Menu_Manager::ClickSound)
      .Op("MoreGameBtn", &Menu_Manager::MoreGameBtn)
      .Op("RateUSBtn", &Menu_Manager::RateUSBtn)
      .Op("PrivacyPolicyBtn", &Menu_Manager::PrivacyPolicyBtn)
      .Op("LeftBtn", &Menu_Manager::LeftBtn)
      .Op("Rightbtn", &Menu_Manager::Rightbtn)
      .Op("ActiveBuyInAppButtn", &Menu_Manager::ActiveBuyInAppButtn)
      .Op("BuyBtnFunc", &Menu_Manager::BuyBtnFunc)
      .Op("BuyConfirm", &Menu_Manager::BuyConfirm)
      .Op("Nocashwait", &Menu_Manager::Nocashwait)
      .Op("VideoGunUnlockBefore", &Menu_Manager::VideoGunUnlockBefore)
      .Op("VideoGunUnlockAfter", &Menu_Manager::VideoGunUnlockAfter)
      .Op("PurchaseWithInapps", &Menu_Manager::PurchaseWithInapps)
      .Op("buyWithInapp", &Menu_Manager::buyWithInapp)
      .Op("SelectionBtn", &Menu_Manager::SelectionBtn)
      .Op("ModeSelected", &Menu_Manager::ModeSelected)
      .Op("Backselection", &Menu_Manager::Backselection)
      .Op("BackLevel", &Menu_Manager::BackLevel)
      .Op("exitBtn", &Menu_Manager::exitBtn)
      .Op("exitNo", &Menu_Manager::exitNo)
      .Op("Quityes", &Menu_Manager::Quityes)
      .Op("exitcheckReset", &Menu_Manager::exitcheckReset)
      .Op("SeasonBtn", &Menu_Manager::SeasonBtn)
      .Op("PageHower", &Menu_Manager::PageHower)
      .Op("LevelUnlockfunc", &Menu_Manager::LevelUnlockfunc)
      .Op("LevelBtnFunc", &Menu_Manager::LevelBtnFunc)
      .Op("LevelBtnnext", &Menu_Manager::LevelBtnnext)
      .Op("PlayBtn", &Menu_Manager::PlayBtn)
      .Op("StoreBtn", &Menu_Manager::StoreBtn)
      .Op("hoverOff", &Menu_Manager::hoverOff)
      .Op("ShowBackAd", &Menu_Manager::ShowBackAd)
      .Op("ShowMaxAd", &Menu_Manager::ShowMaxAd)
      .Op("SettingOpen", &Menu_Manager::SettingOpen)
      .Op("SettingClose", &Menu_Manager::SettingClose)
      .Op("PlayAds", &Menu_Manager::PlayAds)
      .Op("ShopAnylisticsFunc", &Menu_Manager::ShopAnylisticsFunc)
      .Op("BuythisAmbulanceWithInapp", &Menu_Manager::BuythisAmbulanceWithInapp);
}

}  // namespace hunt
