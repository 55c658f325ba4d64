/*
 * Flies a bullet by ray casts instead of by a moving collider. Launch fixes the start point and
 * unit direction; Update then works out each position from those two and the distance flown, and
 * tests the stretch ahead before moving over it. A hit goes to Deliver, which informs the
 * receiver, pushes the body, leaves the effect and ends the flight. Launch has to come before the
 * first Update to choose the path, otherwise the object's own pose decides it.
 */
#include "platform/gunkit/Bullet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gunkit/HitReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hunt {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The nearest active, enabled receiver on `object` or its parents.
HitReceiver* FindReceiver(GameObject& object) {
  // The climb starts at the struck object itself, so a receiver on a limb wins over one on the
  // whole body. Inactive or disabled receivers are passed over and the climb goes on.
  for (Transform* t = &object.transform(); t; t = t->parent())
    for (HitReceiver* r : t->gameObject().GetComponents<HitReceiver>())
      if (r->isActiveAndEnabled()) return r;
  return nullptr;
}

}  // namespace

HUNT_REFLECT(Bullet) {
  r.Field("speed", &Bullet::speed)
      .Field("damage", &Bullet::damage)
      .Field("hitForce", &Bullet::hitForce)
      .Field("range", &Bullet::range)
      .Field("mask", &Bullet::mask)
      .Field("impactEffect", &Bullet::impactEffect)
      .Field("impactLifetime", &Bullet::impactLifetime)
      .Property("startPosition", [](Bullet& b) { return b.startPosition(); })
      .Property("travelled", [](Bullet& b) { return b.travelled(); })
      .Property("hasHit", [](Bullet& b) { return b.hasHit(); });
}

Bullet::Bullet(const Bullet& other)
    : Component(other),
      speed(other.speed),
      damage(other.damage),
      hitForce(other.hitForce),
      range(other.range),
      mask(other.mask),
      impactEffect(other.impactEffect),
      impactLifetime(other.impactLifetime) {}

void Bullet::Launch(Vector3 origin, Vector3 dir) {
  if (!Finite(origin)) {
    Log::Warning("Bullet '{}': launch point is not finite; it starts where it stands", gameObject().Path());
    origin = transform().position();
  }
  // Finiteness is tested before normalizing, so a NaN never reaches the direction. The fallbacks
  // are the object's forward and then the world's, so the direction is never left at zero, which
  // would freeze every later position at the start.
  Vector3 unit = Finite(dir) ? dir.normalized() : Vector3{};
  if (unit == Vector3{}) unit = transform().forward().normalized();
  if (unit == Vector3{}) unit = Vector3::forward();
  start_ = origin;
  direction_ = unit;
  travelled_ = 0;
  launched_ = true;
  transform().SetPosition(origin);
  transform().SetRotation(Quaternion::LookRotation(unit));
}

void Bullet::Start() {
  if (!launched_) Launch(transform().position(), transform().forward());
}

void Bullet::Update() {
  // The object can still be updated after its destruction has been requested; without this test it
  // could fly on and deliver a second hit.
  if (hasHit_ || destroyRequested()) return;
  if (!launched_) Launch(transform().position(), transform().forward());
  const double limit = std::max(0.0f, range);
  const double left = limit - travelled_;
  if (left <= 0) {
    GameObject::Destroy(&gameObject());
    return;
  }
  // The stretch this frame, on game time. At a time scale of 0 the bullet holds still.
  const double step = std::min<double>(std::max(0.0f, speed) * static_cast<double>(Time::deltaTime()), left);
  // At 300 m/s and a frame of 1/60 s the step is 5 m, cut to 3 m if only 3 m of range are left.
  // Written as a negated comparison, the test also stops on NaN.
  if (!(step > 0)) return;

  const Vector3 from = start_ + direction_ * static_cast<float>(travelled_);
  if (auto hit = Physics::Raycast(from, direction_, static_cast<float>(step), mask)) {
    // The ray starts where the last frame ended, so its hit distance adds straight on to the
    // distance flown.
    travelled_ += hit->distance;
    transform().SetPosition(hit->point);
    Deliver(*hit);
    return;
  }
  travelled_ += step;
  // Positions come from the start and the distance flown, so that a long flight of tiny slow-motion
  // steps does not drift.
  transform().SetPosition(start_ + direction_ * static_cast<float>(travelled_));
  if (travelled_ >= limit) GameObject::Destroy(&gameObject());
}

void Bullet::Deliver(const RaycastHit& hit) {
  // Set before the receiver is called, so code that runs from ReceiveHit already sees the bullet
  // as having hit.
  hasHit_ = true;
  HitInfo info;
  info.force = direction_ * std::max(0.0f, hitForce);
  info.point = hit.point;
  info.normal = hit.normal;
  info.distance = Vector3::Distance(start_, hit.point);
  info.collider = hit.gameObject;
  if (GameObject* struck = hit.gameObject.get()) {
    // The receiver's answer replaces the info, so lastHit() reports what the receiver made of the
    // hit; with no receiver it keeps the values filled in above.
    if (HitReceiver* receiver = FindReceiver(*struck)) info = receiver->ReceiveHit(damage, info);
  }
  lastHit_ = info;
  // Whatever the receivers did, a dynamic body that was struck takes the bullet's push where it hit.
  if (Rigidbody* body = hit.rigidbody.get(); body && !body->isKinematic)
    body->AddForceAtPosition(info.force, hit.point, ForceMode::Impulse);
  SpawnImpact(hit.point, hit.normal);
  GameObject::Destroy(&gameObject());
}

GameObject& Bullet::SpawnImpact(Vector3 point, Vector3 normal) const {
  return SpawnImpact(impactEffect.get(), impactLifetime, point, normal);
}

GameObject& Bullet::SpawnImpact(const GameObject* effectTemplate, float lifetime, Vector3 point, Vector3 normal) {
  // A zero or non-finite normal gives no direction to face, so the effect faces up.
  const Vector3 facing = Finite(normal) && normal.normalized() != Vector3{} ? normal : Vector3::up();
  const Quaternion rotation = Quaternion::LookRotation(facing);
  GameObject* effect = nullptr;
  if (effectTemplate) {
    effect = &GameObject::Instantiate(*effectTemplate, point, rotation);
    // Templates are kept switched off in the scene; the effect itself shows.
    effect->SetActive(true);
  } else {
    effect = &GameObject::Create("BulletImpact");
    effect->transform().SetPosition(point);
    effect->transform().SetRotation(rotation);
  }
  // The removal is booked here, so callers need not clean up the returned effect. A NaN or
  // infinite lifetime counts as 0 instead of leaving the effect in the scene for good.
  GameObject::Destroy(effect, std::isfinite(lifetime) ? std::max(0.0f, lifetime) : 0.0f);
  return *effect;
}

}  // namespace hunt
