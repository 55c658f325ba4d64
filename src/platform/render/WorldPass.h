#pragma once
// The world pass: the sky, then every mesh instance of the frame, lit flat (one sun, a sky/ground
// hemisphere ambient, distance fog into the horizon colour) and instanced by mesh: one draw call for all
// the instances of one mesh, each with its own place, rotation and scale. Meshes are uploaded the first
// time they are drawn and kept, keyed by their address (the model builder keeps its meshes alive).
// Needs a current GL ES 3.0 context for its whole life.
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt {

class GlProgram;
class GlTarget;

// One mesh drawn once, in world space.
struct MeshInstance {
  const MeshData* mesh = nullptr;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

// How the world is lit and what colour its sky is. Colours are linear, as the meshes' are; the pass writes
// its picture sRGB-encoded.
struct WorldLighting {
  Color skyTop{0.159f, 0.392f, 0.716f};
  Color skyHorizon{0.716f, 0.823f, 0.913f};  // also the fog's colour
  Color sunColor{1, 0.91f, 0.75f};
  Color ambient{0.2f, 0.24f, 0.28f};         // from the sky; the ground gives back less of it
  Vector3 sunDirection{0.3f, -0.8f, 0.5f};   // the way the light travels
  float fogStart = 120, fogEnd = 600;        // [m from the camera]
};

// The eye the world is seen through (a Camera's transform and projection).
struct ViewCamera {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical [degrees, 1..179]
  float nearClip = 0.3f;   // [m, > 0]
  float farClip = 1000;    // [m, > nearClip]
};

// What a frame cost the GPU.
struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int instances = 0;   // drawn, after those outside the view were left out
  int culled = 0;      // left out: outside the view
};

// A column-major 4x4 matrix: the camera's view and projection.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Matrix4 operator*(const Matrix4& o) const;
  // The point's clip coordinates (x, y, z, w).
  void Transform(Vector3 p, float out[4]) const;
};
// World to view: x right, y up, z forward from the camera (left-handed, as the world is).
Matrix4 ViewMatrix(const ViewCamera& camera);
// View to clip for a picture `aspect` = width / height wide.
Matrix4 ProjectionMatrix(const ViewCamera& camera, float aspect);
// Where a world point lands in a picture of width x height [px from the top left; false when it is behind
// the camera].
bool ProjectToScreen(const ViewCamera& camera, int width, int height, Vector3 world, Vector2& out);

class WorldPass {
 public:
  // Builds the shaders [null, with the compiler's log in `error`, when one fails].
  static std::unique_ptr<WorldPass> Create(std::string& error);
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Clears `target` and draws the sky and the instances into it as `camera` sees them [instances with no
  // mesh or an empty one are skipped].
  RenderStats Draw(const GlTarget& target, const ViewCamera& camera, const WorldLighting& lighting,
                   std::span<const MeshInstance> instances);
  // Drops every uploaded mesh (their owner is going away).
  void ForgetMeshes();
  std::size_t uploadedMeshes() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    std::size_t vertexCount = 0, indexCount = 0;
    float radius = 0;  // of a sphere about the mesh's origin that holds it [m]
  };
  WorldPass() = default;
  GpuMesh& Upload(const MeshData& mesh);
  static void Release(GpuMesh& mesh);

  std::unique_ptr<GlProgram> meshProgram_;
  std::unique_ptr<GlProgram> skyProgram_;
  unsigned skyArray_ = 0;
  unsigned instanceBuffer_ = 0;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  // The frame's instances grouped by mesh, and their packed data (kept to spare allocations).
  std::vector<std::pair<const MeshData*, const MeshInstance*>> order_;
  std::vector<float> packed_;
};

}  // namespace hunt
