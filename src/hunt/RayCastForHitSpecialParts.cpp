/*
 * Decides on each shot whether a special part was hit and remembers which one until the bullet
 * lands. SpecialShoot casts along the camera's forward line, raises the matching GameManger
 * counter, arms the bullet camera in RayCasthit and stores the part in SpecialShotIndex.
 * SpecialShotTxtShow, called from MyCustomBullet::Impact, later turns that index into a banner and
 * resets it.
 */
#include "hunt/RayCastForHitSpecialParts.h"

#include <optional>
#include <string>

#include "hunt/GameManger.h"
#include "hunt/RayCasthit.h"
#include "hunt/UI_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"

namespace hunt {

RayCastForHitSpecialParts* RayCastForHitSpecialParts::instance = nullptr;

void RayCastForHitSpecialParts::Awake() { instance = this; }

void RayCastForHitSpecialParts::OnDestroy() {
  // A newer object may have taken over the registration in Awake; destroying the old one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void RayCastForHitSpecialParts::SpecialShoot() {
  Camera* cam = fpscam ? fpscam.get() : Camera::main();
  if (!cam) return;
  const std::optional<RaycastHit> hit = LineOfSight(cam->transform().position(), cam->transform().forward(), range);
  if (!hit || !hit->gameObject) return;
  // An unscoped hit changes nothing: no counter, no flag, and the stored index stays as it was.
  if (!ScopeRaised()) return;

  const GameObject& part = *hit->gameObject;
  if (part.CompareTag("Lungs")) {
    Arm();
    CountSpecialHit(kLungs);
    SpecialShotIndex = kLungs;
  } else if (part.CompareTag("Head")) {
    Arm();
    CountSpecialHit(kHead);
    SpecialShotIndex = kHead;
    Log::Info("specialRay {}", part.name());
  } else if (part.CompareTag("Heart")) {
    Arm();
    CountSpecialHit(kHeart);
    SpecialShotIndex = kHeart;
    Log::Info("specialRay {}", part.name());
  }
  // Catches body shots, since a part carries its own tag instead of "Enemy". It touches neither a
  // counter nor the index, so such a shot gets the bullet camera but no banner of its own.
  if (OneKillMissing() && part.CompareTag("Enemy")) Arm();
}

// Through the body to the part inside it; the body itself (or the scenery) when no part is first on the line.
std::optional<RaycastHit> RayCastForHitSpecialParts::LineOfSight(Vector3 origin, Vector3 direction, float range) {
  std::optional<RaycastHit> hit = Physics::Raycast(origin, direction, range, layers::kAllButLayers0And3);
  // With a body at 40 m and ground behind it at 60 m, this ray returns the ground, fails the part
  // test, and the second ray returns the body at 40 m.
  if (hit && hit->gameObject && IsSpecialPart(*hit->gameObject)) return hit;
  return Physics::Raycast(origin, direction, range, layers::kDefaultRaycastLayers);
}

bool RayCastForHitSpecialParts::IsSpecialPart(const GameObject& object) {
  return object.CompareTag("Lungs") || object.CompareTag("Head") || object.CompareTag("Heart");
}

void RayCastForHitSpecialParts::SpecialShotTxtShow() {
  if (SpecialShotIndex != kNone) ShowBanner(SpecialShotIndex);
  // Forgotten after use, so a later impact without a special hit, such as an armed body shot, does
  // not show the old banner again.
  SpecialShotIndex = kNone;
}

// ---------------------------------------------------------------- the level rules and the HUD

bool RayCastForHitSpecialParts::ScopeRaised() { return UI_Manager::instance && UI_Manager::instance->zoominout; }

void RayCastForHitSpecialParts::CountSpecialHit(int index) {
  GameManger* gm = GameManger::instance;
  if (!gm) return;
  switch (index) {
    case kLungs: gm->LungsKill += 1; break;
    case kHead: gm->HeadKill += 1; break;
    case kHeart: gm->HearKill += 1; break;
    default: break;
  }
}

bool RayCastForHitSpecialParts::OneKillMissing() { return GameManger::instance && GameManger::instance->EndShotSpcieal; }

void RayCastForHitSpecialParts::ShowBanner(int index) {
  GameManger* gm = GameManger::instance;
  // The index is a position in SpecialShotTxt, so that list must be ordered lungs, head, heart.
  // With only two entries, kHeart (2) is out of range and nothing is shown.
  if (!gm || index < 0 || index >= static_cast<int>(gm->SpecialShotTxt.size())) return;
  if (GameObject* banner = gm->SpecialShotTxt[static_cast<std::size_t>(index)].get()) banner->SetActive(true);
}

void RayCastForHitSpecialParts::Arm() {
  if (RayCasthit* rc = RayCasthit::instance) {
    rc->ActionCamOnOff = true;
    // Stays set while the bullet is in flight; MyCustomBullet::Impact clears it on arrival.
    rc->ActionCamBulletHitCheck = true;
  }
}

HUNT_REFLECT(RayCastForHitSpecialParts) {
  r.Instance(&RayCastForHitSpecialParts::instance)
      .Field("fpscam", &RayCastForHitSpecialParts::fpscam)
      .Field("range", &RayCastForHitSpecialParts::range)
      .Field("SpecialShotIndex", &RayCastForHitSpecialParts::SpecialShotIndex)
      .Op("SpecialShoot", &RayCastForHitSpecialParts::SpecialShoot)
      .Op("SpecialShotTxtShow", &RayCastForHitSpecialParts::SpecialShotTxtShow);
}

}  // namespace hunt
