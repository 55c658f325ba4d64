#include "platform/navigation/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/Facing.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshDetour.h"

namespace hunt {

struct Navigation::Crowd {
  struct Deleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };
  std::unique_ptr<dtCrowd, Deleter> crowd;
  int capacity = 0;
  // By crowd slot: the agent in it (null when free), and whether it rests (see Rest below).
  std::vector<NavMeshAgent*> agents;
  std::vector<char> resting;
};

namespace {

constexpr int kInitialCapacity = 64;
// The crowd's search box for placing agents and their targets on the mesh is sized for agents up to
// this radius (4 m across, 3 m up and down); larger agents still work.
constexpr float kMaxAgentRadius = 2.0f;
// The crowd makes the cells of its neighbour grid three times the agent radius it is given. A walker's
// neighbour search reads every agent in the cells its range (a dozen radii) touches; with 6 m cells, in
// a dense herd, that is several times the agents within the range itself. 3 m cells hold an agent of
// up to 1.5 m radius in at most four cells, as the crowd's grid is sized for.
constexpr float kNeighbourGridCell = 3.0f;
// An agent's radius stops at NavMeshAgent::kRadiusRange.max, so the grid's cells always hold it in four.
static_assert(2 * NavMeshAgent::kRadiusRange.max <= kNeighbourGridCell);
// A crowd corridor holds fewer than 256 polygons; longer paths are continued by the crowd's re-planning.
constexpr int kMaxPathPolys = 255;
constexpr int kMaxStraightPath = 256;
static_assert(NavMeshAgent::kMaxNeighbours == DT_CROWDAGENT_MAX_NEIGHBOURS);
// Closer than this to the end of its path, an agent has arrived [m].
constexpr float kArriveTolerance = 0.01f;

void ToDetour(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Following(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_VALID || ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void Halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  ag.desiredSpeed = 0;
}

}  // namespace

// The engine owns its navigation through this subsystem and steps the crowd after the tweens. Agents keep
// a weak handle on the navigation, so it is shared; the engine's is the only owning one. Subsystems outlive
// the scenes: every agent has left by the time the navigation goes.
class NavigationSubsystem final : public Subsystem {
 public:
  NavigationSubsystem() : navigation_(new Navigation()) {}
  Navigation& navigation() { return *navigation_; }
  void AfterTweens(float seconds) override { navigation_->Step(seconds); }

 private:
  std::shared_ptr<Navigation> navigation_;
};

Navigation& Navigation::Current() { return Engine::Current().Use<NavigationSubsystem>().navigation(); }

Navigation::Navigation() : mesh_(std::make_shared<NavMesh>()) {}

Navigation::~Navigation() {
  for (NavMeshAgent* a : agents_) *a->rt_ = NavMeshAgent::Runtime{};
  crowd_.reset();  // before the mesh it walks on
}

const NavMesh& Navigation::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  std::shared_ptr<NavMesh> mesh = NavMeshBuilder::Build(geometry, settings);
  if (!mesh->empty()) Log::Info("Navmesh built: {} polygons", mesh->polygonCount());
  SetNavMesh(std::move(mesh));
  return *mesh_;
}

void Navigation::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
  for (NavMeshAgent* a : agents_) {
    a->rt_->crowdIndex = -1;
    a->rt_->offMeshWarning.Rearm();
  }
  placed_ = 0;
  crowd_.reset();  // before the mesh it walks on
  mesh_ = mesh ? std::move(mesh) : std::make_shared<NavMesh>();
  if (mesh_->empty()) {
    for (NavMeshAgent* a : agents_) a->rt_->desiredVelocity = a->rt_->velocity = Vector3{};
    return;
  }
  int capacity = kInitialCapacity;
  while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
  RecreateCrowd(capacity);
  for (NavMeshAgent* a : agents_) TryPlace(*a);
}

namespace {

// Velocity samples the crowd's obstacle avoidance may spend on one agent in a frame, counted once for
// each neighbour it steers around: each sample is tested against every neighbour, so in a dense herd
// a fixed sampling pattern would make every animal dearer with each one that joins.
constexpr int kAvoidanceBudget = 150;

// The crowd's sampling patterns, finest first: rings of directions around the desired velocity,
// refined `depth` times [samples = (divs * rings + 1) * depth].
struct SamplingPattern {
  unsigned char divs, rings, depth;
  int samples() const { return (divs * rings + 1) * depth; }
};
constexpr SamplingPattern kSamplingPatterns[] = {{7, 2, 5}, {7, 2, 3}, {5, 2, 3}, {5, 2, 2}};
constexpr int kSamplingPatternCount = static_cast<int>(std::size(kSamplingPatterns));
static_assert(kSamplingPatternCount <= DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS);

// The finest pattern that keeps an agent with `neighbours` neighbours within the budget (the coarsest
// when none does).
int SamplingPatternFor(int neighbours) {
  for (int i = 0; i < kSamplingPatternCount; ++i)
    if (kSamplingPatterns[i].samples() * std::max(neighbours, 1) <= kAvoidanceBudget) return i;
  return kSamplingPatternCount - 1;
}

}  // namespace

