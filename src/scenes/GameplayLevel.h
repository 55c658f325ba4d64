#pragma once
// One level of the "Gameplay" scene as objects: the ground, the markers, the escapes, the animals, the
// spawners and the birds, laid out under the level's root ("Level<n>"):
//
//   Terrain             TerrainCollider + GameplayGround (a copy raises the ground and lays the navmesh)
//   PlayerPos, StartingCam, LeftPos, RightPos, WayPoint (children), RunAway<n>, RunAwayNonAttack
//   <species><n>        animals: body capsule (layer 3, "Enemy"), Lungs/Head/Heart spheres (layer 9),
//                       DamageManager, NavMeshAgent, CharacterLocomotion, Steering, AI controller
//   GroupDeadBodies     the deer group's dead bodies, with DeerOtherLevelHelp
//   Spawner<n>          SpawnAnimal with its own inactive animal template; Bird<n> with its points
//
// The scene lays out the level being played in full and keeps every other level as an empty root with a
// GameplayLevel on it: a copy of such a root (GameManger copies the level it plays) lays the level out
// in itself when it wakes, exactly as the full template would have been copied, so a level that the
// store switched to after the scene was built plays as it would have.
#include <memory>
#include <vector>

#include "hunt/LevelCatalogue.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace hunt {

class GameplayLevel : public Component {
  HUNT_COMPONENT(GameplayLevel)

 public:
  // The dead body `species` leaves: an inactive ragdoll template under `holder`.
  static GameObject& MakeDeadBody(const SpeciesRecord& species, GameObject& holder);
  // Lays level `level` of `content` out under `root`, which must be inactive (nothing wakes while the
  // level is built) [deadBodies: one per species of the content, in its order; a species the catalogue
  // does not know is skipped].
  static void LayOut(GameObject& root, const LevelCatalogue& content, const LevelRecord& level,
                     const std::vector<Ref<GameObject>>& deadBodies);

  // When its object wakes with nothing laid out yet: lays the level out in it, wakes it all in the
  // order a copy of the full template wakes, and removes itself.
  void Awake() override;

  std::shared_ptr<const LevelCatalogue> content;  // the scene's content
  int level = 0;                                  // index into content->levels()
  std::vector<Ref<GameObject>> deadBodies;        // the scene's dead bodies, one per species
  bool laidOut = false;                           // the level is laid out in this object
};

}  // namespace hunt
