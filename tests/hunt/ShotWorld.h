#pragma once
// A small hunting ground for the shot logic's tests: the player camera at (x, 1, 0) looking along +z
// with a gun, the HUD's controls, aim and track pad, the level rules with one level's tables and the
// three special-shot banners, the special-part check and the bullet camera with its bullet template
// (action camera with shake and follow camera, speed streaks), and animals 20 m ahead: a body capsule
// across the line of sight (tag "Enemy", layer 3, hit receiver) with Lungs, Head and Heart spheres
// inside it on the special-part layer, and a DamageManager with one dead-body ragdoll template.
#include <gtest/gtest.h>

#include <string>

#include "hunt/CameraFollowObject.h"
#include "hunt/CameraShake.h"
#include "hunt/DamageManager.h"
#include "hunt/GameManger.h"
#include "hunt/MyCustomBullet.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "hunt/RayCasthit.h"
#include "hunt/Steering.h"
#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/gunkit/Ragdoll.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {

// Where the special parts sit across an animal's body, along x from its centre [m].
inline constexpr float kLungsX = 0.4f;
inline constexpr float kHeadX = -0.6f;
inline constexpr float kHeartX = 0.0f;
inline constexpr float kBodyOnlyX = 0.75f;  // inside the body, clear of every part
inline constexpr float kAnimalZ = 20;

class ShotWorld : public TestWorld {
 protected:
  struct Animal {
    GameObject* root = nullptr;
    DamageManager* damage = nullptr;
    HitReceiver* receiver = nullptr;
    Animator* animator = nullptr;
    Rigidbody* body = nullptr;
    Steering* steering = nullptr;
  };

  void TearDown() override {
    Time::SetTimeScale(1);
    TestWorld::TearDown();
  }

  // Builds the ground for a level with kill target `killTarget` and runs the first frame (Start).
  void Build(int killTarget = 3, int totalAnimals = 5) {
    PlayerPrefs::SetInt(keys::kLevelNo, 0);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    PlayerPrefs::SetInt(keys::kPreWeaponNo, 0);

    GameObject& rig = GameObject::Create("Player");
    rig.SetTag("Player");
    GameObject& camObject = GameObject::Create("FPSCamera", &rig.transform());
    camObject.SetTag("MainCamera");
    camObject.transform().SetPosition({0, 1, 0});
    camera = &camObject.AddComponent<Camera>();
    GameObject& gunObject = GameObject::Create("Rifle", &camObject.transform());
    gun = &gunObject.AddComponent<Gun>();
    gun->camera = camera;
    gun->zoomFovs = {30, 20};
    spawn = &GameObject::Create("BulletPos", &camObject.transform());
    spawn->transform().SetLocalPosition({0, -0.1f, 0.5f});
    muzzle = &GameObject::Create("MuzzleFlash", &gunObject.transform());
    muzzle->SetActive(false);

    GameObject& canvas = GameObject::Create("Canvas");
    hud = &canvas.AddComponent<UI_Manager>();
    hud->gun = gun;
    GameObject& controlsObject = GameObject::Create("ControlsPanel", &canvas.transform());
    controls = &controlsObject.AddComponent<CanvasGroup>();
    hud->ControlsPanel = controls;
    aim = &GameObject::Create("Aim", &canvas.transform());
    hud->Aim = aim;
    trackPad = &GameObject::Create("TrackPad", &controlsObject.transform());

    bulletTemplate = &MakeBulletTemplate();

    GameObject& shots = GameObject::Create("Shots");
    special = &shots.AddComponent<RayCastForHitSpecialParts>();
    special->fpscam = camera;
    cam = &shots.AddComponent<RayCasthit>();
    cam->fpscam = camera;
    cam->Bullet = bulletTemplate;
    cam->TrackPad = trackPad;
    cam->SpawnPoint = spawn;
    cam->GunMuzzle = muzzle;

    deadBody = &GameObject::Create("DeerDead");
    deadBody->AddComponent<Ragdoll>().Build(RagdollDescription::Quadruped(1.5f, 60));
    deadBody->GetComponent<Ragdoll>()->activateOnAwake = true;
    deadBody->SetActive(false);

    GameObject& levelTemplate = GameObject::Create("Level0");
    GameObject::Create("Start", &levelTemplate.transform()).SetTag("PlayerPos");
    levelTemplate.SetActive(false);
    GameObject& gmObject = GameObject::Create("GameManger");
    gmObject.SetActive(false);
    gm = &gmObject.AddComponent<GameManger>();
    gm->Player = &rig;
    gm->Sniper = {&gunObject};
    gm->BulletPos = {spawn};
    gm->MuzzlePoint = {muzzle};
    gm->BoltSound = {"bolt"};
    gm->ShotSound = {"shot"};
    gm->Levels = {&levelTemplate};
    gm->LevelInfo = {"Hunt three deer."};
    gm->SpecialShotHit = {false};
    gm->AnimalKillNo = {killTarget};
    gm->TotalAnimalInLevel = {totalAnimals};
    gm->AnimalKillLungsNo = {1};
    gm->AnimalKillHeadNo = {1};
    gm->AnimalKillHeartNo = {1};
    gm->DeerinOtherLevelNo = {-1};
    for (const char* name : {"LungsBanner", "HeadBanner", "HeartBanner"}) {
      GameObject& banner = GameObject::Create(name, &canvas.transform());
      banner.SetActive(false);
      gm->SpecialShotTxt.emplace_back(&banner);
    }
    gmObject.SetActive(true);

    Frame();
    gm->CancelInvoke("ShowPanelAfterTime");  // no offer pauses the clock in the middle of a test
  }

