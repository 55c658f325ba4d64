/*
 * Prepares the ground a level is played on: the terrain record fills the TerrainCollider on the
 * same object, and the navmesh is then built from what that collider holds, not from the record.
 * The second step runs only after the first has returned true.
 */
#include "scenes/GameplayGround.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/TerrainCollider.h"

namespace hunt {

void GameplayGround::Awake() {
  if (RaiseGround()) LayNavMesh();
}

bool GameplayGround::RaiseGround() {
  TerrainCollider* collider = gameObject().GetComponent<TerrainCollider>();
  if (!collider) {
    Log::Error("GameplayGround: {} has no TerrainCollider to raise the ground in", gameObject().name());
    return false;
  }
  // A heightfield the collider already has is kept, and the call still succeeds.
  if (!collider->isHeightfield()) {
    const int points = terrain.GridPoints();
    collider->SetHeightfield(points, points, terrain.cellSize, terrain.Heights());
  }
  return true;
}

bool GameplayGround::LayNavMesh() {
  const TerrainCollider* collider = gameObject().GetComponent<TerrainCollider>();
  if (!collider || !collider->isHeightfield()) {
    Log::Error("GameplayGround: {} has no terrain heightfield; the animals get no navmesh", gameObject().name());
    return false;
  }
  NavMeshGeometry geometry;
  if (!geometry.AddHeightfield(transform().position(), collider->rows(), collider->cols(), collider->cellSize(),
                               collider->heights())) {
    Log::Error("GameplayGround: the heightfield of {} does not make navmesh geometry", gameObject().name());
    return false;
  }
  // Success is judged by the navmesh the navigation holds afterwards; an empty one sets built to
  // false, while the early returns above leave it unchanged.
  Navigation::Current().Build(geometry);
  built = !Navigation::Current().navMesh().empty();
  return built;
}

HUNT_REFLECT(GameplayGround) { r.Field("built", &GameplayGround::built); }

}  // namespace hunt
