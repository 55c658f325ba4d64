#pragma once
// Flat-shaded primitives appended to a MeshData: boxes, ellipsoids, capsules, cones and cylinders, each in
// one colour and placed by a position, rotation and scale. The models of the world (animals, trees, rocks,
// guns) are put together from them in code.
//
// Every triangle gets its own three vertices, all carrying the triangle's normal, which points out of the
// solid. Winding: counter-clockwise as seen from the front on a screen with x right and y up. In the game's
// left-handed space that means Cross(b - a, c - a) points into the solid, against the normal; a renderer
// that keeps x right and y up on screen culls back faces with front = counter-clockwise. A placement whose
// scale mirrors (an odd number of negative axes) is wound the other way round, so it keeps that rule.
//
// The unit shapes fill the cube from -0.5 to +0.5 on every axis, so a placement's scale is the shape's
// size [m]; round shapes run along y (their poles or caps at -y and +y). Degenerate triangles (zero area,
// from a zero scale or a pole) are left out.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace hunt {

// Where a shape goes in the mesh's space: scaled first, then rotated, then moved.
struct MeshPlacement {
  Vector3 position;  // [m]
  Quaternion rotation;
  Vector3 scale = Vector3::one();  // [m] the shape's size (a unit shape is 1 m across)

  Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(local, scale); }
};

class MeshBuilder {
 public:
  // Appends to `out`, which the builder borrows (it must outlive the builder).
  explicit MeshBuilder(MeshData& out) : out_(&out) {}

  // One flat triangle wound counter-clockwise as seen from its front; its normal faces that viewer
  // [skipped when its area is (nearly) zero].
  MeshBuilder& Triangle(Vector3 a, Vector3 b, Vector3 c, Color color);
  // Two triangles a-b-c and a-c-d (a convex quad, counter-clockwise from its front).
  MeshBuilder& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);

  // A box, size = at.scale [12 triangles].
  MeshBuilder& Box(Color color, const MeshPlacement& at = {});
  // An ellipsoid of latitude and longitude bands, extents = at.scale [slices: Limit >= 3, stacks: Limit >= 2;
  // smaller values are raised to these; 2 x slices x (stacks - 1) triangles].
  MeshBuilder& Ellipsoid(Color color, const MeshPlacement& at = {}, int slices = 8, int stacks = 5);
  // A capsule along y of `radius` and overall `height` caps included [m; height below 2 x radius becomes
  // 2 x radius], centred on its placement (whose scale then stretches it further) [slices: Limit >= 3,
  // capStacks: Limit >= 1].
  MeshBuilder& Capsule(Color color, float radius, float height, const MeshPlacement& at = {}, int slices = 8,
                       int capStacks = 2);
  // A cone along y, its base at y = -0.5 and its point at y = +0.5 [slices: Limit >= 3].
  MeshBuilder& Cone(Color color, const MeshPlacement& at = {}, int slices = 8);
  // A closed cylinder along y [slices: Limit >= 3].
  MeshBuilder& Cylinder(Color color, const MeshPlacement& at = {}, int slices = 8);
  // All of `mesh`, placed by `at` (a model part baked into a single mesh) [triangles whose indices leave
  // its vertices are skipped].
  MeshBuilder& Append(const MeshData& mesh, const MeshPlacement& at = {});

  MeshData& mesh() const { return *out_; }

  // Level of detail of the round shapes that follow: their slices and stacks are scaled by `detail`
  // [Limit: 0 < detail <= 1; other values give 1], never below each shape's own minimum.
  MeshBuilder& SetDetail(float detail);

 private:
  // `count` bands at the builder's detail, at least `least`.
  int Bands(int count, int least) const;
  // A triangle given in the shape's unit space, wound counter-clockwise from outside, placed by `at`.
  void Placed(const MeshPlacement& at, Vector3 a, Vector3 b, Vector3 c, Color color);
  // A surface of revolution about y: `rings` circles of `slices` points (radius radii[i] at height ys[i],
  // bottom to top) joined in bands, and closed by flat caps where an end ring has a radius.
  void Revolve(const MeshPlacement& at, const float* ys, const float* radii, int rings, int slices, Color color);

  MeshData* out_;
  float detail_ = 1;
};

// The same triangles with their corners shared wherever that keeps what is drawn: a flat-shaded triangle
// takes its normal and colour from its last vertex (as GL's flat varyings do), so triangles meeting at a
// point share one vertex there, and each triangle ends at a vertex carrying its own normal and colour,
// shared only with neighbours of the same normal and colour. Winding and triangle order are kept; only
// which corner comes last may turn. A renderer shades far fewer vertices for the same picture [triangles
// whose indices leave the vertices are skipped].
MeshData ShareVertices(const MeshData& mesh);

}  // namespace hunt
