#pragma once
// What the world pass draws, read from the active scene each frame: the terrain of every heightfield, the
// woods around it, the animals posed from their motion and their Animator, the dead laid on their ragdoll
// bodies, the birds, the first-person model of the gun that is out, the bullet the bullet camera follows,
// and in the main menu the gun selection's turning rifle. Nothing here changes game state:
// the models are read from Transforms, Animators, Ragdolls and guns, and the little that is remembered
// from frame to frame (how far each animal walked, when a gun last fired) is kept in this object.
//
// Meshes are built once per kind (species, gun, terrain revision) and kept while the WorldModels lives, so
// a DrawItem's mesh pointer is a stable key for GPU buffers; the mesh of a ground that changed or went is
// emptied, never freed, so its pointer never comes back for another mesh. Colours are linear (the palette's sRGB values
// converted once).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt {

class Scene;

// One thing the world pass draws this frame. `mesh` stays valid while the WorldModels lives (meshes are
// built once and cached; the renderer keys its GPU buffers by the pointer).
struct DrawItem {
  const MeshData* mesh = nullptr;
  Vector3 position;     // [world m] where the mesh's origin goes
  Quaternion rotation;  // [world]
  Vector3 scale{1, 1, 1};
};

// The light of the level being played. Colours linear; `sunDirection` points from the ground towards the
// sun (by night: the moon) [unit]; fog grows from `fogStart` to full at `fogEnd` [m from the camera] in
// the colour of the horizon.
struct WorldLook {
  Color skyTop, skyHorizon, sunColor, ambient;
  Vector3 sunDirection;
  float fogStart = 0, fogEnd = 0;
  bool night = false;
};

class WorldModels {
 public:
  WorldModels();
  ~WorldModels();
  WorldModels(const WorldModels&) = delete;
  WorldModels& operator=(const WorldModels&) = delete;

  // Everything the active scene shows, in world space: terrain, obstacles, animals posed from their
  // Animator (dead ones laid on their ragdoll bodies), birds, the first-person gun. `out` is cleared first.
  void Collect(const Scene& scene, std::vector<DrawItem>& out);
  // The level's sky, sun and fog (day or night).
  WorldLook Look(const Scene& scene) const;

  // The model that animals of `species` are drawn with, built now if it was not yet [antlers: a male's, for
  // the species that carry them; distant: the lighter one for an animal small on the screen, far from the
  // main camera and not magnified by its zoom]. Its part meshes are the ones Collect hands out.
  const Model& AnimalModel(const std::string& species, bool antlers, bool distant = false);

  // Where the first-person rifle's muzzle was drawn by the last Collect [world m; empty when no rifle was
  // drawn: none out, the scope raised, its camera off] (the muzzle flash sits on it).
  std::optional<Vector3> RifleMuzzle() const;

  // Meshes built so far (for the renderer's statistics) [>= 0].
  std::size_t cachedMeshes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hunt
