/*
 * Fires bullets and runs the zoom, aim offset and magazine around them. Fire checks that a shot is
 * allowed, aims from the muzzle at what the camera looks at, launches a Bullet carrying the gun's
 * values, and then plays sounds and flash. Reloads and the bolt sound finish later through Invoke,
 * and reloading_ blocks firing in the meantime. The camera is looked up anew at each use, for
 * aiming and zoom alike. Awake must run before an aim offset is set, because it records the rest
 * position that offsets start from.
 */
#include "platform/gunkit/Gun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gunkit/Bullet.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"

namespace hunt {

namespace {

// Frames of 1/60 s summed in floats land a hair short of a whole second; a shot due by less than this
// is taken as due.
constexpr double kFireSlack = 1e-5;

}  // namespace

HUNT_REFLECT(Gun) {
  r.Field("damage", &Gun::damage)
      .Field("fireRate", &Gun::fireRate)
      .Field("hitForce", &Gun::hitForce)
      .Field("range", &Gun::range)
      .Field("bulletSpeed", &Gun::bulletSpeed)
      .Field("zoomFovs", &Gun::zoomFovs)
      .Field("defaultFov", &Gun::defaultFov)
      .Field("camera", &Gun::camera)
      .Field("aimOffsetStep", &Gun::aimOffsetStep)
      .Field("shotSound", &Gun::shotSound)
      .Field("boltSound", &Gun::boltSound)
      .Field("boltDelay", &Gun::boltDelay)
      .Field("muzzlePoint", &Gun::muzzlePoint)
      .Field("bulletSpawn", &Gun::bulletSpawn)
      .Field("bulletTemplate", &Gun::bulletTemplate)
      .Field("magazineSize", &Gun::magazineSize)
      .Field("ammo", &Gun::ammo)
      .Field("reloadTime", &Gun::reloadTime)
      .Field("shotsFired", &Gun::shotsFired)
      .Property("zooming", [](Gun& g) { return g.zooming(); })
      .Property("zoomIndex", [](Gun& g) { return g.zoomIndex(); })
      .Property("currentFov", [](Gun& g) { return g.currentFov(); })
      .Property("aimOffset", [](Gun& g) { return g.aimOffset(); })
      .Property("reloading", [](Gun& g) { return g.reloading(); })
      .Property("currentBullet", [](Gun& g) { return g.currentBullet(); })
      .Op("Fire", &Gun::Fire)
      .Op("SetZooming", &Gun::SetZooming)
      .Op("ToggleZoom", &Gun::ToggleZoom)
      .Op("SetZoomIndex", &Gun::SetZoomIndex)
      .Op("ZoomStep", &Gun::ZoomStep)
      .Op("SetAimOffset", &Gun::SetAimOffset)
      .Op("AddAimOffset", &Gun::AddAimOffset)
      .Op("Reload", &Gun::Reload)
      .Op("PlayImpactEffect", &Gun::PlayImpactEffect);
}

// Copies the settings, the references and the chosen zoom step. The state of the moment is left
// out, so a copy does not inherit a running reload, the time of the last shot, the shot count or
// the current bullet.
Gun::Gun(const Gun& other)
    : Component(other),
      damage(other.damage),
      fireRate(other.fireRate),
      hitForce(other.hitForce),
      range(other.range),
      bulletSpeed(other.bulletSpeed),
      zoomFovs(other.zoomFovs),
      defaultFov(other.defaultFov),
      camera(other.camera),
      aimOffsetStep(other.aimOffsetStep),
      audioSource(other.audioSource),
      shotSound(other.shotSound),
      boltSound(other.boltSound),
      boltDelay(other.boltDelay),
      muzzlePoint(other.muzzlePoint),
      muzzleFlash(other.muzzleFlash),
      muzzleFlashTime(other.muzzleFlashTime),
      bulletSpawn(other.bulletSpawn),
      bulletTemplate(other.bulletTemplate),
      magazineSize(other.magazineSize),
      ammo(other.ammo),
      reloadTime(other.reloadTime),
      zoomIndex_(other.zoomIndex_) {}

void Gun::RemapRefs(const CloneMap& map) {
  camera.Remap(map);
  audioSource.Remap(map);
  muzzlePoint.Remap(map);
  muzzleFlash.Remap(map);
  bulletSpawn.Remap(map);
  bulletTemplate.Remap(map);
}

void Gun::Awake() {
  // Aim offsets are measured from this position, so it has to be the gun's undisturbed place under
  // its parent.
  restPosition_ = transform().localPosition();
  // The gun starts with a full magazine, whatever ammo was set to before. A magazineSize of 0 or
  // less means no magazine: ammo stays at 0 and is neither checked nor counted.
  ammo = std::max(0, magazineSize);
}

void Gun::OnDisable() {
  // A gun put away stops reloading and gives the camera back its normal view.
  if (reloading_) {
    // The callback that ends a reload is cancelled here, so the flag has to be cleared by hand;
    // left set, it would block both Fire and Reload from then on. Ammo stays as it was, and an
    // empty gun starts a new reload at its next Fire.
    CancelInvoke("Reloaded");
    reloading_ = false;
  }
  if (zooming_) SetZooming(false);
}

// ---- Firing ----

bool Gun::CanFire() const {
  if (!isActiveAndEnabled() || reloading_) return false;
  if (magazineSize > 0 && ammo <= 0) return false;
  if (!(fireRate > 0) || !std::isfinite(fireRate)) return false;
  // The first shot needs no waiting. After that a fire rate of 2 asks for 0.5 s between shots, and
  // the slack lets a shot pass at 0.499995 s so that rounding does not cost a whole frame.
  return !hasFired_ || Time::time() - lastShotTime_ + kFireSlack >= 1.0 / fireRate;
}

bool Gun::Fire() {
  if (!isActiveAndEnabled() || reloading_) return false;
  // Pulling the trigger on an empty magazine starts the reload and fires nothing; the caller has
  // to call Fire again once it is done.
  if (magazineSize > 0 && ammo <= 0) {
    Reload();
    return false;
  }
  if (!(fireRate > 0) || !std::isfinite(fireRate)) {
    rateWarning_.Warning("Gun '{}': fire rate {} is not a positive number; it does not fire", gameObject().Path(),
                         fireRate);
    return false;
  }
  // The tests above repeat those of CanFire because an empty magazine and a bad rate need an
  // answer of their own. Only the time since the last shot can still refuse here.
  if (!CanFire()) return false;

  hasFired_ = true;
  lastShotTime_ = Time::time();
  if (shotsFired < std::numeric_limits<int>::max()) ++shotsFired;
  if (magazineSize > 0) --ammo;

  // Where the shot leaves and where it goes.
  Transform& spawn = SpawnTransform();
  const Vector3 origin = spawn.position();
  const float reach = range > 0 ? range : 0.0f;
  Vector3 dir = spawn.forward();
  if (Camera* cam = AimCamera()) {
    const Vector3 eye = cam->transform().position();
    const Vector3 look = cam->transform().forward();
    // The shot goes from the muzzle to the point the camera sees, so the two lines meet at the
    // target although they start apart. With the eye at the origin looking along +z at something
    // 100 m away and the muzzle at x = 0.2, the direction is (-0.2, 0, 100). When the ray meets
    // nothing, the point at full range is used.
    Vector3 target = eye + look * reach;
    if (reach > 0)
      if (auto seen = Physics::Raycast(eye, look, reach)) target = seen->point;
    const Vector3 toTarget = target - origin;
    // A target behind the muzzle (the muzzle poked through it) is shot straight along the view.
    dir = Vector3::Dot(toTarget, look) > 1e-4f ? toTarget : look;
  }

  GameObject* shot = nullptr;
  // Templates may be switched off, so the copy is switched on. Without a template a bare object
  // does, and the Bullet component is added below if the object lacks one.
  if (GameObject* t = bulletTemplate.get()) {
    shot = &GameObject::Instantiate(*t, origin, Quaternion::LookRotation(dir));
    shot->SetActive(true);
  } else {
    shot = &GameObject::Create("Bullet");
  }
  Bullet* bullet = shot->GetComponent<Bullet>();
  if (!bullet) bullet = &shot->AddComponent<Bullet>();
  bullet->damage = damage;
  bullet->hitForce = hitForce;
  bullet->range = reach;
  bullet->speed = bulletSpeed;
  // The gun's values replace those of the template before the flight starts. Launching here also
  // keeps Bullet::Start from choosing a path from the object's pose.
  bullet->Launch(origin, dir);
  currentBullet_.Reset(bullet);

  PlaySound(shotSound);
  if (!boltSound.empty()) Invoke("Bolt", std::max(0.0f, boltDelay), [this] { PlaySound(boltSound); });
  if (GameObject* flash = muzzleFlash.get()) {
    Transform& at = muzzlePoint ? muzzlePoint->transform() : spawn;
    GameObject& f = GameObject::Instantiate(*flash, at.position(), at.rotation());
    f.SetActive(true);
    GameObject::Destroy(&f, std::max(0.0f, muzzleFlashTime));
  }
  // The last round starts the reload by itself, after the shot has been made, so this call still
  // returns true.
  if (magazineSize > 0 && ammo <= 0) Reload();
  return true;
}

Bullet* Gun::currentBullet() const { return currentBullet_.get(); }

void Gun::PlayImpactEffect(Vector3 point, Vector3 normal) {
  // The template's own Bullet is asked directly, so its effect and lifetime are used without
  // creating a bullet.
  const Bullet* kind = bulletTemplate ? bulletTemplate->GetComponent<Bullet>() : nullptr;
  if (kind) kind->SpawnImpact(point, normal);
  else Bullet::SpawnImpact(nullptr, Bullet::kDefaultImpactLifetime, point, normal);
}

// ---- Zoom ----

void Gun::SetZooming(bool on) {
  zooming_ = on;
  // Applied even if the state did not change, so calling this again restores the field of view
  // after something else has altered the camera.
  ApplyFov();
}

void Gun::SetZoomIndex(int index) {
  const int count = static_cast<int>(zoomFovs.size());
  if (count == 0) {
    Log::Warning("Gun '{}': zoom index {} asked for, but the gun has no zoom fields of view", gameObject().Path(), index);
    zoomIndex_ = 0;
  } else if (index < 0 || index >= count) {
    const int clamped = std::clamp(index, 0, count - 1);
    Log::Warning("Gun '{}': zoom index {} is outside its {} fields of view; {} is used", gameObject().Path(), index,
                 count, clamped);
    zoomIndex_ = clamped;
  } else {
    zoomIndex_ = index;
  }
  // While not zooming, only the choice is stored; the camera takes it up at the next
  // SetZooming(true).
  if (zooming_) ApplyFov();
}

void Gun::ZoomStep(int delta) {
  const int count = static_cast<int>(zoomFovs.size());
  if (count == 0) return;
  // The sum is made in a wider type, so a very large delta cannot overflow. Clamping first makes
  // the ends quiet stops: with three fields of view, a step of +1 from index 2 stays at 2 without
  // the warning SetZoomIndex would give for 3.
  const long long next = static_cast<long long>(zoomIndex_) + delta;
  SetZoomIndex(static_cast<int>(std::clamp<long long>(next, 0, count - 1)));
}

float Gun::currentFov() const {
  if (zooming_ && !zoomFovs.empty()) {
    // Clamped again because zoomFovs can be replaced by a shorter list after the index was chosen.
    const int i = std::clamp(zoomIndex_, 0, static_cast<int>(zoomFovs.size()) - 1);
    return zoomFovs[static_cast<std::size_t>(i)];
  }
  return defaultFov;
}

void Gun::ApplyFov() {
  if (Camera* cam = AimCamera()) cam->SetFieldOfView(currentFov());
}

// ---- Aim offset ----

void Gun::SetAimOffset(Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log::Warning("Gun '{}': aim offset is not finite; left as it was", gameObject().Path());
    return;
  }
  aimOffset_ = offset;
  // The offset is absolute, so setting the same one twice moves the gun once. With a step of 0.01,
  // an offset of (2, -1) places it 0.02 to the right and 0.01 below its rest position, in the
  // parent's space.
  transform().SetLocalPosition(restPosition_ + Vector3{offset.x, offset.y, 0} * aimOffsetStep);
}

