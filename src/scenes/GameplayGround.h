#pragma once
// The ground of a level copy: when the copy wakes, raises the level's ground (the heights of its terrain
// record, into the TerrainCollider on the same object) and lays the navmesh over that heightfield, so
// animals walk the very ground the bullets strike. The level templates are kept inactive and never wake:
// a scene holding forty levels computes the ground and the navmesh of the one being played only.
#include "hunt/LevelCatalogue.h"
#include "platform/core/Component.h"

namespace hunt {

class GameplayGround : public Component {
  HUNT_COMPONENT(GameplayGround)

 public:
  void Awake() override;  // RaiseGround, then LayNavMesh
  // Gives the sibling TerrainCollider the heights of `terrain` when it has no heightfield yet
  // [false, with one error, when there is no TerrainCollider].
  bool RaiseGround();
  // Builds the level's navmesh from the sibling TerrainCollider's heightfield and hands it to the
  // navigation, as the copy does when it wakes [false, with one error, when there is no heightfield or
  // the build fails].
  bool LayNavMesh();

  TerrainRecord terrain;  // the level's ground, as the content describes it
  bool built = false;     // the navmesh was built from this ground
};

}  // namespace hunt
