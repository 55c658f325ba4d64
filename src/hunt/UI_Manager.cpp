/*
 * Turns button presses, slider and toggle changes and calls from the hunt into objects being shown
 * or hidden, gun zoom settings and scene loads. InstructionNext opens the hunt, and on the
 * tutorial levels later calls move the same text panel from step to step. The scope handlers keep
 * the gun, the overlay and the side-step buttons in step, and lowering the scope also ends night
 * vision. Update spends the night-vision charge, whose length UpgradeWait extends shortly after
 * Start. The level number is read from PlayerPrefs wherever behaviour depends on it.
 */
#include "hunt/UI_Manager.h"

#include <fmt/format.h>

#include "ads/RemoteValues.h"
#include "hunt/GameManger.h"
#include "hunt/NightVisionImageEffect.h"
#include "hunt/RayCasthit.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/FPSController.h"
#include "platform/gunkit/Gun.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Keys.h"

namespace hunt {

UI_Manager* UI_Manager::instance = nullptr;

namespace {

constexpr float kUpgradeDelay = 1;         // [s of game time] after the HUD starts
constexpr float kPlayerFarClip = 300;      // [m] once the instruction closes
constexpr int kScopeSliderBase = 20;       // slider maximum with no scope upgrade
constexpr float kScopeStep = 0.25f;        // magnification per slider step
constexpr float kUpgradedSway = 0.07f;     // [degrees] on both axes
constexpr int kNightVisionTutorialLevel = 3;

// Read from the store at each call, not cached, so callers that need one consistent value keep it
// in a local.
int Level() { return PlayerPrefs::GetInt(keys::kLevelNo); }

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const Ref<GameObject>& object, bool shown) { Show(object.get(), shown); }
// Takes a component instead of an object and switches the whole object that carries it, not just
// the component.
template <class T>
void ShowObjectOf(const Ref<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject().SetActive(shown);
}
void ShowAt(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge index.
  if (index >= 0 && index < static_cast<int>(list.size())) Show(list[static_cast<std::size_t>(index)], shown);
}

// The toggle's "on" (child 1) and "off" (child 2) images.
void ShowToggleImages(Toggle* toggle, bool on) {
  if (!toggle) return;
  // Child 0 is left alone. The two images are set to opposite states, so one call leaves exactly
  // one of them active when both exist.
  if (Transform* onImage = toggle->transform().GetChild(1)) onImage->gameObject().SetActive(on);
  if (Transform* offImage = toggle->transform().GetChild(2)) offImage->gameObject().SetActive(!on);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void UI_Manager::Awake() { instance = this; }

void UI_Manager::OnDestroy() {
  // A newer manager may already have registered itself in Awake; the test keeps this one's
  // destruction from clearing that entry.
  if (instance == this) instance = nullptr;
}

void UI_Manager::Start() {
  Invoke("UpgradeWait", kUpgradeDelay);
  const int level = Level();
  if (level == 0) {
    // Clears all hints so that InstructionNext and the later steps can bring them up one at a
    // time.
    for (const auto& hint : Tutorialobj) Show(hint, false);
  }
  if (level == kNightVisionTutorialLevel) {
    ShowAt(TutorialImg, 7, true);
    // The toggle stays hidden until zoomingIn shows it. Hint 5 comes back in NightVision, once the
    // player has used the toggle.
    ShowObjectOf(NightVisionBtn, false);
    ShowAt(Tutorialobj, 5, false);
  }
}

void UI_Manager::Update() {
  // The night-vision tutorial level has unlimited charge; elsewhere it drains on game time while on
  // and never refills within the level.
  if (NVTimeUp || !NightVisionBtn || !NightVisionBtn->isOn() || !NVFilBar) return;
  if (Level() == kNightVisionTutorialLevel) return;
  // A full bar lasts NVFiltime seconds: with 15 s, a frame of 0.03 s takes 0.03 / 15 = 0.002 off
  // the fill. Raising NVFiltime midway slows the drain but does not refill the bar.
  NVFilBar->SetFillAmount(NVFilBar->fillAmount() - Time::deltaTime() / NVFiltime);
  if (NVFilBar->fillAmount() > 0) return;
  NVTimeUp = true;  // first, so the toggle's own change below is ignored
  NightVisionBtn->SetIsOn(false);
  // Needed although the toggle was just switched off: NightVision returns early once NVTimeUp is
  // set, so the images, camera and effect have to be cleared here.
  SetNightVisionShown(false);
  Log::Info("Night vision charge used up");
}

// ---------------------------------------------------------------- buttons

void UI_Manager::ClickBtn() {
  if (ClickBtnSound) ClickBtnSound->Play();
}

void UI_Manager::InstructionNext() {
  GameManger* gm = GameManger::instance;
  // Without a GameManger the cameras are skipped, but the instruction still counts as closed and
  // the tutorial still starts.
  if (gm) {
    Show(gm->StartingCam, false);
    if (gm->PlayerCam) gm->PlayerCam->farClipPlane = kPlayerFarClip;
  }
  InstructionFreeze = true;
  const int level = Level();
  if (level == 7 || level == 9) {
    // On these two levels the first-shot flag is raised as the hunt begins, without waiting for
    // the player to fire.
    if (gm) gm->PlayerFirstShot = true;
    SpecialRunLevel = true;
  }
  if (level == 0) {
    ShowAt(Tutorialobj, 0, true);
    ShowAt(Tutorialobj, 1, true);
    Show(tutorialpanel, true);
    // SetTutorialText only replaces the words; it does not open the panel, which is why the panel
    // is shown separately here.
    SetTutorialText(0);
    ShowAt(TutorialImg, 5, true);
    ShowAt(TutorialImg, 6, true);
  } else if (level == kNightVisionTutorialLevel) {
    Show(tutorialpanel, true);
    // Level 3 starts at text 2 and skips the side-step lesson. TutorialScope later moves it to
    // text 5, and NightVision closes the panel.
    SetTutorialText(2);
    ShowAt(TutorialImg, 1, true);
  }
}

void UI_Manager::PauseBtn() {
  // Set outside the ad block, so the game pauses even with no RemoteValues. Night-vision charge
  // stops draining too, because Update counts game time.
  Time::SetTimeScale(0);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->Hide_GamePlay_Banner_Ad();
    rv->Show_PauseMenu_Banner_Ad();
    rv->PauseButton_Interstitial_Ad();
  }
}

void UI_Manager::ResumeBtn() {
  Time::SetTimeScale(1);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->LogGamePauseResume();
    // The pause banner goes before the gameplay banner comes back, the reverse of the swap in
    // PauseBtn.
    rv->Hide_PauseMenu_Banner_Ad();
    rv->Show_GamePlay_Banner_Ad();
  }
}

