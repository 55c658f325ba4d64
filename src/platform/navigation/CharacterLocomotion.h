#pragma once
// Walks an animal: moves its transform over the navmesh along a velocity, turns it to face its motion
// and tells the animator how fast it goes forward and how sharply it turns.
//
// Each frame the locomotion moves once. A behaviour may call Move during Update (with the agent's
// desired velocity, or zero to stand); when nothing did, the locomotion itself moves in LateUpdate
// along its agent's desired velocity, and stands when the agent is within stoppingDistance of its end.
// While enabled it takes the transform over from the NavMeshAgent on its object (the crowd then no
// longer moves or turns the transform, whatever the agent's updatePosition says).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/navigation/FreshOnCopy.h"

namespace hunt {

class NavMeshAgent;

class CharacterLocomotion : public Component {
  HUNT_COMPONENT(CharacterLocomotion)

 public:
  // Moves the transform by `velocity` x deltaTime and turns it toward the motion [m/s, horizontal part
  // only]. With an agent the move follows the mesh surface (sliding along its edges, taking its height)
  // and turns at the agent's angularSpeed; off the mesh nothing moves. Without an agent the transform
  // moves freely and faces the motion at once.
  void Move(Vector3 velocity);

  // Forward part of the last motion as a share of the agent's speed [-1..1; without an agent, 1 when moving].
  float forwardAmount() const { return rt_->forwardAmount; }
  // Angle from the facing to the last motion before turning, right positive [radians, -pi..pi; 0 standing].
  float turnAmount() const { return rt_->turnAmount; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The agent of this object, taken over if not yet.
  NavMeshAgent* Agent();

  struct Runtime {
    Ref<NavMeshAgent> agent;
    std::int64_t movedFrame = -1;  // frame of the last Move
    float forwardAmount = 0;
    float turnAmount = 0;
  };
  FreshOnCopy<Runtime> rt_;
};

}  // namespace hunt