void Navigation::RecreateCrowd(int capacity) {
  std::vector<NavMeshAgent*> wasPlaced;
  for (NavMeshAgent* a : agents_) {
    if (a->rt_->crowdIndex >= 0) wasPlaced.push_back(a);
    a->rt_->crowdIndex = -1;
  }
  placed_ = 0;
  crowd_.reset();
  auto fresh = std::make_unique<Crowd>();
  fresh->crowd.reset(dtAllocCrowd());
  if (!fresh->crowd || !fresh->crowd->init(capacity, kNeighbourGridCell / 3, mesh_->impl_->mesh.get())) {
    Log::Error("Navigation: could not make a crowd of {} agents; animals will not move", capacity);
    return;
  }
  // The rest of what the crowd takes from that radius, its search box, for the largest agents.
  float* searchBox = const_cast<float*>(fresh->crowd->getQueryHalfExtents());
  searchBox[0] = searchBox[2] = kMaxAgentRadius * 2;
  searchBox[1] = kMaxAgentRadius * 1.5f;
  fresh->capacity = capacity;
  fresh->agents.assign(static_cast<std::size_t>(capacity), nullptr);
  fresh->resting.assign(static_cast<std::size_t>(capacity), 0);
  fresh->crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  for (int i = 0; i < kSamplingPatternCount; ++i) {
    dtObstacleAvoidanceParams params = *fresh->crowd->getObstacleAvoidanceParams(0);
    params.adaptiveDivs = kSamplingPatterns[i].divs;
    params.adaptiveRings = kSamplingPatterns[i].rings;
    params.adaptiveDepth = kSamplingPatterns[i].depth;
    fresh->crowd->setObstacleAvoidanceParams(i, &params);
  }
  crowd_ = std::move(fresh);
  for (NavMeshAgent* a : wasPlaced) TryPlace(*a);
}

// ---- Agents joining and leaving ----

void Navigation::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  *agent.rt_ = NavMeshAgent::Runtime{};
  agent.rt_->navigation = weak_from_this();
  // Placed on the mesh at its first use or crowd step, once the scene has put its transform in place.
}

void Navigation::Unregister(NavMeshAgent& agent) {
  Unplace(agent);
  std::erase(agents_, &agent);
  *agent.rt_ = NavMeshAgent::Runtime{};
}

bool Navigation::TryPlace(NavMeshAgent& agent) {
  NavMeshAgent::Runtime& rt = *agent.rt_;
  if (rt.crowdIndex >= 0) return true;
  if (!crowd_) return false;
  const Vector3 pos = agent.transform().position();
  Vector3 nearest;
  if (!mesh_->impl_->Nearest(pos, NavMesh::kSearchExtents, nearest)) {
    rt.offMeshWarning.Warning(
        "NavMeshAgent on {} at ({:.2f}, {:.2f}, {:.2f}) is not on the navigation mesh; it stands still",
        agent.gameObject().Path(), pos.x, pos.y, pos.z);
    return false;
  }
  if (placed_ >= crowd_->capacity) {
    RecreateCrowd(crowd_->capacity * 2);
    if (!crowd_) return false;
  }
  dtCrowdAgentParams params{};
  float at[3];
  ToDetour(nearest, at);
  rt.crowdIndex = crowd_->crowd->addAgent(at, &params);  // the real settings follow at once
  if (rt.crowdIndex < 0) return false;
  crowd_->agents[static_cast<std::size_t>(rt.crowdIndex)] = &agent;
  crowd_->resting[static_cast<std::size_t>(rt.crowdIndex)] = 0;
  ++placed_;
  PushParams(agent);
  rt.offMeshWarning.Rearm();
  rt.lastPosition = agent.crowdMovesTransform() ? nearest : pos;
  rt.remainingDirty = true;
  if (rt.hasDestination) Plan(agent);
  return true;
}