void UI_Manager::ReplayBtn() {
  // Undoes PauseBtn before loading. The time scale is set through a static call and not by this
  // scene's objects, so a scale left at 0 could carry over into the new scene.
  Time::SetTimeScale(1);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->LogGamePauseRestart();
    rv->Hide_PauseMenu_Banner_Ad();
    rv->PauseRestart_Interstitial_Ad();
  }
  SceneManager::LoadScene("Gameplay");
}

void UI_Manager::HomeBtn() {
  Time::SetTimeScale(1);
  if (RemoteValues* rv = RemoteValues::Instance) {
    rv->LogGamePauseHome();
    rv->Hide_PauseMenu_Banner_Ad();
    rv->PauseHome_Interstitial_Ad();
  }
  SceneManager::LoadScene("MainMenu");
}

void UI_Manager::ActionCamToggle() {
  RayCasthit* shot = RayCasthit::instance;
  if (!shot || !ActioncamT) return;
  // Both flags follow the toggle together, so the shot logic does not see one armed and the other
  // not.
  shot->ActionCamOnOff = ActioncamT->isOn();
  shot->ActionCamBulletHitCheck = ActioncamT->isOn();
}

// ---------------------------------------------------------------- scope

void UI_Manager::zoomingIn() {
  zoominout = true;
  if (gun) gun->SetZooming(true);
  Show(Aim, true);
  Show(LeftBTn, false);
  Show(RightBtn, false);
  ShowObjectOf(Zominout, true);
  Show(Breath, true);
  // Levels 0 to 2 have no night vision; the toggle appears with the scope from level 3 on.
  if (Level() > 2) ShowObjectOf(NightVisionBtn, true);
}

