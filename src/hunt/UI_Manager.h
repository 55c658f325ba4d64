#pragma once
// The level scene's screen: the instruction panel that opens the level, the tutorial of levels 0 and 3,
// the kill and special-shot counters, the scope controls (raise and lower, zoom slider, night vision with
// its limited charge), the pause menu with resume, restart and home, the bullet-camera toggle, and the
// panels that the level end and an animal attack show.
//
// One per level scene, reached through UI_Manager::instance (set at wake, so the level rules can reach
// the counters and the instruction text in their own start; a newcomer replaces the registered one).
// The level rules write the counters (Akill, LungsShot, HeartShot, HeadShot, otherDeer), show the end
// panels (levelcomplete, MissionCompleteCam, MissionFailedDeer, deerInotherObj), hide ControlsPanel and
// give the instruction text's typewriter its story. The shot logic reads zoominout, fades ControlsPanel
// and hides Aim. Animals read InstructionFreeze and SpecialRunLevel, show DeadPanel and play BGTenseMusic.
//
// Every list is scene data; an index the scene does not provide is skipped (nothing is shown or hidden),
// so a thin tutorial list never stops a level. Ads and analytics go through RemoteValues::Instance when
// there is one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class CanvasGroup;
class FPSController;
class Gun;
class Image;
class Slider;
class Text;
class Toggle;

class UI_Manager : public Component {
  HUNT_COMPONENT(UI_Manager)

 public:
  // ---- Lifecycle ----
  void Awake() override;      // instance
  void Start() override;      // UpgradeWait 1 s later; the tutorial's start steps of levels 0 and 3
  void Update() override;     // night-vision charge
  void OnDestroy() override;

  // ---- Buttons of the HUD and the pause menu ----
  void ClickBtn();            // any HUD button: the click sound
  void InstructionNext();     // the instruction panel's button: the hunt begins
  void PauseBtn();            // time scale 0, pause banner, pause interstitial
  void ResumeBtn();           // time scale 1, gameplay banner again
  void ReplayBtn();           // time scale 1, restart interstitial, "Gameplay" again
  void HomeBtn();             // time scale 1, home interstitial, "MainMenu"
  void ActionCamToggle();     // the bullet-camera toggle changed: arms (or disarms) the next shot
  void ShowBackAd() {}        // bound in the scene; do nothing
  void ShowMaxAd() {}
  void ShopAnylisticsFunc() {}
  void Purchase(const std::string&) {}

  // ---- Scope and night vision ----
  void zoomingIn();           // raise the scope
  void zoomingOut();          // lower the scope (night vision off with it)
  void ZoomInOut();           // the zoom slider changed
  void ZoominSound();         // zoom sound source on
  void ZoomOutSound();        // zoom sound source off
  void NightVision();         // the night-vision toggle changed
  void GunShoot();            // asks the gun to toggle its own zoom
  void UpgradeWait();         // the gun's upgrades: infrared charge, scope range, sway

  // ---- Tutorial steps that other parts of the level trigger (each does nothing outside its level) ----
  void TutorialSideStep();    // level 0: the first press of a side-step button
  void TutorialHandShown();   // any level: a HandTutorial hint has run its course
  void TutorialScope();       // levels 0 and 3: the first press of "Fire2"
  void TutorialFire();        // level 0: a shot

  // ---- Fields, in the design's order ----
  static UI_Manager* instance;
  Ref<Gun> gun;                       // the player's gun (zoom flag, zoom index, sounds, current bullet)
  Ref<Slider> Zominout;               // zoom slider
  int Slidertofloat = 0;              // not used
  bool zoominout = false;             // scope raised
  Ref<Toggle> ActioncamT;             // bullet-camera toggle
  Ref<GameObject> Aim;                // scope overlay
  Ref<GameObject> Breath;             // hold-breath button
  bool InstructionFreeze = false;     // the instruction panel has been closed
  Ref<GameObject> LeftBTn;            // side-step buttons
  Ref<GameObject> RightBtn;
  Ref<CanvasGroup> ControlsPanel;     // all in-level controls
  Ref<GameObject> NightVisionCam_;    // night-vision camera
  Ref<GameObject> FpsCam;             // player camera, carries the night-vision image effect
  Ref<Toggle> NightVisionBtn;         // child 1: its "on" image, child 2: its "off" image
  Ref<Image> NVFilBar;                // night-vision charge [fill 0..1]
  Ref<AudioSource> ZoomInoutSound;
  Ref<GameObject> GameOverDialog;     // not used
  Ref<Text> LevelInstruction;         // typed out by the UITextTypeWriter2 on its object
  Ref<Text> ScopeValue;               // magnification readout, "5X"
  Ref<GameObject> levelcomplete;      // level-complete panel
  Ref<GameObject> MissionCompleteCam; // camera shown with it
  Ref<GameObject> MissionFailedDeer;  // level-failed panel
  std::vector<Ref<GameObject>> Tutorialobj;  // tutorial hints
  Ref<GameObject> tutorialpanel;      // tutorial text panel; its first child holds the Text
  std::vector<std::string> TutorialTxt;
  std::vector<Ref<GameObject>> TutorialImg;  // tutorial pointers and images
  Ref<AudioSource> ClickBtnSound;
  Ref<GameObject> DeadPanel;          // an animal reached the player
  Ref<AudioSource> BGTenseMusic;      // an attacking animal starts its charge
  Ref<GameObject> AnimalIcon;         // not used
  Ref<Text> Akill;                    // kill counter, "kills/target"
  Ref<Text> LungsShot;                // special-shot counters; each sits in its own parent object
  Ref<Text> HeartShot;
  Ref<Text> HeadShot;
  Ref<Text> otherDeer;                // counter of the level's deer group
  Ref<GameObject> deerInotherObj;     // its holder, shown only in levels with such a group
  bool SpecialRunLevel = false;       // levels 7 and 9: fleeing animals head straight for the escape
  bool NVTimeUp = false;              // night-vision charge spent
  float NVFiltime = 15;               // seconds of night vision [s]: 15 plus the gun's infrared level
  int i = 0;                          // zoom index
  int prei = 0;                       // not used

 private:
  // The night-vision toggle, its images, the camera and the image effect, all on or all off.
  void SetNightVisionShown(bool on);
  void NightVisionEffects(bool on);
  void SetTutorialText(int index);
  // The first-person controller of the player rig (through the gun, else GameManger's Player), or null.
  FPSController* PlayerController() const;
};

}  // namespace hunt
