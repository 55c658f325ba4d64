#pragma once
// The bullet camera. When a shot has been armed (a special hit, the last-kill body hit, or the HUD's
// bullet-camera toggle), Shoot hides the HUD controls and the player camera, casts the line of sight
// and, when it meets a shootable animal (a hit receiver on it or its parents), freezes the animal,
// all but stops the world (time scale 0.0001) and sends a MyCustomBullet from the gun's bullet point to
// the hit point. The standstill lasts a number of frames (49 the first time in a level, 69 after every
// later one); then the world runs at about one fifth until the impact, which ends the bullet camera
// (time scale 1) through ActionCamEnd. The follow camera of the impact brings the HUD back 3 s later.
//
// An armed shot whose line of sight meets no animal brings the HUD controls, the aim and the player
// camera back at once and disarms, instead of leaving the screen without controls. A shot fired while
// a bullet camera runs (fire held through it) is ignored: one bullet, one standstill.
//
// One per level scene, reached through RayCasthit::instance (set at wake, so the level rules can set
// SpawnPoint and GunMuzzle in their own start; a newcomer replaces the registered one).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class Bullet;
class Camera;
class MyCustomBullet;

class RayCasthit : public Component {
  HUNT_COMPONENT(RayCasthit)

 public:
  // Frames of standstill before the first bullet camera of a level, and before every later one.
  static constexpr int kFirstStandstill = 50;
  static constexpr int kLaterStandstill = 70;
  // Added to timescaleVar once the standstill is over.
  static constexpr float kSlowMotionStep = 0.2f;

  void Awake() override;
  void Update() override;  // the standstill count while a bullet camera runs
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

  // On every fire, right after RayCastForHitSpecialParts::SpecialShoot: plays the bullet camera when armed.
  void Shoot();
  // Called by the bullet on impact: time scale 1, the ragdoll's push, the muzzle hidden, disarmed.
  void ActionCamEnd();
  // The HUD controls (opaque and interactive again) and the player camera back; the follow camera
  // calls it 3 s after the impact.
  void PlayerViewBack();

  // ---- Fields, in the design's order ----
  static RayCasthit* instance;
  Ref<Camera> fpscam;                  // the player camera; switched off during the bullet camera
  float range = 100;                   // [m]
  Ref<GameObject> Bullet;              // template of the bullet-camera bullet (kept inactive)
  Ref<GameObject> SpawnPoint;          // where the bullet starts (the gun's bullet point)
  Ref<MyCustomBullet> MyBullet;        // the bullet in flight
  float speed = 0;                     // not used
  Ref<GameObject> followCam;           // not used
  Ref<GameObject> GunMuzzle;           // the gun's muzzle flash, shown while the bullet flies
  Ref<GameObject> HitAnimal;           // the animal being shot
  bool rigforceCheck = false;
  Ref<GameObject> ActionCamFollow;     // the dead body the follow camera watches
  bool ActionCamOnOff = false;         // armed
  bool ActionCamBulletHitCheck = false;  // a bullet camera will deliver the death
  int DamageSuffix = 0;                // suffix of the last death
  RaycastHit hit;                      // not used
  Ref<hunt::Bullet> bullet;            // not used
  bool ActionCamZoomOutAfterShot = false;  // the last armed shot's ray hit something: the scope stays down
  Ref<GameObject> TrackPad;            // the touch area for aiming
  int timeLeft = kFirstStandstill;     // frames of standstill left
  float timescaleVar = 0.0001f;        // time scale of the standstill
  bool ActionCamCheck = false;         // a bullet camera is running

 private:
  // The HUD controls, the track pad, the aim and the player camera hidden for the bullet camera.
  void HideHud();
  // The animal stands still for the bullet: animator, rigid body, steering and agent.
  static void FreezeAnimal(GameObject& animal);
  // ---- The HUD's objects: the only places that reach them ----
  static void SetControlsShown(bool shown);
  static void SetAimShown(bool shown);
  static void ClearGunZoom();
};

}  // namespace hunt
