#pragma once
// The world pass: the sky, then every mesh instance of the frame, lit flat (one sun, a sky/ground
// hemisphere ambient, distance fog into the horizon colour) and instanced by mesh: one draw call for all
// the instances of one mesh, each with its own place, rotation and scale. Meshes are uploaded the first
// time they are drawn and kept, keyed by their address (the model builder keeps its meshes alive).
// Needs a current GL ES 3.0 context for its whole life.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/media/RenderTarget.h"
#include "platform/render/MeshData.h"

namespace hunt {

class GlProgram;
class GlTarget;
struct ViewVolume;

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

// What is laid over the world's picture pixel by pixel as it is drawn: the shot's glows and trail, night
// vision, the scope's lens. These are the full-screen passes of GlEffects ("Glow", "Streak",
// "NightVision", "Scope", with the same parameters and the same result), folded into the world's own
// shaders so that none of them costs a pass over the whole screen. Applied in that order; glows and
// streaks only add light, so their own order does not matter.
struct WorldFinish {
  static constexpr int kMaxGlows = 4, kMaxStreaks = 2;
  struct Glow {
    float x = 0, y = 0, radius = 24;  // [px from the top left]
    Color color;                      // its alpha the strength
  };
  struct Streak {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 3;  // [px from the top left]
    Color color;
  };
  std::array<Glow, kMaxGlows> glows{};
  int glowCount = 0;
  std::array<Streak, kMaxStreaks> streaks{};
  int streakCount = 0;
  bool nightVision = false;
  float gain = 3, time = 0;  // night vision's brightness and the clock its grain moves with [s]
  bool scope = false;
  // The lens: its centre [px from the top left; negative: the middle of the picture] and radius [a share
  // of the picture's height]. Only the lens is drawn: the picture beyond the square about it is left as
  // the clear made it (black), for the HUD's surround covers it.
  float scopeX = -1, scopeY = -1, scopeRadius = 0.425f;
  // The clock night vision's grain reads when its pass gives no "time" [s].
  float clock = 0;

  // Takes in the next pass of the frame [false, nothing changed, when it cannot be folded: another
  // shader, more glows or streaks than there is room for, or a pass out of the order above].
  bool Add(const BlitPass& pass);
  bool empty() const { return glowCount == 0 && streakCount == 0 && !nightVision && !scope; }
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

  // Clears `target` and draws the sky and the instances into it as `camera` sees them, `finish` laid over
  // them [instances with no mesh or an empty one are skipped].
  RenderStats Draw(const GlTarget& target, const ViewCamera& camera, const WorldLighting& lighting,
                   std::span<const MeshInstance> instances, const WorldFinish& finish = {});
  // Drops every uploaded mesh (their owner is going away).
  void ForgetMeshes();
  // Back faces are left out (the default): every mesh is closed and wound counter-clockwise seen from
  // outside. Off only to check that nothing seen goes missing with it.
  void SetBackFaceCulling(bool on) { cullBackFaces_ = on; }
  std::size_t uploadedMeshes() const { return meshes_.size(); }

 private:
  // A patch of a large mesh (MeshPatch) and the sphere that holds it.
  struct Patch {
    std::vector<MeshPatch::Level> levels;
    Vector3 center;
    float radius = 0;
  };
  struct GpuMesh {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    std::size_t vertexCount = 0, indexCount = 0;  // of the mesh as given
    Vector3 center;    // of a sphere that holds the mesh, in its own space
    float radius = 0;  // [m]
    // A mesh in patches (the ground) draws a level of each patch in view: their indices are gathered
    // from `patchIndices` into its index buffer each frame the choice changes [empty: drawn whole].
    std::vector<Patch> patches;
    std::vector<std::uint32_t> patchIndices;
    std::vector<std::uint8_t> chosen;  // the level drawn of each patch [kNotDrawn: out of view]
    std::size_t gathered = 0;          // indices in the buffer now
    bool drawable = true;  // false: an index points past the vertices
  };
  WorldPass() = default;
  GpuMesh& Upload(const MeshData& mesh);
  // Puts the levels of `gpu`'s patches to draw for `instance` into its index buffer: of each patch in view
  // the coarsest that strays from the finest by less than a pixel [the indices to draw].
  std::size_t GatherPatches(GpuMesh& gpu, const MeshInstance& instance, const ViewVolume& view);
  // Sets the finish's uniforms on the program in use, for a picture of width x height.
  static void SetFinish(GlProgram& program, const WorldFinish& finish, int width, int height);
  static void Release(GpuMesh& mesh);

  // The mesh and sky programs by the finish effects compiled in (made when first needed).
  using Variants = std::array<std::unique_ptr<GlProgram>, 8>;
  GlProgram& Program(Variants& programs, int variant, const char* vertex, const char* fragment);
  Variants meshPrograms_, skyPrograms_;
  unsigned skyArray_ = 0;
  unsigned instanceBuffer_ = 0;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  // The frame's instances grouped by mesh, and their packed data (kept to spare allocations).
  struct Ordered {
    const MeshData* mesh;
    bool mirrored;  // an odd number of its scale's axes negative: its triangles are wound the other way
    const MeshInstance* instance;
    float ahead = 0;  // how far ahead of the camera its middle is [m]
    float nearest = 0;  // of its mesh's instances, the nearest one's `ahead` (the draw order)
  };
  std::vector<Ordered> order_;
  std::vector<std::uint8_t> choice_;      // this frame's levels of a mesh's patches
  std::vector<std::uint32_t> gather_;     // their indices, kept to spare allocations
  bool cullBackFaces_ = true;
  std::vector<float> packed_;
};

}  // namespace hunt
