#pragma once
// The steering of a walking animal: each frame it sends the animal's navigation agent to its `target`
// and walks the character locomotion along the agent's desired velocity; once the agent is within its
// stopping distance it stops the character and raises `RunCheck` (arrived). RunCheck stays raised, and is
// raised again every frame while the animal stands at its destination; the behaviours (AI_Controller,
// NonTargetAI_Controller) choose `target`, read RunCheck and clear it.
//
// An animal that walks up to others already standing at its target stops as it reaches them and
// counts as arrived as well: a herd grazing at one waypoint gathers round it instead of pressing in
// on its very point. It stands so until it is given another target.
//
// Without a target the agent keeps no destination, so the animal stands and counts as arrived. The agent
// and the locomotion are the ones on the animal's own object (taken at wake when not set). The shot logic
// switches the steering off when the bullet camera picks the animal.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/navigation/FreshOnCopy.h"

namespace hunt {

class CharacterLocomotion;
class NavMeshAgent;

class Steering : public Component {
  HUNT_COMPONENT(Steering)

 public:
  void Awake() override;  // agent and character of this object, when not set
  void Update() override;
  void OnDisable() override;  // an animal that stopped by the others at its target walks on
  void RemapRefs(const CloneMap& map) override;

  // ---- Fields ----
  Ref<NavMeshAgent> agent;             // the animal's navigation agent
  Ref<CharacterLocomotion> character;  // moves the animal along the agent's desired velocity
  Ref<GameObject> target;              // where to go; null: stand
  bool RunCheck = false;               // arrived: within the agent's stopping distance of the target

 private:
  // Closer than this to one standing at the same target, between their two bodies (the agents' radii),
  // a walking animal has reached the group there: about a body length, the room grazing animals leave
  // each other [m].
  static constexpr float kGroupGap = 2.5f;

  bool JoinsOthersAtTarget(NavMeshAgent& a, GameObject& at);
  void WalkOn();

  struct Runtime {
    bool stoppedByOthers = false;  // it holds the agent still (isStopped) until the target changes
    Ref<GameObject> stoppedAt;     // the target it was at
  };
  FreshOnCopy<Runtime> rt_;
};

}  // namespace hunt