void UI_Manager::zoomingOut() {
  zoominout = false;
  if (gun) gun->SetZooming(false);
  Show(Aim, false);
  Show(LeftBTn, true);
  Show(RightBtn, true);
  Show(Breath, false);
  ShowObjectOf(Zominout, false);
  ShowObjectOf(NightVisionBtn, false);
  // The toggle is reset as well as the visuals, otherwise Update would go on draining the charge
  // with the scope down.
  if (NightVisionBtn) NightVisionBtn->SetIsOn(false);
  SetNightVisionShown(false);
}

void UI_Manager::ZoomInOut() {
  if (!Zominout) return;
  // The cast drops any fraction. A slider at 20 reads 20 * 0.25 = "5X", and one at 13 reads
  // "3.25X". The gun receives the index, not the magnification.
  i = static_cast<int>(Zominout->value());
  if (ScopeValue) ScopeValue->text = fmt::format("{}X", static_cast<float>(i) * kScopeStep);
  if (ZoomInoutSound) ZoomInoutSound->Play();
  if (gun) gun->SetZoomIndex(i);
  // Fourth change of text in the level 0 lesson: TutorialScope put up image 3, which gives way to
  // images 4 and 8 until TutorialFire removes them.
  if (Level() == 0) {
    ShowAt(Tutorialobj, 5, true);
    ShowAt(TutorialImg, 3, false);
    ShowAt(TutorialImg, 4, true);
    SetTutorialText(4);
    ShowAt(TutorialImg, 8, true);
  }
}

void UI_Manager::ZoominSound() {
  // Enables the source without playing it; ZoomInOut does the playing.
  if (ZoomInoutSound) ZoomInoutSound->SetEnabled(true);
}

void UI_Manager::ZoomOutSound() {
  if (ZoomInoutSound) ZoomInoutSound->SetEnabled(false);
}

void UI_Manager::GunShoot() {
  // Leaves zoominout and the overlay untouched here; zoomingIn and zoomingOut are what set those.
  if (gun) gun->ToggleZoom();
}

void UI_Manager::UpgradeWait() {
  const int weapon = PlayerPrefs::GetInt(keys::kWeaponNo);
  // Adds to the current value, so this must run once per level: an infrared level of 5 gives 15 +
  // 5 = 20 s, and a second run would give 25 s.
  NVFiltime += static_cast<float>(PlayerPrefs::GetInt(keys::Infrared(weapon)));
  // A scope level of 4 makes the maximum 24, which ZoomInOut shows as 24 * 0.25 = 6X.
  if (Zominout) Zominout->SetMaxValue(static_cast<float>(PlayerPrefs::GetInt(keys::Scope(weapon)) + kScopeSliderBase));
  if (FPSController* controller = PlayerController()) controller->swayNoise = {kUpgradedSway, kUpgradedSway};
}

// ---------------------------------------------------------------- night vision

void UI_Manager::NightVision() {
  // A spent charge makes the toggle inert: it can still be pressed, but nothing is shown.
  if (NVTimeUp) return;
  if (Level() == kNightVisionTutorialLevel) {
    ShowAt(TutorialImg, 9, false);
    Show(tutorialpanel, false);
    ShowAt(Tutorialobj, 5, true);
  }
  // Takes the state from the toggle itself, and a missing toggle counts as off.
  SetNightVisionShown(NightVisionBtn && NightVisionBtn->isOn());
}

