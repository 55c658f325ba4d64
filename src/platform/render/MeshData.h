#pragma once
// Meshes and models as the CPU holds them: what the model builder makes (animals, trees, rocks, guns, the
// terrain) and what the renderer uploads. Flat-shaded: every triangle has its own three vertices, so a
// vertex's normal is its face's normal. No GL here; this header is shared by headless code and tests.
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

// Triangles: three indices each, counter-clockwise seen from the front.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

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
