/*
 * Builds the object graph for HUD tests in code and keeps pointers to the parts that tests drive
 * or inspect. A test calls Build before it touches a member; until then the pointers are null.
 * Build creates each object, hands the same objects to the HUD's public fields, and then runs one
 * frame. The slider and toggle call the HUD by method name as persistent listeners, so a test can
 * act through a control or call the HUD directly. The small query helpers read active flags and
 * effect state back for the expectations.
 */
#pragma once
// A small level screen for the HUD's tests: the player rig (controller, hands, camera with the
// night-vision effect, a gun with 31 zoom fields of view), the HUD with its scope controls, night-vision
// toggle and charge bar, tutorial hints and text panel, and the night-vision camera. Nothing else of
// the level: no GameManger and no shot logic unless a test adds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hunt/FPSInputController.h"
#include "hunt/NightVisionCam.h"
#include "hunt/NightVisionImageEffect.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/FPSController.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {

class HudTest : public TestWorld {
 protected:
  // The time scale is static state that tests change, so it goes back to 1 here, even after a test
  // that failed while the clock was stopped.
  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }

  // Builds the screen for global level `level` with gun `weapon` and runs the first frame (Start).
  void Build(int level, int weapon = 0) {
    // Level and gun are stored before any component is added, so code that reads them on creation
    // or in its first frame finds these values.
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    PlayerPrefs::SetInt(keys::kWeaponNo, weapon);

    GameObject& rig = GameObject::Create("Player");
    rig.SetTag("Player");
    motor = &rig.AddComponent<FPSController>();
    hands = &rig.AddComponent<GunHandler>();
    input = &rig.AddComponent<FPSInputController>();
    GameObject& camObject = GameObject::Create("FPSCamera", &rig.transform());
    camObject.SetTag("MainCamera");
    camera = &camObject.AddComponent<Camera>();
    effect = &camObject.AddComponent<NightVisionImageEffect>();
    effect->effectMaterial = "NightVision";
    // The effect starts off and the night camera's object is made inactive below, so both halves
    // of night vision begin in the same state.
    effect->SetEnabled(false);
    GameObject& gunObject = GameObject::Create("Rifle", &camObject.transform());
    gun = &gunObject.AddComponent<Gun>();
    gun->camera = camera;
    gun->magazineSize = 0;
    gun->fireRate = 100;
    // Index n holds 40 - n degrees: 0 gives 40, 20 gives 20 and 30 gives 10, so a field of view
    // tells a test which zoom step was taken.
    for (int step = 0; step <= 30; ++step) gun->zoomFovs.push_back(40.0f - static_cast<float>(step));
    hands->guns = {gun};

    GameObject& nvObject = GameObject::Create("NightVisionCam");
    nightCamera = &nvObject.AddComponent<Camera>();
    NightVisionCam& follower = nvObject.AddComponent<NightVisionCam>();
    follower.fpsCam = camera;
    follower.nightVision = nightCamera;
    nvObject.SetActive(false);

    GameObject& canvas = GameObject::Create("Canvas");
    hud = &canvas.AddComponent<UI_Manager>();
    hud->gun = gun;
    hud->FpsCam = &camObject;
    hud->NightVisionCam_ = &nvObject;
    hud->Aim = &Child(canvas, "Aim", false);
    hud->Breath = &Child(canvas, "Breath", false);
    hud->LeftBTn = &Child(canvas, "LeftBTn", true);
    hud->RightBtn = &Child(canvas, "RightBtn", true);
    hud->ControlsPanel = &Child(canvas, "ControlsPanel", true).AddComponent<CanvasGroup>();

    GameObject& sliderObject = Child(canvas, "Zominout", false);
    slider = &sliderObject.AddComponent<Slider>();
    slider->SetWholeNumbers(true);
    // The maximum is set before the minimum, so the range is not inverted on the way if the slider
    // starts with a maximum below 20. With both ends at 20 there is one possible value until the
    // range is widened.
    slider->SetMaxValue(20);
    slider->SetMinValue(20);
    // Added after the range is set, so value changes made by that setup do not reach ZoomInOut.
    slider->onValueChanged.AddPersistentListener(*hud, "ZoomInOut");
    hud->Zominout = slider;

    GameObject& toggleObject = Child(canvas, "NightVisionBtn", false);
    toggle = &toggleObject.AddComponent<Toggle>();
    Child(toggleObject, "Background", true);
    onImage = &Child(toggleObject, "On", false);
    offImage = &Child(toggleObject, "Off", true);
    toggle->onValueChanged.AddPersistentListener(*hud, "NightVision");
    hud->NightVisionBtn = toggle;

    bar = &Child(canvas, "NVFilBar", true).AddComponent<Image>();
    bar->type = Image::Type::Filled;
    hud->NVFilBar = bar;
    hud->ScopeValue = &Child(canvas, "ScopeValue", true).AddComponent<Text>();
    zoomSound = &Child(canvas, "ZoomInoutSound", true).AddComponent<AudioSource>();
    zoomSound->playOnAwake = false;
    zoomSound->clip = "zoom";
    hud->ZoomInoutSound = zoomSound;

    GameObject& panel = Child(canvas, "tutorialpanel", false);
    tutorialText = &Child(panel, "Text", true).AddComponent<Text>();
    hud->tutorialpanel = &panel;
    // The objects start shown and the images hidden, so a test that expects an object to appear
    // must hide it first. Text n reads "tip n", which tells a test which entry the panel took.
    for (int n = 0; n < 6; ++n) hud->Tutorialobj.push_back(&Child(canvas, "Tutorialobj" + std::to_string(n), true));
    for (int n = 0; n < 10; ++n) hud->TutorialImg.push_back(&Child(canvas, "TutorialImg" + std::to_string(n), false));
    for (int n = 0; n < 6; ++n) hud->TutorialTxt.push_back("tip " + std::to_string(n));

    // Runs last because Start must find every HUD field above already filled.
    Frame();  // Start
  }

  static GameObject& Child(GameObject& parent, const std::string& name, bool active) {
    GameObject& g = GameObject::Create(name, &parent.transform());
    g.SetActive(active);
    return g;
  }
  // False for an unset or destroyed object. It reads the object's own flag, so a child marked
  // active counts as shown even under an inactive parent.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  bool Obj(int n) const { return Shown(hud->Tutorialobj[static_cast<std::size_t>(n)]); }
  bool Img(int n) const { return Shown(hud->TutorialImg[static_cast<std::size_t>(n)]); }
  bool PanelShown() const { return Shown(hud->tutorialpanel); }
  // This and NightVisionOff are not opposites: with just one of the two parts switched, both
  // return false, so a half-done switch fails either expectation.
  bool NightVisionOn() const { return effect->enabled() && hud->NightVisionCam_->activeSelf(); }
  bool NightVisionOff() const { return !effect->enabled() && !hud->NightVisionCam_->activeSelf(); }

  // These pointers do not own their objects. Once a test destroys the rig or the canvas, they must
  // not be used until Build sets them again.
  FPSController* motor = nullptr;
  GunHandler* hands = nullptr;
  FPSInputController* input = nullptr;
  Camera* camera = nullptr;
  Camera* nightCamera = nullptr;
  NightVisionImageEffect* effect = nullptr;
  Gun* gun = nullptr;
  UI_Manager* hud = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  GameObject* onImage = nullptr;
  GameObject* offImage = nullptr;
  Image* bar = nullptr;
  AudioSource* zoomSound = nullptr;
  Text* tutorialText = nullptr;
};

}  // namespace hunt::test
