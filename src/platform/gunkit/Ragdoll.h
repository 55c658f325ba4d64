#pragma once
// The limp body of a dead animal: a few capsule rigid bodies joined by joints (hips, middle spine,
// chest, head, legs), built from a RagdollDescription as children of the ragdoll's object. Built
// bodies are kinematic (they hold the pose they are given) until Activate makes them dynamic; a
// dead-body template is built once by its scene builder and every copy of it gets its own bones.
//
// The middle spine is the body that takes the killing shot's push. It is the built MiddleSpine bone
// unless the game names another object as the middle spine.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/gunkit/RagdollDescription.h"

namespace hunt {

class Rigidbody;

class Ragdoll : public Component {
  HUNT_COMPONENT(Ragdoll)

 public:
  void Awake() override;
  void RemapRefs(const CloneMap& map) override;

  // Makes the bones of `description` under this object, kinematic, replacing bones built before
  // [a bone with a bad parent index or size is logged and skipped; returns the bones made].
  int Build(const RagdollDescription& description);
  // Switches every bone from kinematic to dynamic (a push given right after lands on dynamic bodies).
  void Activate();
  // The rigid body of the middle spine, or null when it has none.
  Rigidbody* impulseBody() const;
  // Pushes the middle spine [N s, world], making the ragdoll limp first when it was not (a middle
  // spine outside the bones that is kinematic ignores the push) [returns false when the middle spine
  // has no rigid body].
  bool AddImpulseToSpine(Vector3 force);
  // Whether Activate has run.
  bool active() const { return active_; }
  // Sets the object whose body takes the impulse [null: back to the built MiddleSpine bone].
  void SetMiddleSpine(GameObject* spine) { middleSpine.Reset(spine); }

  std::vector<Ref<GameObject>> bones;  // the bone objects built, in description order
  Ref<GameObject> middleSpine;         // the impulse body's object
  bool activateOnAwake = false;        // copies go limp as soon as they wake (for dead-body templates)

 private:
  bool active_ = false;
};

}  // namespace hunt
