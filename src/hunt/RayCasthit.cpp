/*
 * Turns an armed shot into a slow-motion bullet sequence and undoes it in stages. Shoot blanks the
 * view, casts one ray from the player camera, and either brings the view back at once or freezes
 * the target, slows time and launches a bullet copy. While ActionCamCheck is set, Update counts
 * frames until time speeds up a little; ActionCamEnd then resets the time scale and the flags.
 * PlayerViewBack is a separate last step, because ActionCamEnd leaves the player camera and the
 * controls panel hidden.
 */
#include "hunt/RayCasthit.h"

#include <optional>

#include "hunt/DamageManager.h"
#include "hunt/MyCustomBullet.h"
#include "hunt/Steering.h"
#include "hunt/UI_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Bullet.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/navigation/CharacterLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"

namespace hunt {

RayCasthit* RayCasthit::instance = nullptr;

void RayCasthit::Awake() { instance = this; }

void RayCasthit::OnDestroy() {
  // A newer component may already have taken over the slot in Awake; destroying the older one must
  // not clear it.
  if (instance == this) instance = nullptr;
}

void RayCasthit::RemapRefs(const CloneMap& map) {
  fpscam.Remap(map);
  Bullet.Remap(map);
  SpawnPoint.Remap(map);
  GunMuzzle.Remap(map);
  TrackPad.Remap(map);
}

void RayCasthit::Shoot() {
  if (!ActionCamOnOff) return;
  // Fire held through a running bullet camera (hip fire repeats every frame) sends no second bullet.
  if (ActionCamCheck) return;
  HideHud();

  Camera* cam = fpscam.get();
  std::optional<RaycastHit> found;
  // HideHud has just disabled the camera, but its transform still gives the line of aim. Without a
  // camera `found` stays empty and the shot is handled as a miss.
  if (cam) found = Physics::Raycast(cam->transform().position(), cam->transform().forward(), range);
  GameObject* struck = found ? found->gameObject.get() : nullptr;
  HitReceiver* receiver = struck ? struck->GetComponentInParent<HitReceiver>() : nullptr;

  if (receiver && (!Bullet || !SpawnPoint)) {
    Log::Error("RayCasthit: no bullet template or bullet point; the bullet camera is skipped");
    receiver = nullptr;
  }
  if (!receiver) {
    // Nothing shootable on the line: the bullet camera does not start, so the screen comes back now.
    Log::Info("RayCasthit: the armed shot met no animal; controls back");
    // PlayerViewBack restores only the controls and the camera, so the track pad and the aim that
    // HideHud also switched off are handled here; the aim returns only while zoominout is set.
    PlayerViewBack();
    if (GameObject* pad = TrackPad.get()) pad->SetActive(true);
    if (UI_Manager::instance && UI_Manager::instance->zoominout) SetAimShown(true);
    ActionCamOnOff = false;
    ActionCamBulletHitCheck = false;
    if (found) ActionCamZoomOutAfterShot = true;
    return;
  }

  rigforceCheck = true;
  if (GameObject* muzzle = GunMuzzle.get()) muzzle->SetActive(true);
  ClearGunZoom();

  // The animal is the object that carries its damage, else the one marked shootable.
  DamageManager* damage = struck->GetComponentInParent<DamageManager>();
  // FreezeAnimal and ActionCamEnd look for components on this very object, without searching its
  // parents, so it has to be the one holding the DamageManager when there is one.
  GameObject& animal = damage ? damage->gameObject() : receiver->gameObject();
  HitAnimal = &animal;
  FreezeAnimal(animal);

  Time::SetTimeScale(timescaleVar);
  ActionCamCheck = true;

  // A non-null receiver was derived from `found` and survives only when Bullet and SpawnPoint are
  // set, so the dereferences below hold.
  const Transform& from = SpawnPoint->transform();
  GameObject& copy = GameObject::Instantiate(*Bullet, from.position(), from.rotation());
  copy.SetActive(true);
  MyBullet = copy.GetComponent<MyCustomBullet>();
  if (MyCustomBullet* b = MyBullet.get()) {
    b->target = found->point;
  } else {
    Log::Error("RayCasthit: the bullet template '{}' has no MyCustomBullet", Bullet->name());
  }
  ActionCamZoomOutAfterShot = true;
}

void RayCasthit::Update() {
  if (!ActionCamCheck) return;
  // Counts frames, not seconds, so the near-zero time scale does not stretch the wait. Starting
  // from 50, the 50th Update reads 1 and raises the scale to 0.0001 + 0.2 = 0.2001. Later frames
  // read 0 and below and set the same value again, until ActionCamEnd clears ActionCamCheck.
  const int before = timeLeft--;
  if (before <= 1) Time::SetTimeScale(timescaleVar + kSlowMotionStep);
}

void RayCasthit::ActionCamEnd() {
  Time::SetTimeScale(1);
  // Refills the counter for the next run, whose speed-up then comes on its 70th Update.
  timeLeft = kLaterStandstill;
  ActionCamCheck = false;
  if (GameObject* animal = HitAnimal.get())
    if (DamageManager* damage = animal->GetComponent<DamageManager>()) damage->RagdollForceAdd();
  if (GameObject* muzzle = GunMuzzle.get()) muzzle->SetActive(false);
  ActionCamOnOff = false;
  ActionCamBulletHitCheck = false;
  if (GameObject* pad = TrackPad.get()) pad->SetActive(true);
}

void RayCasthit::PlayerViewBack() {
  SetControlsShown(true);
  if (Camera* cam = fpscam.get()) cam->SetEnabled(true);
}

void RayCasthit::HideHud() {
  if (Camera* cam = fpscam.get()) cam->SetEnabled(false);
  if (GameObject* pad = TrackPad.get()) pad->SetActive(false);
  SetControlsShown(false);
  SetAimShown(false);
}

void RayCasthit::FreezeAnimal(GameObject& animal) {
  if (auto* animator = animal.GetComponent<Animator>()) animator->SetEnabled(false);
  if (auto* body = animal.GetComponent<Rigidbody>()) body->isKinematic = true;
  // Disabling the steering also releases any hold it has on the agent's isStopped; the agent
  // itself is switched off after that.
  if (auto* steering = animal.GetComponent<Steering>()) steering->SetEnabled(false);
  // The steering's character would otherwise walk on along the agent's last velocity.
  if (auto* character = animal.GetComponent<CharacterLocomotion>()) character->SetEnabled(false);
  if (auto* agent = animal.GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
}

// ---------------------------------------------------------------- the HUD

void RayCasthit::SetControlsShown(bool shown) {
  if (!UI_Manager::instance) return;
  if (CanvasGroup* controls = UI_Manager::instance->ControlsPanel.get()) {
    // Alpha only hides the panel, so interactable has to follow it; otherwise invisible controls
    // would still react.
    controls->SetAlpha(shown ? 1.0f : 0.0f);
    controls->interactable = shown;
  }
}

void RayCasthit::SetAimShown(bool shown) {
  if (!UI_Manager::instance) return;
  if (GameObject* aim = UI_Manager::instance->Aim.get()) aim->SetActive(shown);
}

void RayCasthit::ClearGunZoom() {
  if (!UI_Manager::instance) return;
  if (Gun* gun = UI_Manager::instance->gun.get()) gun->SetZooming(false);
}

// `hit` is the one data member not registered; `Bullet` and `bullet` are separate entries that
// differ only in case.
HUNT_REFLECT(RayCasthit) {
  r.Instance(&RayCasthit::instance)
      .Field("fpscam", &RayCasthit::fpscam)
      .Field("range", &RayCasthit::range)
      .Field("Bullet", &RayCasthit::Bullet)
      .Field("SpawnPoint", &RayCasthit::SpawnPoint)
      .Field("MyBullet", &RayCasthit::MyBullet)
      .Field("speed", &RayCasthit::speed)
      .Field("followCam", &RayCasthit::followCam)
      .Field("GunMuzzle", &RayCasthit::GunMuzzle)
      .Field("HitAnimal", &RayCasthit::HitAnimal)
      .Field("rigforceCheck", &RayCasthit::rigforceCheck)
      .Field("ActionCamFollow", &RayCasthit::ActionCamFollow)
      .Field("ActionCamOnOff", &RayCasthit::ActionCamOnOff)
      .Field("ActionCamBulletHitCheck", &RayCasthit::ActionCamBulletHitCheck)
      .Field("DamageSuffix", &RayCasthit::DamageSuffix)
      .Field("bullet", &RayCasthit::bullet)
      .Field("ActionCamZoomOutAfterShot", &RayCasthit::ActionCamZoomOutAfterShot)
      .Field("TrackPad", &RayCasthit::TrackPad)
      .Field("timeLeft", &RayCasthit::timeLeft)
      .Field("timescaleVar", &RayCasthit::timescaleVar)
      .Field("ActionCamCheck", &RayCasthit::ActionCamCheck)
      .Op("Shoot", &RayCasthit::Shoot)
      .Op("ActionCamEnd", &RayCasthit::ActionCamEnd)
      .Op("PlayerViewBack", &RayCasthit::PlayerViewBack);
}

}  // namespace hunt
