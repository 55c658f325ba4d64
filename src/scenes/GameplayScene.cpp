// The "Gameplay" scene: one hunting level, built from the level and gun content (data/levels.json,
// data/guns.json) as a designer would lay it out in the scene editor:
//
//   GameManger          GameManger with every per-level and per-gun list; Levels holds the templates
//   LevelTemplates/Level<n>  one inactive template per level (GameManger copies the chosen one at wake):
//     Terrain             TerrainCollider + GameplayGround (the copy raises the ground and lays the navmesh)
//     PlayerPos, StartingCam, LeftPos, RightPos, WayPoint (children), RunAway<n>, RunAwayNonAttack
//     <species><n>        animals: body capsule (layer 3, "Enemy"), Lungs/Head/Heart spheres (layer 9),
//                         DamageManager, NavMeshAgent, CharacterLocomotion, Steering, AI controller
//     GroupDeadBodies     the deer group's dead bodies, with DeerOtherLevelHelp
//     Spawner<n>          SpawnAnimal with its own inactive animal template; Bird<n> with its points
//   DeadBodies          inactive ragdoll templates, one per species
//   Player              "Player": FPSController, GunHandler, FPSInputController, MovePlayer
//     FPSCamera           "MainCamera", the ten guns with their bolt, muzzle flash and bullet point
//   NightVisionCam      follows the player camera while night vision is on
//   Shots               RayCasthit, RayCastForHitSpecialParts, the bullet-camera bullet template
//   FollowCam           CameraFollow on the dead body after a bullet-camera kill
//   Canvas              UI_Manager with every panel, counter and control, wired
//
// A catalogue that fails to load leaves the scene empty (the catalogue logs the one error). The content
// is read from the setting "gameplay.contentFolder" when it is given, else from the game's data folder.
#include <string>
#include <vector>

#include "hunt/AI_Controller.h"
#include "hunt/BirdControls.h"
#include "hunt/CameraFollow.h"
#include "hunt/CameraFollowObject.h"
#include "hunt/CameraShake.h"
#include "hunt/DamageManager.h"
#include "hunt/DeerOtherLevelHelp.h"
#include "hunt/FPSInputController.h"
#include "hunt/GameManger.h"
#include "hunt/HandTutorial.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/MovePlayer.h"
#include "hunt/MyCustomBullet.h"
#include "hunt/NightVisionCam.h"
#include "hunt/NightVisionImageEffect.h"
#include "hunt/NonTargetAI_Controller.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "hunt/RayCasthit.h"
#include "hunt/SpawnAnimal.h"
#include "hunt/Steering.h"
#include "hunt/UITextTypeWriter2.h"
#include "hunt/UI_Manager.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/FPSController.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameplayGround.h"

namespace hunt {
namespace {

constexpr float kEyeHeight = 1.6f;     // player camera above the rig [m]
constexpr float kTriggerSize = 4;      // side of an escape trigger box [m]

struct Builder {
  Scene& scene;
  const LevelCatalogue& content;

  GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& g = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.SetActive(active);
    return g;
  }
  GameObject& Marker(const std::string& name, const std::string& tag, GameObject& parent, Vector3 at) {
    GameObject& g = Make(name, &parent);
    if (!tag.empty()) g.SetTag(tag);
    g.transform().SetPosition(at);
    return g;
  }
  GameObject& Trigger(const std::string& name, const std::string& tag, GameObject& parent, Vector3 at) {
    GameObject& g = Marker(name, tag, parent, at);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = {kTriggerSize, kTriggerSize, kTriggerSize};
    box.isTrigger = true;
    return g;
  }

  // ---- Animals ----
  GameObject& DeadBody(const SpeciesRecord& species, GameObject& holder) {
    GameObject& body = Make(species.name + "Dead", &holder);
    Ragdoll& ragdoll = body.AddComponent<Ragdoll>();
    ragdoll.Build(RagdollDescription::Quadruped(species.body.z, 60));
    ragdoll.activateOnAwake = true;
    return body;
  }

  void Part(GameObject& animal, const char* tag, const BodyPart& part) {
    GameObject& g = Make(tag, &animal);
    g.SetTag(tag);
    g.SetLayer(layers::kSpecialParts);
    g.transform().SetLocalPosition(part.center);
    g.AddComponent<SphereCollider>().radius = part.radius;
    g.AddComponent<HitReceiver>();
  }

