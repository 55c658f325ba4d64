#pragma once
// Meshes and models as the CPU holds them: what the model builder makes (animals, trees, rocks, guns, the
// terrain) and what the renderer uploads. Flat-shaded: a triangle is lit and coloured by its last vertex's
// normal and colour (as GL's flat shading takes them), so triangles may share vertices; the model builder
// gives every triangle its own three, all alike. No GL here; this header is shared by headless code and
// tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

struct MeshVertex {
  Vector3 position;  // [m] in the mesh's own space
  Vector3 normal;    // unit length
  Color color;       // linear 0..1, the material's base colour
};

// A piece of a large mesh (the ground) that may be drawn coarser where it is far away: each level is a
// run of the mesh's triangles over the same ground within the same outline, the finest first.
struct MeshPatch {
  struct Level {
    std::uint32_t firstIndex = 0, indexCount = 0;  // a run of the mesh's indices, whole triangles
    float error = 0;  // [m] the farthest its surface strays from the finest level's
  };
  std::vector<Level> levels;
};

// Triangles: three indices each, counter-clockwise seen from the front.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // [empty: the mesh is one piece] Otherwise every triangle is in one level of one patch, and a renderer
  // draws one level of each patch in view.
  std::vector<MeshPatch> patches;

  std::size_t triangles() const { return indices.size() / 3; }
};

// One rigid piece of a model (a leg, the head, an antler), hung from its parent at `pivot`.
struct ModelPart {
  std::string name;    // unique in its model ("Head", "LegFrontLeft"...)
  int parent = -1;     // index of the parent part, earlier in the list [-1: the model's root]
  Vector3 pivot;       // [m] where the part hangs, in its parent's space (the model's for the root)
  MeshData mesh;       // in the part's own space, its origin at the pivot
};

// A model: parts in a hierarchy, posed part by part each frame.
struct Model {
  std::string name;
  std::vector<ModelPart> parts;
};

// A part's pose for one frame, relative to its rest place at the pivot.
struct PartPose {
  Vector3 offset;       // [m] added to the pivot, in the parent's space
  Quaternion rotation;  // about the pivot
};

}  // namespace hunt
