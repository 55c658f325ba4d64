// The "Gameplay" scene: one hunting level, built from the level and gun content (data/levels.json,
// data/guns.json) as a designer would lay it out in the scene editor, one build step per part:
//
//   DeadBodies          inactive ragdoll templates, one per species
//   LevelTemplates/Level<n>  one inactive template per level (GameManger copies the chosen one at wake);
//                       the level the store asks for is laid out in full (see GameplayLevel.h), every
//                       other one is a root that lays itself out in a copy, should one ever be made
//   Player              "Player": FPSController, GunHandler, FPSInputController, MovePlayer
//     FPSCamera           "MainCamera", the ten guns with their bolt, muzzle flash and bullet point
//   NightVisionCam      follows the player camera while night vision is on
//   Shots               RayCasthit, RayCastForHitSpecialParts, the bullet-camera bullet template
//   FollowCam           CameraFollow on the dead body after a bullet-camera kill
//   Canvas              UI_Manager with every panel, counter and control, wired
//   GameManger          GameManger with every per-level and per-gun list; Levels holds the templates
//
// A catalogue that fails to load leaves the scene empty (the catalogue logs the one error). The content
// is read from the setting "gameplay.contentFolder" when it is given, else from the game's data folder.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hunt/CameraFollow.h"
#include "hunt/CameraFollowObject.h"
#include "hunt/CameraShake.h"
#include "hunt/FPSInputController.h"
#include "hunt/GameManger.h"
#include "hunt/HandTutorial.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/MovePlayer.h"
#include "hunt/MyCustomBullet.h"
#include "hunt/NightVisionCam.h"
#include "hunt/NightVisionImageEffect.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "hunt/RayCasthit.h"
#include "hunt/UITextTypeWriter2.h"
#include "hunt/UI_Manager.h"
#include "menus/SettingGamePlay.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/FPSController.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Keys.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayLevel.h"
#include "scenes/MenuShopPanels.h"
#include "scenes/SceneKit.h"

namespace hunt {
namespace {

constexpr float kEyeHeight = 1.6f;  // player camera above the rig [m]

// What the build steps hand on to the later ones. The scene being built owns every object named here,
// and nothing is destroyed before it wakes.
struct GameplayBuild {
  GameplayBuild(Scene& into, std::shared_ptr<const LevelCatalogue> from, int level)
      : scene(into), content(std::move(from)), played(level) {}

  Scene& scene;
  std::shared_ptr<const LevelCatalogue> content;
  int played;  // the level the store asks for, as GameManger will read it

  std::vector<Ref<GameObject>> deadBodies;  // one per species
  GameObject* templates = nullptr;
  std::vector<GameObject*> levels;
  // The player rig.
  GameObject* rig = nullptr;
  GunHandler* hands = nullptr;
  MovePlayer* sideStep = nullptr;
  GameObject* camObject = nullptr;
  Camera* camera = nullptr;
  std::vector<Ref<GameObject>> sniper, bolt, muzzle, bulletPos;  // by gun
  std::vector<std::string> boltSound, shotSound;                 // by gun
  GameObject* nightVision = nullptr;
  RayCasthit* bulletCam = nullptr;
  // The HUD.
  UI_Manager* hud = nullptr;
  GameObject* canvas = nullptr;
  GameObject* controls = nullptr;
  GameObject* pauseButton = nullptr;

  GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.SetActive(active);
    return g;
  }

  // ---- Buttons ----
  // Every button clicks its sound on a tap; a plain one then runs its operation.
  Button& ClickingButton(const std::string& name, GameObject& parent) {
    GameObject& g = Make(name, &parent);
    g.AddComponent<Image>();
    Button& press = g.AddComponent<Button>();
    press.onClick.AddPersistentListener(*hud, "ClickBtn");
    return press;
  }
  GameObject& OpButton(const std::string& name, GameObject& parent, Component& target, const char* op) {
    Button& press = ClickingButton(name, parent);
    press.onClick.AddPersistentListener(target, op);
    return press.gameObject();
  }
  // A tap on the button `control` also shows or hides `panel`.
  static void ShowsPanel(GameObject& control, GameObject& panel, bool on) {
    control.GetComponent<Button>()->onClick.AddListener([shown = Ref<GameObject>(&panel), on] {
      if (GameObject* p = shown.get()) p->SetActive(on);
    });
  }
  // The side-step runs while its button is held and stops where the rig is when the finger lifts.
  GameObject& SideStepButton(const std::string& name, const char* downOp) {
    Button& hold = ClickingButton(name, *controls);
    hold.onPointerDown.AddPersistentListener(*sideStep, downOp);
    hold.onPointerUp.AddPersistentListener(*sideStep, "LeftRightPointerUp");
    return hold.gameObject();
  }