  GameObject& Animal(GameObject& parent, const SpeciesRecord& species, const std::string& name, Vector3 at, float yaw,
                     bool target, bool attacking, bool dontMove, GameObject* deadBody) {
    GameObject& root = Make(name, &parent);
    root.SetTag("Enemy");
    root.SetLayer(layers::kAnimalBody);
    root.transform().SetPosition(at);
    root.transform().SetEulerAngles({0, yaw, 0});
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = species.body.y / 2;
    // Along the body, with the round ends past its front and back, so the head and every other part
    // lies inside the capsule and a bullet meets the body first.
    capsule.height = species.body.z + species.body.y;
    capsule.direction = 2;
    capsule.center = {0, species.body.y / 2, 0};
    root.AddComponent<Rigidbody>().isKinematic = true;
    root.AddComponent<HitReceiver>();
    Animator& animator = root.AddComponent<Animator>();
    root.AddComponent<AudioSource>().clip = species.sound;
    Part(root, "Lungs", species.lungs);
    Part(root, "Head", species.head);
    Part(root, "Heart", species.heart);
    GameObject& spine = Make("MiddleSpine", &root);
    spine.transform().SetLocalPosition({0, species.body.y / 2, 0});

    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = species.grazeSpeed;
    agent.radius = species.agentRadius;
    agent.stoppingDistance = species.stoppingDistance;
    auto& legs = root.AddComponent<CharacterLocomotion>();
    auto& steering = root.AddComponent<Steering>();
    steering.agent = &agent;
    steering.character = &legs;

    auto& damage = root.AddComponent<DamageManager>();
    if (deadBody) damage.deadbody = {deadBody};
    damage.RagdolSpawnPoint = &spine;
    damage.TargetAnimal = target;

    if (target) {
      auto& ai = root.AddComponent<AI_Controller>();
      ai.AIAnimal = &agent;
      ai.AIAnimator = &animator;
      ai.Target = &steering;
      ai.AnimalAttack = attacking;
      ai.AnimalDontMove = dontMove;
      ai.AttackDistance = species.attackDistance;
    } else {
      auto& ai = root.AddComponent<NonTargetAI_Controller>();
      ai.AIAnimal = &agent;
      ai.AIAnimator = &animator;
      ai.Target = &steering;
    }
    return root;
  }