// ---- Magazine ----

bool Gun::Reload() {
  // Returns true only when a reload really starts; a call during a running reload does not restart
  // its timer.
  if (magazineSize <= 0 || reloading_ || ammo >= magazineSize || !isActiveAndEnabled()) return false;
  reloading_ = true;
  PlaySound(boltSound);
  Invoke("Reloaded", std::max(0.0f, reloadTime), [this] {
    reloading_ = false;
    // The magazine size is read when the reload ends, so a change made meanwhile counts. Rounds
    // left in the magazine are not added on top.
    ammo = std::max(0, magazineSize);
  });
  return true;
}

// ---- Helpers ----

Camera* Gun::AimCamera() const { return camera ? camera.get() : Camera::main(); }

AudioSource* Gun::Audio() const { return audioSource ? audioSource.get() : gameObject().GetComponent<AudioSource>(); }

// Falls back from the bullet spawn to the muzzle and then to the gun itself, so there is a place
// to shoot from even when neither reference is set.
Transform& Gun::SpawnTransform() {
  if (GameObject* s = bulletSpawn.get()) return s->transform();
  if (GameObject* m = muzzlePoint.get()) return m->transform();
  return transform();
}

void Gun::PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  // A missing or switched-off audio source just leaves the gun silent; firing and reloading do not
  // depend on it.
  if (AudioSource* audio = Audio(); audio && audio->isActiveAndEnabled()) audio->PlayOneShot(clip);
}

}  // namespace hunt
