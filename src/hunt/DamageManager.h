#pragma once
// The health of a shootable animal and its death. The gun kit's hit receivers on the animal (on its
// object and its children) report every bullet that strikes them; each hit wears the health down by
// the bullet's damage x the receiver's multiplier, and the frame after the health reaches 0 the animal
// dies. The bullet camera kills at once on impact. Both roads end in Dead: a ragdoll copy of one of
// the dead-body templates takes the animal's pose and is pushed by the last hit, the kill is reported
// to the level rules (target animals only, once), the animal is switched off at once and removed 1 s
// later, and the kit's score manager (when there is one) is told.
//
// While a bullet camera is on its way, a death asked for by the health only records its suffix: the
// bullet's impact delivers it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

struct HitInfo;
class Transform;

class DamageManager : public Component {
  HUNT_COMPONENT(DamageManager)

 public:
  // Share of the last hit's velocity that pushes the ragdoll's middle spine.
  static constexpr float kRagdollPush = 0.2f;
  // Game time from the death to the removal of the animal [s].
  static constexpr float kRemoveDelay = 1;

  // Listens to the hit receivers on the animal and its children; at start, so that receivers added
  // after this component (in any order by a scene builder) are heard too.
  void Start() override;
  void Update() override;  // dies on the frame after the health ran out
  void RemapRefs(const CloneMap& map) override;

  // Records a hit [damage: health points; velocity: world, N s; distance: m] [returns true when the
  // health is now (or was already) 0 or below]. This form logs "applyDamage".
  bool ApplyDamage(int damage, Vector3 velocity, GameObject* hit, float distance);
  // The same, also keeping `suffix` for a death by health; the form the hit receivers call.
  bool ApplyDamage(int damage, Vector3 velocity, GameObject* hit, float distance, int suffix);
  // The death step (the bullet camera's impact, or the health run out).
  void Dead(int suffix);
  // After the death: the score hook. Overridable.
  virtual void AfterDead(int suffix);
  // Pushes the ragdoll's middle spine by 0.2 x the last hit's velocity, when it has a rigid body.
  void RagdollForceAdd();
  // Gives `copy` the pose of `source`, child by child of the same name; effects named "FX" under the
  // source move to the copy.
  void CopyTransformsRecurse(Transform& source, Transform& copy);
  // Whether the death step has run (it runs once).
  bool died() const { return died_; }

  // ---- Fields, in the design's order ----
  std::vector<Ref<GameObject>> deadbody;  // dead-body templates with a Ragdoll (kept inactive)
  float DeadBodyLifeTime = 60;            // [s of game time]
  std::vector<std::string> hitsound;      // not used
  int hp = 100;
  int GiveScore = 10;
  float distancedamage = 0;               // [m]
  bool IsPlayer = false;
  int deadsuffix = 0;
  Vector3 hitvelocity;                    // [world, N s]
  Ref<GameObject> hitobject;
  Vector3 hitpoint;                       // not used
  Ref<GameObject> RagdolSpawnPoint;       // where the ragdoll goes; its namesake in the copy takes the push
  bool GethitAnim = false;
  Ref<GameObject> ragdoll;
  bool TargetAnimal = false;

 private:
  void OnReceiverHit(const HitInfo& hit);
  void MakeRagdoll();
  void SendOnHit();
  // ---- The level rules and the bullet camera: the only places that reach them ----
  static bool BulletCameraOnItsWay();
  static void ReportKill();

  bool died_ = false;
};

}  // namespace hunt