void Navigation::Unplace(NavMeshAgent& agent) {
  NavMeshAgent::Runtime& rt = *agent.rt_;
  if (rt.crowdIndex < 0) return;
  if (crowd_) {
    crowd_->crowd->removeAgent(rt.crowdIndex);
    crowd_->agents[static_cast<std::size_t>(rt.crowdIndex)] = nullptr;
    crowd_->resting[static_cast<std::size_t>(rt.crowdIndex)] = 0;
  }
  rt.crowdIndex = -1;
  rt.planned = false;
  rt.arrived = false;
  --placed_;
}

void Navigation::PushParams(NavMeshAgent& agent) {
  const NavMeshAgent::Runtime& rt = *agent.rt_;
  dtCrowdAgentParams p{};
  // Detour takes any number, and a huge radius or speed stalls the whole crowd: what the game set beyond
  // the crowd's ranges is brought into them, and said once.
  p.radius = NavMeshAgent::kRadiusRange.Clamp(agent.radius);
  p.height = NavMeshAgent::kHeightRange.Clamp(agent.height);
  p.maxAcceleration = NavMeshAgent::kAccelerationRange.Clamp(agent.acceleration);
  const float speed = NavMeshAgent::kSpeedRange.Clamp(agent.speed);
  if (p.radius != agent.radius || p.height != agent.height || p.maxAcceleration != agent.acceleration || speed != agent.speed)
    agent.rt_->rangeWarning.Warning("NavMeshAgent on {}: radius {}, height {}, acceleration {} or speed {} is beyond what "
                                    "the crowd takes; using {}, {}, {}, {}",
                                    agent.gameObject().Path(), agent.radius, agent.height, agent.acceleration,
                                    agent.speed, p.radius, p.height, p.maxAcceleration, speed);
  // An agent that is stopped, or stands within stoppingDistance of its end, is held where it is.
  p.maxSpeed = agent.isStopped || rt.arrived ? 0.0f : speed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // A held agent wants no motion, so steering it around others could only find none: it skips that
  // and is still pushed out of anyone who walks into it.
  if (p.maxSpeed > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  dtCrowdAgent& ag = *crowd_->crowd->getEditableAgent(rt.crowdIndex);
  // By the neighbours it had at the last step (none yet for a newcomer).
  p.obstacleAvoidanceType = static_cast<unsigned char>(SamplingPatternFor(ag.nneis));
  p.queryFilterType = 0;
  crowd_->crowd->updateAgentParameters(rt.crowdIndex, &p);
  if (p.maxSpeed == 0) Halt(ag);
  // Held still, with its transform moved by someone else, the crowd's work on the agent itself
  // (neighbours, steering, being pushed) is all thrown away at the step's end: it rests, and stays
  // where it is in the neighbour grid, so those walking by still steer around it.
  Rest(agent, p.maxSpeed == 0 && !agent.crowdMovesTransform());
}

void Navigation::Rest(NavMeshAgent& agent, bool rest) {
  const auto slot = static_cast<std::size_t>(agent.rt_->crowdIndex);
  dtCrowdAgent& ag = *crowd_->crowd->getEditableAgent(agent.rt_->crowdIndex);
  char& resting = crowd_->resting[slot];
  if (rest && !resting && ag.state == DT_CROWDAGENT_STATE_WALKING) {
    // The crowd steps only walking agents and still lists every agent in its neighbour grid.
    ag.state = DT_CROWDAGENT_STATE_INVALID;
    ag.nneis = 0;
    resting = 1;
  } else if (!rest && resting) {
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    resting = 0;
  }
}

NavMeshAgent::Neighbours Navigation::NeighboursOf(const NavMeshAgent& agent) const {
  NavMeshAgent::Neighbours out;
  const int index = agent.rt_->crowdIndex;
  if (index < 0 || !crowd_) return out;
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(index);
  for (int j = 0; j < ag.nneis && out.count < NavMeshAgent::kMaxNeighbours; ++j) {
    const int other = ag.neis[j].idx;
    if (other < 0 || other >= crowd_->capacity) continue;
    NavMeshAgent* a = crowd_->agents[static_cast<std::size_t>(other)];
    if (a && a != &agent) out.agents[static_cast<std::size_t>(out.count++)] = a;
  }
  return out;
}

void Navigation::SyncToTransform(NavMeshAgent& agent) {
  NavMeshAgent::Runtime& rt = *agent.rt_;
  if (rt.crowdIndex < 0) return;
  dtCrowdAgent& ag = *crowd_->crowd->getEditableAgent(rt.crowdIndex);
  const Vector3 target = agent.transform().position();
  const Vector3 d = target - FromDetour(ag.npos);
  if (d.sqrMagnitude() < 1e-10f) return;
  if (Vector3{d.x, 0, d.z}.magnitude() > kJumpDistance || std::fabs(d.y) > NavMesh::kSearchExtents.y) {
    // Something else put the animal elsewhere: place it afresh there (re-planning its destination).
    Unplace(agent);
    if (TryPlace(agent)) rt.lastPosition = target;
    return;
  }
  float t[3];
  ToDetour(target, t);
  ag.corridor.movePosition(t, mesh_->impl_->query.get(), crowd_->crowd->getFilter(0));
  dtVcopy(ag.npos, ag.corridor.getPos());
}

// ---- Paths ----

bool Navigation::Plan(NavMeshAgent& agent) {
  NavMeshAgent::Runtime& rt = *agent.rt_;
  rt.planned = false;
  rt.arrived = false;
  rt.remainingDirty = true;
  if (rt.crowdIndex < 0) {
    TryPlace(agent);  // plans on success
    return rt.planned;
  }
  dtCrowd& crowd = *crowd_->crowd;
  dtCrowdAgent& ag = *crowd.getEditableAgent(rt.crowdIndex);
  dtNavMeshQuery& query = *mesh_->impl_->query;
  const dtQueryFilter* filter = crowd.getFilter(0);
  auto fail = [&] {
    crowd.resetMoveTarget(rt.crowdIndex);
    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    Halt(ag);
    return false;
  };

  Vector3 end;
  const dtPolyRef endRef = mesh_->impl_->Nearest(rt.destination, NavMesh::kSearchExtents, end);
  if (!endRef) {
    // Said once per point: the animals' steering asks for the same destination every frame.
    if (!(rt.offMeshDestination == rt.destination)) rt.offMeshDestinationWarning.Rearm();
    rt.offMeshDestinationWarning.Warning(
        "NavMeshAgent on {}: destination ({:.2f}, {:.2f}, {:.2f}) is not on the navigation mesh",
        agent.gameObject().Path(), rt.destination.x, rt.destination.y, rt.destination.z);
    rt.offMeshDestination = rt.destination;
    return fail();
  }
  if (!ag.corridor.getFirstPoly()) return fail();
  float endPos[3];
  ToDetour(end, endPos);
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(query.findPath(ag.corridor.getFirstPoly(), endRef, ag.npos, endPos, filter, path, &count,
                                    kMaxPathPolys)) ||
      count == 0)
    return fail();
  const bool partial = path[count - 1] != endRef;
  float corridorEnd[3];
  dtVcopy(corridorEnd, endPos);
  if (partial && dtStatusFailed(query.closestPointOnPoly(path[count - 1], endPos, corridorEnd, nullptr)))
    return fail();

  // What the crowd's own request handling would leave once the path is found, done here at once so
  // that the path is there as SetDestination returns.
  ag.corridor.setCorridor(corridorEnd, path, count);
  ag.boundary.reset();
  ag.partial = partial;
  ag.targetRef = endRef;
  dtVcopy(ag.targetPos, endPos);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  rt.planned = true;
  return true;
}

