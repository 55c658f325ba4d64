#pragma once
// An animal's navigation agent: it plans a path on the level's navmesh and, each frame, the crowd
// (see Navigation.h) steers it along that path around obstacles and other agents.
//
// Who moves the transform: with `updatePosition` (the default) the crowd moves the transform itself,
// unless an enabled CharacterLocomotion on the same object drives the agent: then the agent only says
// where to go (desiredVelocity), the locomotion moves the transform, and the agent follows the
// transform at every crowd step. The same holds for `updatePosition` false without a locomotion.
//
// The agent joins the crowd when it is enabled and its object active, and leaves it when disabled
// or destroyed; a disabled agent forgets its destination. Paths are planned at once in SetDestination.
#include <array>
#include <limits>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/FieldRange.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/navigation/FreshOnCopy.h"

namespace hunt {

class Navigation;

class NavMeshAgent : public Component {
  HUNT_COMPONENT(NavMeshAgent)

 public:
  ~NavMeshAgent() override;

  // ---- Path ----
  // Plans a path to the mesh point nearest `point` [world m; false when the agent is disabled, off
  // the mesh or no mesh point lies within NavMesh::kSearchExtents; the agent then stands still].
  bool SetDestination(Vector3 point);
  // The point last given to SetDestination [world m]; zero when none.
  Vector3 destination() const { return rt_->destination; }
  // Drops the path: the agent slows to a stop.
  void ResetPath();
  // Puts the agent, and its transform, at the mesh point nearest `point` and drops its path
  // [false, and nothing moves, when it is disabled or no mesh point lies within NavMesh::kSearchExtents].
  bool Warp(Vector3 point);
  // Moves the agent and its transform by `offset` along the mesh surface, sliding along its edges and
  // taking the mesh height [world m; false, and nothing moves, when the agent is not on a mesh].
  bool Move(Vector3 offset);

  // ---- State ----
  // Distance left along the path to its end [m; under 1 cm counts as 0]: 0 with no destination (none
  // asked for, ResetPath, Warp, or the agent was disabled); infinity when a destination was asked for
  // but there is no path to it (no mesh, agent or destination off the mesh).
  float remainingDistance() const;
  // The velocity the crowd asks for this frame: along the path, around others, within speed and
  // acceleration [m/s]; zero when stopped, without a path, or within stoppingDistance of the end.
  Vector3 desiredVelocity() const { return rt_->desiredVelocity; }
  // How the agent actually moved over the last crowd step [m/s].
  Vector3 velocity() const { return rt_->velocity; }
  // True while the agent follows a path (to its destination, or to the nearest point it can reach).
  bool hasPath() const;
  // True while the crowd is re-planning a path in the background (SetDestination itself never leaves one pending).
  bool pathPending() const;
  // True when the agent stands on the mesh of the crowd it belongs to.
  bool isOnNavMesh() const;

  // The other agents nearest this one, nearest first, as the crowd found them at its last step: those
  // it steers around. None while the agent is held still (isStopped, or within stoppingDistance of its
  // end) with its transform moved by someone else, nor off the mesh.
  static constexpr int kMaxNeighbours = 6;
  struct Neighbours {
    std::array<NavMeshAgent*, kMaxNeighbours> agents{};
    int count = 0;
    NavMeshAgent* const* begin() const { return agents.data(); }
    NavMeshAgent* const* end() const { return agents.data() + count; }
  };
  Neighbours neighbours() const;

  // ---- Settings (scene values) ----
  // What the crowd takes: the driver's writes beyond these are refused, and the crowd brings any other
  // value into them (logged once per agent) before it reaches Detour.
  static constexpr reflect::Range<float> kSpeedRange{0, 50, " m/s"};
  static constexpr reflect::Range<float> kAccelerationRange{0, 500, " m/s2"};
  static constexpr reflect::Range<float> kAngularSpeedRange{0, 7200, " degrees/s"};
  static constexpr reflect::Range<float> kStoppingDistanceRange{0, 1000, " m"};
  static constexpr reflect::Range<float> kRadiusRange{0.05f, 1.5f, " m"};  // the crowd's grid holds it
  static constexpr reflect::Range<float> kHeightRange{0.1f, 10, " m"};

  float speed = 3.5f;             // top speed along the path [m/s, >= 0]
  float acceleration = 8.0f;      // [m/s^2, >= 0]
  float angularSpeed = 120.0f;    // turn rate when the agent turns its transform [degrees/s, >= 0]
  float stoppingDistance = 0.0f;  // the agent stops this far from the end of its path [m, >= 0]
  float radius = 0.5f;            // kept clear of other agents [m, > 0]
  float height = 1.5f;            // [m, > 0]
  bool isStopped = false;         // true: holds still at once and keeps its path
  bool updatePosition = true;     // true: the crowd moves the transform (see above)
  bool updateRotation = true;     // when the crowd moves the transform: it also turns it to face the motion

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  friend class CharacterLocomotion;

  // True when the crowd moves the transform itself.
  bool crowdMovesTransform() const { return updatePosition && !*drivenByLocomotion_; }

  // What ties this agent to its crowd; a copy starts unattached.
  struct Runtime {
    std::weak_ptr<Navigation> navigation;  // set while the agent is enabled
    int crowdIndex = -1;                   // slot in the crowd, -1 while not placed on the mesh
    bool hasDestination = false;
    Vector3 destination;
    bool planned = false;   // SetDestination found a path
    bool arrived = false;   // within stoppingDistance of the end at the last crowd step: held there
    LogOnce offMeshWarning;              // said while the agent waits to be placed on the mesh
    LogOnce rangeWarning;                // said when a setting is beyond what the crowd takes
    LogOnce offMeshDestinationWarning;   // said for the destination below, found off the mesh
    Vector3 offMeshDestination;
    Vector3 desiredVelocity, velocity;
    Vector3 lastPosition;   // where the last crowd step left the agent [world m]
    mutable bool remainingDirty = true;
    mutable float remaining = 0;
  };

  Navigation* navigation() const;
  FreshOnCopy<Runtime> rt_;
  FreshOnCopy<bool> drivenByLocomotion_;  // an enabled CharacterLocomotion moves the transform
};

}  // namespace hunt
