#pragma once
// The ground of a level copy: when the copy wakes, lays the level's navmesh over the heightfield of the
// TerrainCollider on the same object, so animals walk the very ground the bullets strike. The level
// templates are kept inactive and never wake, so only the copy GameManger makes builds a navmesh.
#include "platform/core/Component.h"

namespace hunt {

class GameplayGround : public Component {
  HUNT_COMPONENT(GameplayGround)

 public:
  void Awake() override;  // LayNavMesh
  // Builds the level's navmesh from the sibling TerrainCollider's heightfield and hands it to the
  // navigation, as the copy does when it wakes [false, with one error, when there is no heightfield or
  // the build fails].
  bool LayNavMesh();

  bool built = false;  // the navmesh was built from this ground
};

}  // namespace hunt