void Navigation::ResetPath(NavMeshAgent& agent) {
  NavMeshAgent::Runtime& rt = *agent.rt_;
  rt.hasDestination = false;
  rt.planned = false;
  rt.arrived = false;
  rt.remainingDirty = true;
  rt.desiredVelocity = Vector3{};
  if (rt.crowdIndex < 0) return;
  dtCrowdAgent& ag = *crowd_->crowd->getEditableAgent(rt.crowdIndex);
  crowd_->crowd->resetMoveTarget(rt.crowdIndex);
  ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
  Halt(ag);
}

bool Navigation::Warp(NavMeshAgent& agent, Vector3 point) {
  Vector3 nearest;
  if (!crowd_ || !mesh_->impl_->Nearest(point, NavMesh::kSearchExtents, nearest)) return false;
  Unplace(agent);
  NavMeshAgent::Runtime& rt = *agent.rt_;
  rt.hasDestination = false;
  rt.desiredVelocity = rt.velocity = Vector3{};
  agent.transform().SetPosition(nearest);
  if (!TryPlace(agent)) return false;
  rt.lastPosition = nearest;
  return true;
}

bool Navigation::Move(NavMeshAgent& agent, Vector3 offset) {
  if (!Finite(offset) || !TryPlace(agent)) return false;
  SyncToTransform(agent);
  NavMeshAgent::Runtime& rt = *agent.rt_;
  if (rt.crowdIndex < 0) return false;
  dtCrowdAgent& ag = *crowd_->crowd->getEditableAgent(rt.crowdIndex);
  float t[3] = {ag.npos[0] + offset.x, ag.npos[1] + offset.y, ag.npos[2] + offset.z};
  ag.corridor.movePosition(t, mesh_->impl_->query.get(), crowd_->crowd->getFilter(0));
  dtVcopy(ag.npos, ag.corridor.getPos());
  agent.transform().SetPosition(FromDetour(ag.npos));
  rt.remainingDirty = true;
  return true;
}

