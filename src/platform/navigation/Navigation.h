#pragma once
// The navigation system of an engine: the level's navmesh and the Detour crowd in which every
// enabled NavMeshAgent walks. One per engine, made on first use; it steps the crowd once a frame after
// the tweens, on scaled time (nothing moves while the time scale is 0).
//
// Each crowd step: agents not yet on the mesh are placed; every agent takes its current settings and
// is moved to its transform (an agent whose transform jumped further than kJumpDistance is placed
// afresh and re-plans); the crowd steers; then it moves the transforms it owns (see NavMeshAgent.h),
// the others are put back where their transform is and only keep the velocity the crowd asked for.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace hunt {

class NavMeshAgent;
class NavigationSubsystem;

class Navigation : public std::enable_shared_from_this<Navigation> {
 public:
  // A transform moved further than this between two crowd steps, by anything but the agent itself,
  // counts as a jump [m].
  static constexpr float kJumpDistance = 1.0f;

  // The navigation of the running engine, made on first use (an engine subsystem: it steps the crowd after
  // the tweens and goes after the scenes).
  static Navigation& Current();
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Builds the level's navmesh from `geometry` and puts every agent on it [a failed build logs one
  // error and leaves an empty mesh, on which agents stand still].
  const NavMesh& Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  // Makes `mesh` the one agents walk on; every agent is placed again where its transform is and
  // re-plans its destination [null: an empty mesh].
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
  // The mesh agents walk on [never null; empty before any build].
  const NavMesh& navMesh() const { return *mesh_; }

  // One crowd step of `deltaTime` seconds [s; nothing happens when <= 0]. The engine calls it each frame.
  void Step(float deltaTime);

  // Enabled agents [>= 0].
  int agentCount() const { return static_cast<int>(agents_.size()); }
  // Agents standing on the mesh in the crowd [0..agentCount()].
  int crowdAgentCount() const { return placed_; }

 private:
  friend class NavMeshAgent;
  friend class NavigationSubsystem;
  struct Crowd;  // the Detour crowd, see Navigation.cpp
  Navigation();

  // ---- Called by NavMeshAgent ----
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool Plan(NavMeshAgent& agent);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 point);
  bool Move(NavMeshAgent& agent, Vector3 offset);
  float RemainingDistance(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;

  // ---- Crowd bookkeeping ----
  bool TryPlace(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  void RecreateCrowd(int capacity);
  void SyncToTransform(NavMeshAgent& agent);
  void PushParams(NavMeshAgent& agent);
  void Rest(NavMeshAgent& agent, bool rest);
  NavMeshAgent::Neighbours NeighboursOf(const NavMeshAgent& agent) const;

  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
  int placed_ = 0;
};

}  // namespace hunt