  // A target deer whose centre stands at (x, 1, kAnimalZ).
  Animal AddAnimal(float x = 0, const std::string& name = "Deer") {
    GameObject& root = GameObject::Create(name);
    root.SetTag("Enemy");
    root.SetLayer(layers::kAnimalBody);
    root.transform().SetPosition({x, 1, kAnimalZ});
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    capsule.direction = 0;  // broadside to the shooter
    Animal a;
    a.root = &root;
    a.body = &root.AddComponent<Rigidbody>();
    a.body->useGravity = false;
    a.animator = &root.AddComponent<Animator>();
    a.steering = &root.AddComponent<Steering>();
    a.receiver = &root.AddComponent<HitReceiver>();
    Part(root, "Lungs", kLungsX);
    Part(root, "Head", kHeadX);
    Part(root, "Heart", kHeartX);
    GameObject& spine = GameObject::Create("MiddleSpine", &root.transform());
    a.damage = &root.AddComponent<DamageManager>();
    a.damage->deadbody = {deadBody};
    a.damage->RagdolSpawnPoint = &spine;
    a.damage->TargetAnimal = true;
    return a;
  }

  // Puts the player camera in line with x, looking along +z.
  void AimAt(float x) { camera->transform().SetPosition({x, 1, 0}); }

  // Fires as the fire input does after the gun's own shot.
  void FireShotLogic() {
    special->SpecialShoot();
    cam->Shoot();
  }

  // Runs frames until the bullet camera's bullet has arrived [false when it did not within `seconds`].
  bool RunToImpact(double seconds = 10) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      if (!cam->ActionCamCheck) return true;
      Frame();
    }
    return !cam->ActionCamCheck;
  }

  GameObject& MakeBulletTemplate() {
    GameObject& b = GameObject::Create("ActionBullet");
    auto& bullet = b.AddComponent<MyCustomBullet>();
    bullet.speed = 50;
    auto& sound = b.AddComponent<AudioSource>();
    sound.clip = "whoosh";
    sound.SetEnabled(false);
    GameObject& actionCam = GameObject::Create("ActionCam", &b.transform());
    actionCam.transform().SetLocalPosition({0, 0.2f, -1});
    actionCam.AddComponent<Camera>();
    actionCam.AddComponent<Animator>();
    auto& shake = actionCam.AddComponent<CameraShake>();
    shake.shakeDuration = 0.05f;
    shake.SetEnabled(false);
    actionCam.AddComponent<CameraFollowObject>().SetEnabled(false);
    GameObject& streaks = GameObject::Create("SpeedParticle", &b.transform());
    streaks.SetActive(false);
    bullet.ActionCam = &actionCam;
    bullet.SpeedParticle = &streaks;
    b.SetActive(false);
    return b;
  }

  Camera* camera = nullptr;
  Gun* gun = nullptr;
  GameObject* spawn = nullptr;
  GameObject* muzzle = nullptr;
  UI_Manager* hud = nullptr;
  CanvasGroup* controls = nullptr;
  GameObject* aim = nullptr;
  GameObject* trackPad = nullptr;
  GameObject* bulletTemplate = nullptr;
  GameObject* deadBody = nullptr;
  RayCastForHitSpecialParts* special = nullptr;
  RayCasthit* cam = nullptr;
  GameManger* gm = nullptr;

 private:
  static void Part(GameObject& animal, const char* tag, float x) {
    GameObject& part = GameObject::Create(tag, &animal.transform());
    part.SetTag(tag);
    part.SetLayer(layers::kSpecialParts);
    part.transform().SetLocalPosition({x, 0, 0});
    part.AddComponent<SphereCollider>().radius = 0.15f;
  }
};

}  // namespace hunt::test
