/*
 * Passes an agent's path and movement requests to the Navigation it is registered with, and
 * answers state queries from there or from the agent's own record, rt_. The link is weak and
 * looked up on each call, so without a Navigation the requests fail and the queries give a
 * fallback. OnEnable has to run before a path can be planned. The table at the end exposes
 * settings, state and some operations by name.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/navigation/Navigation.h"

namespace hunt {

NavMeshAgent::~NavMeshAgent() {
  // Normally gone already (OnDisable runs before destruction); this covers an engine torn down around it.
  if (Navigation* n = navigation()) n->Unregister(*this);
}

// Null when the agent has no Navigation or it has been destroyed. The locked pointer ends with
// this statement, so the result keeps nothing alive: use it within the call, don't store it.
Navigation* NavMeshAgent::navigation() const { return rt_->navigation.lock().get(); }

void NavMeshAgent::OnEnable() { Navigation::Current().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (Navigation* n = navigation()) n->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 point) {
  Navigation* n = navigation();
  // A refused point returns before anything is stored, so the earlier destination and its path
  // stay as they were.
  if (!n || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  // The steering asks every frame; the same point keeps the path it has.
  if (rt_->hasDestination && rt_->destination == point && n->HasPath(*this)) return true;
  // Plan is given only the agent, so the destination has to be in rt_ before the call.
  rt_->destination = point;
  rt_->hasDestination = true;
  return n->Plan(*this);
}

void NavMeshAgent::ResetPath() {
  if (Navigation* n = navigation()) n->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 point) {
  Navigation* n = navigation();
  return n && n->Warp(*this, point);
}

bool NavMeshAgent::Move(Vector3 offset) {
  Navigation* n = navigation();
  return n && n->Move(*this, offset);
}

float NavMeshAgent::remainingDistance() const {
  // 0 here means "nowhere to go", not "arrived". A destination without a Navigation gives infinity
  // instead, so a test such as remainingDistance() <= stoppingDistance does not take it for an
  // arrival.
  if (!rt_->hasDestination) return 0;
  const Navigation* n = navigation();
  return n ? n->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::hasPath() const {
  const Navigation* n = navigation();
  return n && n->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
  const Navigation* n = navigation();
  return n && n->PathPending(*this);
}

// Slot 0 is a valid slot, hence >= 0.
bool NavMeshAgent::isOnNavMesh() const { return navigation() && rt_->crowdIndex >= 0; }

NavMeshAgent::Neighbours NavMeshAgent::neighbours() const {
  const Navigation* n = navigation();
  return n ? n->NeighboursOf(*this) : Neighbours{};
}

HUNT_REFLECT(NavMeshAgent) {
  // Properties get only a getter, so a new destination goes through the SetDestination operation,
  // which also plans the path.
  r.Field("speed", &NavMeshAgent::speed, NavMeshAgent::kSpeedRange)
      .Field("acceleration", &NavMeshAgent::acceleration, NavMeshAgent::kAccelerationRange)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed, NavMeshAgent::kAngularSpeedRange)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, NavMeshAgent::kStoppingDistanceRange)
      .Field("radius", &NavMeshAgent::radius, NavMeshAgent::kRadiusRange)
      .Field("height", &NavMeshAgent::height, NavMeshAgent::kHeightRange)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property("enabled", [](NavMeshAgent& a) { return a.enabled(); })
      .Property("destination", [](NavMeshAgent& a) { return a.destination(); })
      .Property("remainingDistance", [](NavMeshAgent& a) { return a.remainingDistance(); })
      .Property("desiredVelocity", [](NavMeshAgent& a) { return a.desiredVelocity(); })
      .Property("velocity", [](NavMeshAgent& a) { return a.velocity(); })
      .Property("hasPath", [](NavMeshAgent& a) { return a.hasPath(); })
      .Property("pathPending", [](NavMeshAgent& a) { return a.pathPending(); })
      .Property("isOnNavMesh", [](NavMeshAgent& a) { return a.isOnNavMesh(); })
      .Op("SetDestination", &NavMeshAgent::SetDestination)
      .Op("ResetPath", &NavMeshAgent::ResetPath)
      .Op("Warp", &NavMeshAgent::Warp);
}

}  // namespace hunt
