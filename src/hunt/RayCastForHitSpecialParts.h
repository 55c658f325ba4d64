#pragma once
// The special-part check of every shot. It looks along the player camera's line of sight for the
// lungs, head or heart collider inside an animal's body; a hit through the raised scope counts the
// special shot at once (GameManger's LungsKill, HeadKill, HearKill) and arms the bullet camera, and so
// does a scoped hit on an animal body ("Enemy") while only one kill is missing (EndShotSpcieal).
// On the bullet camera's impact it shows the banner of the last special hit.
//
// The first ray skips layers 0 and 3 (the animal bodies), so it passes through the body to the part
// inside it on its own layer; when it finds no part, a second ray with the default layers finds the
// body (or the scenery) instead. The ground and the scenery stop the first ray too (so a hill covers
// the parts behind it), which is why anything but a part met by the first ray also falls through to
// the second: a body shot with the ground behind the animal still meets the body.
//
// One per level scene, reached through RayCastForHitSpecialParts::instance (set at wake so the level's
// other parts can reach it in their own start; a newcomer replaces the registered one).
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace hunt {

class Camera;

class RayCastForHitSpecialParts : public Component {
  HUNT_COMPONENT(RayCastForHitSpecialParts)

 public:
  // Banner indices, also the values of SpecialShotIndex.
  static constexpr int kNone = -1;
  static constexpr int kLungs = 0;
  static constexpr int kHead = 1;
  static constexpr int kHeart = 2;

  void Awake() override;
  void OnDestroy() override;

  // On every fire, after the gun's own shot and before RayCasthit::Shoot.
  void SpecialShoot();
  // On the bullet camera's impact: shows the banner of the last special hit, then forgets it.
  void SpecialShotTxtShow();

  // What the special-part check sees along a line [origin, direction: world; range: m]: the lungs,
  // head or heart met first through the bodies, else the first thing on the default layers; nothing
  // when neither ray meets anything.
  static std::optional<RaycastHit> LineOfSight(Vector3 origin, Vector3 direction, float range);
  // Whether `object` is one of the special parts (tag "Lungs", "Head" or "Heart").
  static bool IsSpecialPart(const GameObject& object);

  // ---- Fields, in the design's order ----
  static RayCastForHitSpecialParts* instance;
  Ref<Camera> fpscam;          // the player camera
  float range = 100;           // [m]
  int SpecialShotIndex = kNone;

 private:
  // ---- The level rules and the HUD: the only places that reach them ----
  static bool ScopeRaised();
  static void CountSpecialHit(int index);
  static bool OneKillMissing();
  static void ShowBanner(int index);
  static void Arm();
};

}  // namespace hunt