void UI_Manager::SetNightVisionShown(bool on) {
  ShowToggleImages(NightVisionBtn.get(), on);
  NightVisionEffects(on);
}

void UI_Manager::NightVisionEffects(bool on) {
  if (GameObject* cam = FpsCam.get()) {
    if (auto* effect = cam->GetComponent<NightVisionImageEffect>()) effect->SetEnabled(on);
  }
  // The camera object is switched even when FpsCam or its effect is missing.
  Show(NightVisionCam_, on);
}

// ---------------------------------------------------------------- tutorial

void UI_Manager::SetTutorialText(int index) {
  GameObject* panel = tutorialpanel.get();
  // An index past the end leaves the previous text standing, so a short list repeats a step's
  // words instead of blanking them.
  if (!panel || index < 0 || index >= static_cast<int>(TutorialTxt.size())) return;
  Transform* holder = panel->transform().GetChild(0);
  Text* text = holder ? holder->gameObject().GetComponent<Text>() : nullptr;
  if (text) text->text = TutorialTxt[static_cast<std::size_t>(index)];
}

void UI_Manager::TutorialSideStep() {
  if (Level() != 0) return;
  ShowAt(Tutorialobj, 2, true);
  SetTutorialText(1);
  ShowAt(TutorialImg, 0, true);
  // Removes the two images that InstructionNext put up for this step.
  ShowAt(TutorialImg, 5, false);
  ShowAt(TutorialImg, 6, false);
}

void UI_Manager::TutorialHandShown() {
  ShowAt(Tutorialobj, 3, true);
  ShowAt(TutorialImg, 1, true);
  // Text 2 is also the one InstructionNext sets on level 3, so there this call leaves the wording
  // unchanged.
  SetTutorialText(2);
  ShowAt(TutorialImg, 7, true);
}

void UI_Manager::TutorialScope() {
  const int level = Level();
  if (level == 0) {
    ShowAt(Tutorialobj, 4, true);
    // Clears what TutorialHandShown displayed, images 1 and 7, before the zoom slider becomes the
    // subject.
    ShowAt(TutorialImg, 1, false);
    ShowAt(TutorialImg, 2, false);
    ShowAt(TutorialImg, 3, true);
    SetTutorialText(3);
    ShowAt(TutorialImg, 7, false);
  } else if (level == kNightVisionTutorialLevel) {
    ShowAt(TutorialImg, 9, true);
    SetTutorialText(5);
    ShowAt(TutorialImg, 7, false);
  }
}

void UI_Manager::TutorialFire() {
  if (Level() != 0) return;
  ShowAt(TutorialImg, 4, false);
  // Ends the level 0 lesson: the panel closes together with the images left by ZoomInOut.
  Show(tutorialpanel, false);
  ShowAt(TutorialImg, 8, false);
}

FPSController* UI_Manager::PlayerController() const {
  // The gun's own parents are tried first; the search below the Player object runs when there is
  // no gun or no controller above it.
  if (Gun* g = gun.get()) {
    if (auto* c = g->gameObject().GetComponentInParent<FPSController>()) return c;
  }
  if (GameManger* gm = GameManger::instance) {
    if (GameObject* player = gm->Player.get()) return player->GetComponentInChildren<FPSController>(true);
  }
  return nullptr;
}

// ---------------------------------------------------------------- reflection