bool Navigation::HasPath(const NavMeshAgent& agent) const {
  const NavMeshAgent::Runtime& rt = *agent.rt_;
  if (rt.crowdIndex < 0 || !rt.hasDestination || !crowd_) return false;
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(rt.crowdIndex);
  return Following(ag) && ag.corridor.getPathCount() > 0;
}

bool Navigation::PathPending(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return false;
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(agent.rt_->crowdIndex);
  return ag.targetState != DT_CROWDAGENT_TARGET_VALID;
}

float Navigation::RemainingDistance(const NavMeshAgent& agent) const {
  const NavMeshAgent::Runtime& rt = *agent.rt_;
  if (!rt.hasDestination) return 0;
  if (!HasPath(agent)) return std::numeric_limits<float>::infinity();
  if (!rt.remainingDirty) return rt.remaining;
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(rt.crowdIndex);
  const dtPathCorridor& c = ag.corridor;
  float straight[kMaxStraightPath * 3];
  int n = 0;
  float sum = std::numeric_limits<float>::infinity();
  if (!dtStatusFailed(mesh_->impl_->query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(),
                                                            c.getPathCount(), straight, nullptr, nullptr, &n,
                                                            kMaxStraightPath)) &&
      n > 0) {
    sum = dtVdist(c.getPos(), straight);
    for (int i = 1; i < n; ++i) sum += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
    if (n == kMaxStraightPath) sum += dtVdist(&straight[(n - 1) * 3], c.getTarget());
    if (sum < kArriveTolerance) sum = 0;
  }
  rt.remaining = sum;
  rt.remainingDirty = false;
  return sum;
}

// ---- The crowd step ----

void Navigation::Step(float deltaTime) {
  if (!(deltaTime > 0) || !crowd_) return;
  for (NavMeshAgent* a : agents_) {
    if (!TryPlace(*a)) continue;
    SyncToTransform(*a);
    if (a->rt_->crowdIndex >= 0) PushParams(*a);
  }
  if (!crowd_) return;  // placing more agents may have had to remake it, and failed
  dtCrowd& crowd = *crowd_->crowd;
  crowd.update(deltaTime, nullptr);

  dtNavMeshQuery* query = mesh_->impl_->query.get();
  for (NavMeshAgent* a : agents_) {
    NavMeshAgent::Runtime& rt = *a->rt_;
    if (rt.crowdIndex < 0) {
      rt.desiredVelocity = rt.velocity = Vector3{};
      continue;
    }
    dtCrowdAgent& ag = *crowd.getEditableAgent(rt.crowdIndex);
    Vector3 now;
    if (a->crowdMovesTransform()) {
      now = FromDetour(ag.npos);
      a->transform().SetPosition(now);
      if (a->updateRotation)
        a->transform().SetRotation(
            navigation::TurnToward(a->transform().rotation(), FromDetour(ag.vel), a->angularSpeed * deltaTime));
    } else {
      // The transform is moved by someone else: keep the agent where the transform is.
      now = a->transform().position();
      float t[3];
      ToDetour(now, t);
      ag.corridor.movePosition(t, query, crowd.getFilter(0));
      dtVcopy(ag.npos, ag.corridor.getPos());
    }
    rt.velocity = (now - rt.lastPosition) / deltaTime;
    rt.lastPosition = now;
    rt.remainingDirty = true;
    const bool following = HasPath(*a);
    rt.arrived = following && RemainingDistance(*a) <= std::max(a->stoppingDistance, 0.0f);
    if (a->isStopped || !following || rt.arrived) {
      rt.desiredVelocity = Vector3{};
      if (rt.arrived) Halt(ag);
    } else {
      rt.desiredVelocity = FromDetour(ag.vel);
    }
  }
}

}  // namespace hunt
