/*
 * Flies a bullet to a fixed point and, on arrival, hands the scene on. Start schedules the camera
 * shake and effects, Update moves the bullet, and the frame that reaches the target calls Impact.
 * Impact plays the gun's hit effect, tells the animal to die, ends the bullet camera through
 * RayCasthit and detaches the action camera before destroying the bullet that carries it.
 */
#include "hunt/MyCustomBullet.h"

#include "hunt/CameraFollowObject.h"
#include "hunt/CameraShake.h"
#include "hunt/DamageManager.h"
#include "hunt/RayCastForHitSpecialParts.h"
#include "hunt/RayCasthit.h"
#include "hunt/UI_Manager.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Gun.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"

namespace hunt {

namespace {

// `from` moved towards `to` by at most `step`, landing on `to` when closer [world; step: m].
Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
  const Vector3 offset = to - from;
  const float distance = offset.magnitude();
  // The zero test covers a step below zero, where the first comparison fails and the division
  // below would run on a zero distance.
  if (distance <= step || distance == 0) return to;
  return from + offset / distance * step;
}

}  // namespace

// Without this, a cloned bullet could keep driving the camera and streaks of the object it was
// copied from.
void MyCustomBullet::RemapRefs(const CloneMap& map) {
  ActionCam.Remap(map);
  SpeedParticle.Remap(map);
}

void MyCustomBullet::Start() { Invoke("StartEffects", kEffectsDelay, [this] { StartEffects(); }); }

void MyCustomBullet::StartEffects() {
  // Each piece is looked up and skipped when missing, so a bullet without a camera or sound still
  // flies.
  if (GameObject* cam = ActionCam.get()) {
    if (auto* animator = cam->GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* shake = cam->GetComponent<CameraShake>()) shake->SetEnabled(true);
  }
  if (GameObject* streaks = SpeedParticle.get()) streaks->SetActive(true);
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->SetEnabled(true);
}

void MyCustomBullet::Update() {
  if (arrived_) return;
  Transform& t = transform();
  t.SetPosition(MoveTowards(t.position(), target, speed * Time::deltaTime()));
  // The last step is cut short at the target, so the remaining distance drops to about zero and
  // passes this test. At speed 100 and a 0.016 s frame a step is 1.6 m, so a bullet 1 m away
  // arrives in this frame.
  if ((t.position() - target).sqrMagnitude() < kArrivedSqr) Impact();
}

void MyCustomBullet::Impact() {
  // Impact can also be run by name through the reflection table, so the flag is checked here as
  // well as in Update; a second run would call Dead again.
  if (arrived_) return;  // once
  arrived_ = true;
  RayCasthit* rc = RayCasthit::instance;

  if (UI_Manager::instance)
    if (Gun* gun = UI_Manager::instance->gun.get()) {
      const Vector3 back = (rc && rc->fpscam ? rc->fpscam->transform().position() : transform().position()) - target;
      gun->PlayImpactEffect(target, back.normalized());
    }

  if (rc) {
    rc->ActionCamBulletHitCheck = false;
    if (GameObject* animal = rc->HitAnimal.get())
      if (DamageManager* damage = animal->GetComponent<DamageManager>()) damage->Dead(rc->DamageSuffix);
    rc->ActionCamEnd();
  }

  if (GameObject* cam = ActionCam.get()) {
    if (auto* shake = cam->GetComponent<CameraShake>()) shake->SetEnabled(false);
    if (auto* follow = cam->GetComponent<CameraFollowObject>()) follow->SetEnabled(true);
    cam->transform().SetParent(nullptr);  // stays in the world when the bullet goes
  }

  // Uses the index SpecialShoot stored when the shot was fired; no banner shows when it is kNone.
  if (RayCastForHitSpecialParts::instance) RayCastForHitSpecialParts::instance->SpecialShotTxtShow();
  GameObject::Destroy(&gameObject());
}

HUNT_REFLECT(MyCustomBullet) {
  r.Field("speed", &MyCustomBullet::speed)
      .Field("target", &MyCustomBullet::target)
      .Field("ActionCam", &MyCustomBullet::ActionCam)
      .Field("SpeedParticle", &MyCustomBullet::SpeedParticle)
      .Field("onetime", &MyCustomBullet::onetime)
      .Property("arrived", [](MyCustomBullet& b) { return b.arrived(); })
      .Op("StartEffects", &MyCustomBullet::StartEffects)
      .Op("Impact", &MyCustomBullet::Impact);
}

}  // namespace hunt