  // ---- Steps, in the order the scene's objects are made ----
  void DeadBodies();
  void Templates();
  void Level(std::size_t index);
  void PlayerRig();
  void NightVision();
  void BulletCamera();
  void HudControls();
  void HudPanels();
  void LevelRules();
};

void GameplayBuild::DeadBodies() {
  GameObject& holder = Make("DeadBodies");
  for (const SpeciesRecord& species : content->species()) {
    GameObject& body = GameplayLevel::MakeDeadBody(species, holder);
    body.SetActive(false);
    deadBodies.emplace_back(&body);
  }
}

// The templates sit under one holder, so the copy GameManger makes at the root is the only "Level<n>"
// a path from the root finds.
void GameplayBuild::Templates() { templates = &Make("LevelTemplates", nullptr, false); }

void GameplayBuild::Level(std::size_t index) {
  const LevelRecord& level = content->levels()[index];
  GameObject& root = Make("Level" + std::to_string(level.global), templates, false);
  if (static_cast<int>(index) == played) {
    GameplayLevel::LayOut(root, *content, level, deadBodies);
  } else {
    GameplayLevel& later = root.AddComponent<GameplayLevel>();
    later.content = content;
    later.level = static_cast<int>(index);
    later.deadBodies = deadBodies;
  }
  levels.push_back(&root);
}

void GameplayBuild::PlayerRig() {
  rig = &Make("Player");
  rig->SetTag("Player");
  rig->SetLayer(layers::kPlayer);
  FPSController& motor = rig->AddComponent<FPSController>();
  hands = &rig->AddComponent<GunHandler>();
  FPSInputController& input = rig->AddComponent<FPSInputController>();
  input.gunHandler = hands;
  input.FPSmotor = &motor;
  sideStep = &rig->AddComponent<MovePlayer>();
  camObject = &Make("FPSCamera", rig);
  camObject->SetTag("MainCamera");
  camObject->transform().SetLocalPosition({0, kEyeHeight, 0});
  motor.head = camObject;
  camera = &camObject->AddComponent<Camera>();
  camObject->AddComponent<AudioListener>();
  NightVisionImageEffect& effect = camObject->AddComponent<NightVisionImageEffect>();
  effect.effectMaterial = "NightVision";
  effect.SetEnabled(false);

  for (std::size_t g = 0; g < content->guns().size(); ++g) {
    const GunRecord& record = content->guns()[g];
    GameObject& gunObject = Make("Gun" + std::to_string(g), camObject, false);  // driver paths take no spaces
    Gun& gun = gunObject.AddComponent<Gun>();
    gun.camera = camera;
    gun.damage = record.damage;
    gun.fireRate = record.fireRate;
    gun.magazineSize = record.magazine;
    gun.ammo = record.magazine;
    gun.zoomFovs = record.zoomFovs;
    gun.shotSound = record.shotSound;
    gun.boltSound = record.boltSound;
    gun.audioSource = &gunObject.AddComponent<AudioSource>();
    GameObject& boltObject = Make("Bolt", &gunObject);
    GameObject& flash = Make("MuzzlePoint", &gunObject, false);
    flash.transform().SetLocalPosition({0, 0, 0.8f});
    GameObject& spawn = Make("BulletPos", &gunObject);
    spawn.transform().SetLocalPosition({0, -0.1f, 0.5f});
    gun.muzzlePoint = &flash;
    gun.bulletSpawn = &spawn;
    hands->guns.emplace_back(&gun);
    sniper.emplace_back(&gunObject);
    bolt.emplace_back(&boltObject);
    muzzle.emplace_back(&flash);
    bulletPos.emplace_back(&spawn);
    boltSound.push_back(record.boltSound);
    shotSound.push_back(record.shotSound);
  }
}

void GameplayBuild::NightVision() {
  nightVision = &Make("NightVisionCam");
  Camera& nightCamera = nightVision->AddComponent<Camera>();
  NightVisionCam& follower = nightVision->AddComponent<NightVisionCam>();
  follower.fpsCam = camera;
  follower.nightVision = &nightCamera;
  nightVision->SetActive(false);
}

void GameplayBuild::BulletCamera() {
  GameObject& shots = Make("Shots");
  GameObject& bulletTemplate = Make("ActionBullet", &shots);
  MyCustomBullet& flying = bulletTemplate.AddComponent<MyCustomBullet>();
  AudioSource& whoosh = bulletTemplate.AddComponent<AudioSource>();
  whoosh.clip = "whoosh";
  whoosh.SetEnabled(false);
  GameObject& actionCam = Make("ActionCam", &bulletTemplate);
  actionCam.transform().SetLocalPosition({0, 0.2f, -1});
  actionCam.AddComponent<Camera>();
  actionCam.AddComponent<Animator>();
  CameraShake& shake = actionCam.AddComponent<CameraShake>();
  shake.camTransform = &actionCam;
  shake.SetEnabled(false);
  actionCam.AddComponent<CameraFollowObject>().SetEnabled(false);
  GameObject& streaks = Make("SpeedParticle", &bulletTemplate, false);
  flying.ActionCam = &actionCam;
  flying.SpeedParticle = &streaks;
  bulletTemplate.SetActive(false);
  RayCastForHitSpecialParts& special = shots.AddComponent<RayCastForHitSpecialParts>();
  special.fpscam = camera;
  bulletCam = &shots.AddComponent<RayCasthit>();
  bulletCam->fpscam = camera;
  bulletCam->Bullet = &bulletTemplate;
  GameObject& followCam = Make("FollowCam", nullptr, false);
  followCam.AddComponent<Camera>();
  followCam.AddComponent<CameraFollow>();
  bulletCam->followCam = &followCam;
}

// The canvas, its sounds and the controls panel: side-steps, scope, pause, zoom, night vision, the
// bullet-camera toggle and the counters.
void GameplayBuild::HudControls() {
  canvas = &kit::MakeCanvas(scene);
  hud = &canvas->AddComponent<UI_Manager>();
  hud->gun = hands->guns.empty() ? nullptr : hands->guns.front().get();
  hud->FpsCam = camObject;
  hud->NightVisionCam_ = nightVision;
  hud->TutorialTxt = content->tutorialTexts();
  // The scope's view comes first: the controls are drawn over it.
  hud->Aim = &Make("Aim", canvas, false);
  controls = &Make("ControlsPanel", canvas);
  hud->ControlsPanel = &controls->AddComponent<CanvasGroup>();
  GameObject& trackPad = Make("TrackPad", controls);
  bulletCam->TrackPad = &trackPad;
  bulletCam->GunMuzzle = muzzle.empty() ? nullptr : muzzle.front();
  hud->Breath = &Make("Breath", controls, false);
  auto sound = [&](const std::string& name, const char* clip) -> AudioSource& {
    AudioSource& source = Make(name, canvas).AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = clip;
    return source;
  };
  hud->ClickBtnSound = &sound("ClickBtnSound", "click");
  hud->ZoomInoutSound = &sound("ZoomInoutSound", "zoom");
  hud->BGTenseMusic = &sound("BGTenseMusic", "tense");

  hud->LeftBTn = &SideStepButton("LeftBTn", "LeftBtn");
  hud->RightBtn = &SideStepButton("RightBtn", "RightBtn");
  OpButton("ScopeIn", *controls, *hud, "zoomingIn");
  OpButton("ScopeOut", *controls, *hud, "zoomingOut");
  pauseButton = &OpButton("PauseBtn", *controls, *hud, "PauseBtn");

  GameObject& sliderObject = Make("Zominout", controls, false);
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.SetWholeNumbers(true);
  slider.SetMaxValue(20);
  slider.SetMinValue(20);
  slider.onValueChanged.AddPersistentListener(*hud, "ZoomInOut");
  hud->Zominout = &slider;
  hud->ScopeValue = &Make("ScopeValue", controls).AddComponent<Text>();

  GameObject& nightToggle = Make("NightVisionBtn", controls, false);
  Toggle& night = nightToggle.AddComponent<Toggle>();
  Make("Background", &nightToggle);
  Make("On", &nightToggle, false);
  Make("Off", &nightToggle);
  night.onValueChanged.AddPersistentListener(*hud, "NightVision");
  hud->NightVisionBtn = &night;
  Image& bar = Make("NVFilBar", controls).AddComponent<Image>();
  bar.type = Image::Type::Filled;
  hud->NVFilBar = &bar;

  GameObject& actionToggle = Make("ActioncamT", controls);
  Toggle& action = actionToggle.AddComponent<Toggle>();
  action.onValueChanged.AddPersistentListener(*hud, "ActionCamToggle");
  hud->ActioncamT = &action;

  // Counters: each text in its own holder.
  auto counter = [&](const std::string& name, bool shown) -> Text& {
    GameObject& holder = Make(name + "Holder", controls, shown);
    return Make(name, &holder).AddComponent<Text>();
  };
  hud->Akill = &counter("Akill", true);
  hud->LungsShot = &counter("LungsShot", true);
  hud->HeadShot = &counter("HeadShot", true);
  hud->HeartShot = &counter("HeartShot", true);
  hud->otherDeer = &counter("otherDeer", false);
  hud->deerInotherObj = &hud->otherDeer->gameObject().transform().parent()->gameObject();
}

// The panels over the hunt: the instruction, the tutorial hints, the pause menu, the end panels.
void GameplayBuild::HudPanels() {
  // The instruction panel that opens the level.
  GameObject& instruction = Make("InstructionPanel", canvas);
  GameObject& instructionText = Make("LevelInstruction", &instruction);
  hud->LevelInstruction = &instructionText.AddComponent<Text>();
  UITextTypeWriter2& writer = instructionText.AddComponent<UITextTypeWriter2>();
  writer.txt = hud->LevelInstruction.get();
  // Its close button starts the hunt and takes the panel off the screen.
  ShowsPanel(OpButton("InstructionClose", instruction, *hud, "InstructionNext"), instruction, false);

  // Tutorial hints.
  GameObject& tutorialPanel = Make("tutorialpanel", canvas, false);
  Make("Text", &tutorialPanel).AddComponent<Text>();
  hud->tutorialpanel = &tutorialPanel;
  for (int n = 0; n < 6; ++n) hud->Tutorialobj.emplace_back(&Make("Tutorialobj" + std::to_string(n), canvas, false));
  for (int n = 0; n < 10; ++n) hud->TutorialImg.emplace_back(&Make("TutorialImg" + std::to_string(n), canvas, false));
  // The look-around hand that the side-step hint shows: 3 s later it goes and the scope hint follows.
  hud->TutorialImg[0]->AddComponent<HandTutorial>();

  // Pause menu: the pause button opens it, resume closes it; restart and home leave the scene.
  GameObject& pause = Make("PausePanel", canvas, false);
  Make("Window", &pause);  // the card the buttons stand on, drawn first
  ShowsPanel(*pauseButton, pause, true);
  ShowsPanel(OpButton("ResumeBtn", pause, *hud, "ResumeBtn"), pause, false);
  OpButton("ReplayBtn", pause, *hud, "ReplayBtn");
  OpButton("HomeBtn", pause, *hud, "HomeBtn");

  // The level's settings panel, opened from the pause menu; its channels are the HUD's click sound and
  // the level's music.
  SettingGamePlay& settings = kit::MakeGameplaySettingPanel(scene, *canvas);
  settings.clicksoundaudio = hud->ClickBtnSound;
  settings.MenuMusic = hud->BGTenseMusic;
  ShowsPanel(ClickingButton("SettingsBtn", pause).gameObject(), kit::SettingWindow(settings), true);

  // End and attack panels.
  hud->levelcomplete = &Make("levelcomplete", canvas, false);
  hud->MissionCompleteCam = &Make("MissionCompleteCam", nullptr, false);
  hud->MissionCompleteCam->AddComponent<Camera>();
  hud->MissionFailedDeer = &Make("MissionFailedDeer", canvas, false);
  hud->DeadPanel = &Make("DeadPanel", canvas, false);
}

void GameplayBuild::LevelRules() {
  GameObject& gmObject = Make("GameManger");
  GameManger& gm = gmObject.AddComponent<GameManger>();
  gm.Player = rig;
  gm.PlayerCam = camera;
  gm.Sniper = sniper;
  gm.Bolt = bolt;
  gm.MuzzlePoint = muzzle;
  gm.BulletPos = bulletPos;
  gm.BoltSound = boltSound;
  gm.ShotSound = shotSound;
  for (GameObject* level : levels) gm.Levels.emplace_back(level);
  for (const LevelRecord& level : content->levels()) {
    gm.LevelInfo.push_back(level.instruction);
    gm.SpecialShotHit.push_back(level.specialShot);
    gm.AnimalKillNo.push_back(level.kill);
    gm.TotalAnimalInLevel.push_back(level.total);
    gm.AnimalKillLungsNo.push_back(level.lungs);
    gm.AnimalKillHeadNo.push_back(level.head);
    gm.AnimalKillHeartNo.push_back(level.heart);
    gm.DeerinOtherLevelNo.push_back(level.deerGroup);
  }
  for (const char* name : {"LungsBanner", "HeadBanner", "HeartBanner"})
    gm.SpecialShotTxt.emplace_back(&Make(name, canvas, false));
  // The offers that pause the hunt now and then; "no thanks" restarts the clock and takes the panel away.
  gm.FreecashPanel = &Make("FreecashPanel", canvas, false);
  Make("Window", gm.FreecashPanel.get());  // the card the buttons stand on, drawn first
  OpButton("FreeCoinWatch", *gm.FreecashPanel, gm, "FreeCoinCall");
  ShowsPanel(OpButton("FreeCoinClose", *gm.FreecashPanel, gm, "NoThanksClicked"), *gm.FreecashPanel, false);
  gm.TryGunPanel = &Make("TryGunPanel", canvas, false);
  Make("Window", gm.TryGunPanel.get());
  OpButton("TryGunWatch", *gm.TryGunPanel, gm, "TryGunCall");
  ShowsPanel(OpButton("TryGunClose", *gm.TryGunPanel, gm, "NoThanksClicked"), *gm.TryGunPanel, false);
  gm.Coins = &Make("Coins", canvas, false);
  LayOutHud(scene, *canvas, *hud, gm, content->levels()[static_cast<std::size_t>(played)]);
}

void BuildGameplay(SceneBuild& build) {
  // The content folder is a setting ("gameplay.contentFolder"; empty: the game's data folder).
  const std::string folder = Settings::GetString("gameplay.contentFolder", "");
  auto content = std::make_shared<LevelCatalogue>();
  if (!(folder.empty() ? content->Load() : content->Load(folder))) return;  // logged by the catalogue; the scene stays empty
  // GameManger plays the stored level, kept within the level list; a level stored after this moment is
  // laid out by its own template's copy.
  const int count = static_cast<int>(content->levels().size());
  const int played = std::clamp(PlayerPrefs::GetInt(keys::kLevelNo), 0, std::max(count - 1, 0));
  auto b = std::make_shared<GameplayBuild>(build.scene(), content, played);

  build.Step([b](Scene&) { b->DeadBodies(); });
  build.Step([b](Scene&) { b->Templates(); });
  for (std::size_t i = 0; i < content->levels().size(); ++i) build.Step([b, i](Scene&) { b->Level(i); });
  build.Step([b](Scene&) { b->PlayerRig(); });
  build.Step([b](Scene&) { b->NightVision(); });
  build.Step([b](Scene&) { b->BulletCamera(); });
  build.Step([b](Scene&) { b->HudControls(); });
  build.Step([b](Scene&) { b->HudPanels(); });
  build.Step([b](Scene&) { b->LevelRules(); });
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Gameplay", BuildGameplay);
  return true;
}();

}  // namespace
}  // namespace hunt