HUNT_REFLECT(UI_Manager) {
  // Each string is the name a member is known by outside C++, so renaming a member means deciding
  // whether its string may change. The empty ad and purchase methods are listed so that scene
  // bindings to them still resolve.
  r.Instance(&UI_Manager::instance)
      .Field("gun", &UI_Manager::gun)
      .Field("Zominout", &UI_Manager::Zominout)
      .Field("Slidertofloat", &UI_Manager::Slidertofloat)
      .Field("zoominout", &UI_Manager::zoominout)
      .Field("ActioncamT", &UI_Manager::ActioncamT)
      .Field("Aim", &UI_Manager::Aim)
      .Field("Breath", &UI_Manager::Breath)
      .Field("InstructionFreeze", &UI_Manager::InstructionFreeze)
      .Field("LeftBTn", &UI_Manager::LeftBTn)
      .Field("RightBtn", &UI_Manager::RightBtn)
      .Field("ControlsPanel", &UI_Manager::ControlsPanel)
      .Field("NightVisionCam_", &UI_Manager::NightVisionCam_)
      .Field("FpsCam", &UI_Manager::FpsCam)
      .Field("NightVisionBtn", &UI_Manager::NightVisionBtn)
      .Field("NVFilBar", &UI_Manager::NVFilBar)
      .Field("ZoomInoutSound", &UI_Manager::ZoomInoutSound)
      .Field("GameOverDialog", &UI_Manager::GameOverDialog)
      .Field("LevelInstruction", &UI_Manager::LevelInstruction)
      .Field("ScopeValue", &UI_Manager::ScopeValue)
      .Field("levelcomplete", &UI_Manager::levelcomplete)
      .Field("MissionCompleteCam", &UI_Manager::MissionCompleteCam)
      .Field("MissionFailedDeer", &UI_Manager::MissionFailedDeer)
      .Field("Tutorialobj", &UI_Manager::Tutorialobj)
      .Field("tutorialpanel", &UI_Manager::tutorialpanel)
      .Field("TutorialTxt", &UI_Manager::TutorialTxt)
      .Field("TutorialImg", &UI_Manager::TutorialImg)
      .Field("ClickBtnSound", &UI_Manager::ClickBtnSound)
      .Field("DeadPanel", &UI_Manager::DeadPanel)
      .Field("BGTenseMusic", &UI_Manager::BGTenseMusic)
      .Field("AnimalIcon", &UI_Manager::AnimalIcon)
      .Field("Akill", &UI_Manager::Akill)
      .Field("LungsShot", &UI_Manager::LungsShot)
      .Field("HeartShot", &UI_Manager::HeartShot)
      .Field("HeadShot", &UI_Manager::HeadShot)
      .Field("otherDeer", &UI_Manager::otherDeer)
      .Field("deerInotherObj", &UI_Manager::deerInotherObj)
      .Field("SpecialRunLevel", &UI_Manager::SpecialRunLevel)
      .Field("NVTimeUp", &UI_Manager::NVTimeUp)
      .Field("NVFiltime", &UI_Manager::NVFiltime)
      .Field("i", &UI_Manager::i)
      .Field("prei", &UI_Manager::prei)
      .Op("ClickBtn", &UI_Manager::ClickBtn)
      .Op("InstructionNext", &UI_Manager::InstructionNext)
      .Op("PauseBtn", &UI_Manager::PauseBtn)
      .Op("ResumeBtn", &UI_Manager::ResumeBtn)
      .Op("ReplayBtn", &UI_Manager::ReplayBtn)
      .Op("HomeBtn", &UI_Manager::HomeBtn)
      .Op("ActionCamToggle", &UI_Manager::ActionCamToggle)
      .Op("ShowBackAd", &UI_Manager::ShowBackAd)
      .Op("ShowMaxAd", &UI_Manager::ShowMaxAd)
      .Op("ShopAnylisticsFunc", &UI_Manager::ShopAnylisticsFunc)
      .Op("Purchase", &UI_Manager::Purchase)
      .Op("zoomingIn", &UI_Manager::zoomingIn)
      .Op("zoomingOut", &UI_Manager::zoomingOut)
      .Op("ZoomInOut", &UI_Manager::ZoomInOut)
      .Op("ZoominSound", &UI_Manager::ZoominSound)
      .Op("ZoomOutSound", &UI_Manager::ZoomOutSound)
      .Op("NightVision", &UI_Manager::NightVision)
      .Op("GunShoot", &UI_Manager::GunShoot)
      .Op("UpgradeWait", &UI_Manager::UpgradeWait);
}

}  // namespace hunt
