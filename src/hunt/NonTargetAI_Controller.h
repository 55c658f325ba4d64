#pragma once
// An animal that does not count for the level: from the start it walks to the exit point (the object
// tagged "RunAwayNonAttack"); at the player's first shot it starts running ("Run" on its animator, agent
// speed 3). Entering a trigger tagged "RunAwayNonAttack" removes it; nothing is reported.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class Animator;
class NavMeshAgent;
class Steering;

class NonTargetAI_Controller : public Component {
  HUNT_COMPONENT(NonTargetAI_Controller)

 public:
  // Agent speed once the first shot has been fired [m/s].
  static constexpr float kRunSpeed = 3.0f;

  void Awake() override;   // agent and animator of this object, when not set
  void Start() override;   // own steering, heading for the exit point
  void Update() override;  // the reaction to the first shot
  void OnTriggerEnter(GameObject& other) override;  // "RunAwayNonAttack": gone
  void RemapRefs(const CloneMap& map) override;

  // ---- Fields, in the design's order ----
  Ref<NavMeshAgent> AIAnimal;
  Ref<Animator> AIAnimator;  // receives the bool "Run"
  Ref<Steering> Target;      // own steering
  int PicPointCounter = 0;   // not used
  bool PlayerFirstShotOnetime = false;

 private:
  static bool FirstShotFired();
};

}  // namespace hunt