  // ---- One level template ----
  GameObject& Level(GameObject& holder, const LevelRecord& level, const std::vector<GameObject*>& deadBodies) {
    GameObject& root = Make("Level" + std::to_string(level.global), &holder);

    GameObject& ground = Make("Terrain", &root);
    ground.SetLayer(layers::kTerrain);
    ground.transform().SetPosition(level.terrain.Origin());
    // The heights themselves are raised when the level's copy wakes: GameplayGround comes first, so
    // the collider already has them when it joins the physics world.
    ground.AddComponent<GameplayGround>().terrain = level.terrain;
    ground.AddComponent<TerrainCollider>();

    GameObject& start = Marker("PlayerPos", "PlayerPos", root, level.playerStart);
    start.transform().SetEulerAngles({0, level.playerYaw, 0});
    GameObject& intro = Marker("StartingCam", "StartingCam", root, level.introCamera.position);
    intro.transform().LookAt(level.introCamera.lookAt);
    Marker("LeftPos", "LeftPos", root, level.leftPos);
    Marker("RightPos", "RightPos", root, level.rightPos);
    GameObject& wayPoints = Make("WayPoint", &root);
    wayPoints.SetTag("WayPoint");
    for (std::size_t i = 0; i < level.waypoints.size(); ++i)
      Marker("Point" + std::to_string(i), "", wayPoints, level.waypoints[i]);
    for (std::size_t i = 0; i < level.escapePoints.size(); ++i)
      Trigger("RunAway" + std::to_string(i), "RunAway", root, level.escapePoints[i]);
    if (level.exitPoint) Trigger("RunAwayNonAttack", "RunAwayNonAttack", root, *level.exitPoint);

    auto deadBodyOf = [&](const std::string& name) -> GameObject* {
      for (std::size_t s = 0; s < content.species().size(); ++s)
        if (content.species()[s].name == name) return deadBodies[s];
      return nullptr;
    };
    // Deer of the level's group leave a dead body of their own that counts them for the group.
    GameObject* groupBodies = nullptr;
    auto groupBodyOf = [&](const SpeciesRecord& species) -> GameObject* {
      if (!groupBodies) groupBodies = &Make("GroupDeadBodies", &root, false);
      const std::string name = species.name + "GroupDead";
      for (Transform* child : groupBodies->transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
      GameObject& body = DeadBody(species, *groupBodies);
      body.SetName(name);
      body.AddComponent<DeerOtherLevelHelp>();
      body.SetActive(false);
      return &body;
    };
    for (std::size_t i = 0; i < level.animals.size(); ++i) {
      const AnimalRecord& a = level.animals[i];
      const SpeciesRecord* species = content.Species(a.species);
      if (!species) continue;  // the catalogue refuses unknown species
      Animal(root, *species, a.species + std::to_string(i), a.position, a.yaw, a.target, a.attacking, a.dontMove,
             a.deerGroup ? groupBodyOf(*species) : deadBodyOf(a.species));
    }
    for (std::size_t i = 0; i < level.spawners.size(); ++i) {
      const SpawnerRecord& s = level.spawners[i];
      const SpeciesRecord* species = content.Species(s.species);
      if (!species) continue;
      GameObject& spawner = Marker("Spawner" + std::to_string(i), "", root, s.position);
      spawner.transform().SetEulerAngles({0, s.yaw, 0});
      GameObject& animal = Animal(spawner, *species, s.species + "Spawned", s.position, s.yaw, s.target, s.attacking,
                                  false, deadBodyOf(s.species));
      animal.SetActive(false);
      auto& spawn = spawner.AddComponent<SpawnAnimal>();
      spawn.Animal = &animal;
      spawn.SpawnQuantity = s.quantity;
      spawn.SpawnPoint = &spawner;
    }
    for (std::size_t i = 0; i < level.birds.size(); ++i) {
      const BirdRecord& b = level.birds[i];
      GameObject& bird = Make("Bird" + std::to_string(i), &root);
      if (!b.points.empty()) bird.transform().SetPosition(b.points.front());
      auto& controls = bird.AddComponent<BirdControls>();
      controls.speed = b.speed;
      Animation& clips = bird.AddComponent<Animation>();
      clips.AddClip("fly", 1, true);
      clips.AddClip("glide", 1, true);
      controls.Bird = &clips;
      for (std::size_t p = 0; p < b.points.size(); ++p)
        controls.movePoints.emplace_back(&Marker("BirdPoint" + std::to_string(p), "", root, b.points[p]));
    }
    root.SetActive(false);
    return root;
  }
};

void BuildGameplay(SceneBuild& build) {
  // The content folder is a setting ("gameplay.contentFolder"; empty: the game's data folder).
  const std::string folder = Settings::GetString("gameplay.contentFolder", "");
  LevelCatalogue content;
  if (!(folder.empty() ? content.Load() : content.Load(folder))) return;  // logged by the catalogue; the scene stays empty
  Builder b{build.scene(), content};

  // ---- Dead bodies and level templates ----
  GameObject& deadHolder = b.Make("DeadBodies");
  std::vector<GameObject*> deadBodies;
  for (const SpeciesRecord& species : content.species()) {
    GameObject& body = b.DeadBody(species, deadHolder);
    body.SetActive(false);
    deadBodies.push_back(&body);
  }
  // The templates sit under one holder, so the copy GameManger makes at the root is the only "Level<n>"
  // a path from the root finds.
  GameObject& templates = b.Make("LevelTemplates");
  std::vector<GameObject*> levels;
  for (const LevelRecord& level : content.levels()) levels.push_back(&b.Level(templates, level, deadBodies));
  templates.SetActive(false);

  // ---- The player rig and its guns ----
  GameObject& rig = b.Make("Player");
  rig.SetTag("Player");
  rig.SetLayer(layers::kPlayer);
  FPSController& motor = rig.AddComponent<FPSController>();
  GunHandler& hands = rig.AddComponent<GunHandler>();
  FPSInputController& input = rig.AddComponent<FPSInputController>();
  input.gunHandler = &hands;
  input.FPSmotor = &motor;
  MovePlayer& sideStep = rig.AddComponent<MovePlayer>();
  GameObject& camObject = b.Make("FPSCamera", &rig);
  camObject.SetTag("MainCamera");
  camObject.transform().SetLocalPosition({0, kEyeHeight, 0});
  motor.head = &camObject;
  Camera& camera = camObject.AddComponent<Camera>();
  camObject.AddComponent<AudioListener>();
  NightVisionImageEffect& effect = camObject.AddComponent<NightVisionImageEffect>();
  effect.effectMaterial = "NightVision";
  effect.SetEnabled(false);

  std::vector<Ref<GameObject>> sniper, bolt, muzzle, bulletPos;
  std::vector<std::string> boltSound, shotSound;
  for (std::size_t g = 0; g < content.guns().size(); ++g) {
    const GunRecord& record = content.guns()[g];
    GameObject& gunObject = b.Make("Gun" + std::to_string(g), &camObject, false);  // driver paths take no spaces
    Gun& gun = gunObject.AddComponent<Gun>();
    gun.camera = &camera;
    gun.damage = record.damage;
    gun.fireRate = record.fireRate;
    gun.magazineSize = record.magazine;
    gun.ammo = record.magazine;
    gun.zoomFovs = record.zoomFovs;
    gun.shotSound = record.shotSound;
    gun.boltSound = record.boltSound;
    gun.audioSource = &gunObject.AddComponent<AudioSource>();
    GameObject& boltObject = b.Make("Bolt", &gunObject);
    GameObject& flash = b.Make("MuzzlePoint", &gunObject, false);
    flash.transform().SetLocalPosition({0, 0, 0.8f});
    GameObject& spawn = b.Make("BulletPos", &gunObject);
    spawn.transform().SetLocalPosition({0, -0.1f, 0.5f});
    gun.muzzlePoint = &flash;
    gun.bulletSpawn = &spawn;
    hands.guns.emplace_back(&gun);
    sniper.emplace_back(&gunObject);
    bolt.emplace_back(&boltObject);
    muzzle.emplace_back(&flash);
    bulletPos.emplace_back(&spawn);
    boltSound.push_back(record.boltSound);
    shotSound.push_back(record.shotSound);
  }

  GameObject& nvObject = b.Make("NightVisionCam");
  Camera& nightCamera = nvObject.AddComponent<Camera>();
  NightVisionCam& follower = nvObject.AddComponent<NightVisionCam>();
  follower.fpsCam = &camera;
  follower.nightVision = &nightCamera;
  nvObject.SetActive(false);

  // ---- The bullet camera ----
  GameObject& shots = b.Make("Shots");
  GameObject& bulletTemplate = b.Make("ActionBullet", &shots);
  MyCustomBullet& flying = bulletTemplate.AddComponent<MyCustomBullet>();
  AudioSource& whoosh = bulletTemplate.AddComponent<AudioSource>();
  whoosh.clip = "whoosh";
  whoosh.SetEnabled(false);
  GameObject& actionCam = b.Make("ActionCam", &bulletTemplate);
  actionCam.transform().SetLocalPosition({0, 0.2f, -1});
  actionCam.AddComponent<Camera>();
  actionCam.AddComponent<Animator>();
  CameraShake& shake = actionCam.AddComponent<CameraShake>();
  shake.camTransform = &actionCam;
  shake.SetEnabled(false);
  actionCam.AddComponent<CameraFollowObject>().SetEnabled(false);
  GameObject& streaks = b.Make("SpeedParticle", &bulletTemplate, false);
  flying.ActionCam = &actionCam;
  flying.SpeedParticle = &streaks;
  bulletTemplate.SetActive(false);
  RayCastForHitSpecialParts& special = shots.AddComponent<RayCastForHitSpecialParts>();
  special.fpscam = &camera;
  RayCasthit& bulletCam = shots.AddComponent<RayCasthit>();
  bulletCam.fpscam = &camera;
  bulletCam.Bullet = &bulletTemplate;
  GameObject& followCam = b.Make("FollowCam", nullptr, false);
  followCam.AddComponent<Camera>();
  followCam.AddComponent<CameraFollow>();
  bulletCam.followCam = &followCam;

  // ---- The HUD ----
  GameObject& canvas = b.Make("Canvas");
  UI_Manager& hud = canvas.AddComponent<UI_Manager>();
  hud.gun = hands.guns.empty() ? nullptr : hands.guns.front().get();
  hud.FpsCam = &camObject;
  hud.NightVisionCam_ = &nvObject;
  hud.TutorialTxt = content.tutorialTexts();
  GameObject& controlsObject = b.Make("ControlsPanel", &canvas);
  hud.ControlsPanel = &controlsObject.AddComponent<CanvasGroup>();
  GameObject& trackPad = b.Make("TrackPad", &controlsObject);
  bulletCam.TrackPad = &trackPad;
  bulletCam.GunMuzzle = muzzle.empty() ? nullptr : muzzle.front();
  hud.Aim = &b.Make("Aim", &canvas, false);
  hud.Breath = &b.Make("Breath", &controlsObject, false);
  AudioSource& click = b.Make("ClickBtnSound", &canvas).AddComponent<AudioSource>();
  click.playOnAwake = false;
  click.clip = "click";
  hud.ClickBtnSound = &click;
  AudioSource& zoomSound = b.Make("ZoomInoutSound", &canvas).AddComponent<AudioSource>();
  zoomSound.playOnAwake = false;
  zoomSound.clip = "zoom";
  hud.ZoomInoutSound = &zoomSound;
  AudioSource& tense = b.Make("BGTenseMusic", &canvas).AddComponent<AudioSource>();
  tense.playOnAwake = false;
  tense.clip = "tense";
  hud.BGTenseMusic = &tense;

  // Every button clicks its sound on a tap; a plain one then runs its operation.
  auto clickingButton = [&](const std::string& name, GameObject& parent) -> Button& {
    GameObject& g = b.Make(name, &parent);
    g.AddComponent<Image>();
    Button& press = g.AddComponent<Button>();
    press.onClick.AddPersistentListener(hud, "ClickBtn");
    return press;
  };
  auto button = [&](const std::string& name, GameObject& parent, Component& target, const char* op) -> GameObject& {
    Button& press = clickingButton(name, parent);
    press.onClick.AddPersistentListener(target, op);
    return press.gameObject();
  };
  // A tap on the button `control` also shows or hides `panel`.
  auto showsPanel = [](GameObject& control, GameObject& panel, bool on) {
    control.GetComponent<Button>()->onClick.AddListener([shown = Ref<GameObject>(&panel), on] {
      if (GameObject* p = shown.get()) p->SetActive(on);
    });
  };
  // The side-step runs while its button is held and stops where the rig is when the finger lifts.
  auto sideStepButton = [&](const std::string& name, const char* downOp) -> GameObject& {
    Button& hold = clickingButton(name, controlsObject);
    hold.onPointerDown.AddPersistentListener(sideStep, downOp);
    hold.onPointerUp.AddPersistentListener(sideStep, "LeftRightPointerUp");
    return hold.gameObject();
  };
  hud.LeftBTn = &sideStepButton("LeftBTn", "LeftBtn");
  hud.RightBtn = &sideStepButton("RightBtn", "RightBtn");
  button("ScopeIn", controlsObject, hud, "zoomingIn");
  button("ScopeOut", controlsObject, hud, "zoomingOut");
  GameObject& pauseButton = button("PauseBtn", controlsObject, hud, "PauseBtn");

  GameObject& sliderObject = b.Make("Zominout", &controlsObject, false);
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.SetWholeNumbers(true);
  slider.SetMaxValue(20);
  slider.SetMinValue(20);
  slider.onValueChanged.AddPersistentListener(hud, "ZoomInOut");
  hud.Zominout = &slider;
  hud.ScopeValue = &b.Make("ScopeValue", &controlsObject).AddComponent<Text>();

  GameObject& nightToggle = b.Make("NightVisionBtn", &controlsObject, false);
  Toggle& night = nightToggle.AddComponent<Toggle>();
  b.Make("Background", &nightToggle);
  b.Make("On", &nightToggle, false);
  b.Make("Off", &nightToggle);
  night.onValueChanged.AddPersistentListener(hud, "NightVision");
  hud.NightVisionBtn = &night;
  Image& bar = b.Make("NVFilBar", &controlsObject).AddComponent<Image>();
  bar.type = Image::Type::Filled;
  hud.NVFilBar = &bar;

  GameObject& actionToggle = b.Make("ActioncamT", &controlsObject);
  Toggle& action = actionToggle.AddComponent<Toggle>();
  action.onValueChanged.AddPersistentListener(hud, "ActionCamToggle");
  hud.ActioncamT = &action;

  // Counters: each text in its own holder.
  auto counter = [&](const std::string& name, bool shown) -> Text& {
    GameObject& holder = b.Make(name + "Holder", &controlsObject, shown);
    return b.Make(name, &holder).AddComponent<Text>();
  };
  hud.Akill = &counter("Akill", true);
  hud.LungsShot = &counter("LungsShot", true);
  hud.HeadShot = &counter("HeadShot", true);
  hud.HeartShot = &counter("HeartShot", true);
  hud.otherDeer = &counter("otherDeer", false);
  hud.deerInotherObj = hud.otherDeer->gameObject().transform().parent()
                           ? &hud.otherDeer->gameObject().transform().parent()->gameObject()
                           : nullptr;

  // The instruction panel that opens the level.
  GameObject& instruction = b.Make("InstructionPanel", &canvas);
  GameObject& instructionText = b.Make("LevelInstruction", &instruction);
  hud.LevelInstruction = &instructionText.AddComponent<Text>();
  UITextTypeWriter2& writer = instructionText.AddComponent<UITextTypeWriter2>();
  writer.txt = hud.LevelInstruction.get();
  button("InstructionClose", instruction, hud, "InstructionNext");

  // Tutorial hints.
  GameObject& tutorialPanel = b.Make("tutorialpanel", &canvas, false);
  b.Make("Text", &tutorialPanel).AddComponent<Text>();
  hud.tutorialpanel = &tutorialPanel;
  for (int n = 0; n < 6; ++n) hud.Tutorialobj.emplace_back(&b.Make("Tutorialobj" + std::to_string(n), &canvas, false));
  for (int n = 0; n < 10; ++n) hud.TutorialImg.emplace_back(&b.Make("TutorialImg" + std::to_string(n), &canvas, false));
  // The look-around hand that the side-step hint shows: 3 s later it goes and the scope hint follows.
  hud.TutorialImg[0]->AddComponent<HandTutorial>();

  // Pause menu: the pause button opens it, resume closes it; restart and home leave the scene.
  GameObject& pause = b.Make("PausePanel", &canvas, false);
  showsPanel(pauseButton, pause, true);
  showsPanel(button("ResumeBtn", pause, hud, "ResumeBtn"), pause, false);
  button("ReplayBtn", pause, hud, "ReplayBtn");
  button("HomeBtn", pause, hud, "HomeBtn");

  // End and attack panels.
  hud.levelcomplete = &b.Make("levelcomplete", &canvas, false);
  hud.MissionCompleteCam = &b.Make("MissionCompleteCam", nullptr, false);
  hud.MissionCompleteCam->AddComponent<Camera>();
  hud.MissionFailedDeer = &b.Make("MissionFailedDeer", &canvas, false);
  hud.DeadPanel = &b.Make("DeadPanel", &canvas, false);

  // ---- The level rules ----
  GameObject& gmObject = b.Make("GameManger");
  GameManger& gm = gmObject.AddComponent<GameManger>();
  gm.Player = &rig;
  gm.PlayerCam = &camera;
  gm.Sniper = sniper;
  gm.Bolt = bolt;
  gm.MuzzlePoint = muzzle;
  gm.BulletPos = bulletPos;
  gm.BoltSound = boltSound;
  gm.ShotSound = shotSound;
  for (GameObject* level : levels) gm.Levels.emplace_back(level);
  for (const LevelRecord& level : content.levels()) {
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
    gm.SpecialShotTxt.emplace_back(&b.Make(name, &canvas, false));
  // The offers that pause the hunt now and then; "no thanks" restarts the clock and takes the panel away.
  gm.FreecashPanel = &b.Make("FreecashPanel", &canvas, false);
  button("FreeCoinWatch", *gm.FreecashPanel, gm, "FreeCoinCall");
  showsPanel(button("FreeCoinClose", *gm.FreecashPanel, gm, "NoThanksClicked"), *gm.FreecashPanel, false);
  gm.TryGunPanel = &b.Make("TryGunPanel", &canvas, false);
  button("TryGunWatch", *gm.TryGunPanel, gm, "TryGunCall");
  showsPanel(button("TryGunClose", *gm.TryGunPanel, gm, "NoThanksClicked"), *gm.TryGunPanel, false);
  gm.Coins = &b.Make("Coins", &canvas, false);
}

[[maybe_unused]] const bool registered = [] {
  SceneManager::RegisterBuilder("Gameplay", BuildGameplay);
  return true;
}();

}  // namespace
}  // namespace hunt
