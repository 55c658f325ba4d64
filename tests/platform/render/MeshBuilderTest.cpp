// The primitives of the mesh builder: closed, facing out, wound counter-clockwise as a viewer in front of
// each triangle sees it on screen, and as large as their placement says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace hunt {
namespace {

constexpr Color kRed{1, 0, 0};

struct Bounds {
  Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  Vector3 size() const { return max - min; }
};

Bounds BoundsOf(const MeshData& mesh) {
  Bounds b;
  for (const MeshVertex& v : mesh.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
  }
  return b;
}

// Signed area of a-b-c on the screen of a viewer in front of the triangle, looking along -normal with x
// right and y up [> 0: counter-clockwise].
float ScreenArea(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
  const Vector3 forward = -normal;
  const Vector3 hint = std::fabs(forward.y) < 0.9f ? Vector3::up() : Vector3::right();
  const Vector3 right = Vector3::Cross(hint, forward).normalized();  // left-handed: up x forward = right
  const Vector3 up = Vector3::Cross(forward, right);
  auto screen = [&](Vector3 p) { return Vector2{Vector3::Dot(p, right), Vector3::Dot(p, up)}; };
  const Vector2 ab = screen(b) - screen(a), ac = screen(c) - screen(a);
  return ab.x * ac.y - ab.y * ac.x;
}

struct ShapeCase {
  std::string name;
  std::function<void(MeshBuilder&, const MeshPlacement&)> add;
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, ClosedFacingOutAndCounterClockwiseFromOutside) {
  const Vector3 centre{2, -1, 3};
  // Plain, turned and stretched, and mirrored (an odd number of negative scale axes).
  const MeshPlacement placements[] = {
      {centre, Quaternion::identity(), {1, 1, 1}},
      {centre, Quaternion::Euler(30, 45, 10), {0.5f, 2, 1.5f}},
      {centre, Quaternion::Euler(0, 90, 0), {-1, 1, 2}},
  };
  for (const MeshPlacement& at : placements) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    GetParam().add(builder, at);
    ASSERT_GT(mesh.triangles(), 3u);
    ASSERT_EQ(mesh.vertices.size(), mesh.indices.size()) << "flat shading: every triangle has its own vertices";
    Vector3 vectorArea;  // sums to zero over a closed surface
    float area = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      ASSERT_NEAR(a.normal.magnitude(), 1, 1e-4f);
      ASSERT_EQ(a.normal, b.normal);
      ASSERT_EQ(a.normal, c.normal);
      EXPECT_EQ(a.color, kRed);
      const Vector3 middle = (a.position + b.position + c.position) / 3;
      EXPECT_GT(Vector3::Dot(a.normal, middle - centre), 0) << GetParam().name << ": a normal points inward";
      EXPECT_GT(ScreenArea(a.position, b.position, c.position, a.normal), 0)
          << GetParam().name << ": a triangle is clockwise seen from outside";
      const float triangleArea = Vector3::Cross(b.position - a.position, c.position - a.position).magnitude() / 2;
      vectorArea += a.normal * triangleArea;
      area += triangleArea;
    }
    EXPECT_LT(vectorArea.magnitude(), 1e-3f * area) << GetParam().name << " is not closed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshBuilderShapes,
    ::testing::Values(
        ShapeCase{"Box", [](MeshBuilder& b, const MeshPlacement& at) { b.Box(kRed, at); }},
        ShapeCase{"Ellipsoid", [](MeshBuilder& b, const MeshPlacement& at) { b.Ellipsoid(kRed, at, 7, 5); }},
        ShapeCase{"Capsule", [](MeshBuilder& b, const MeshPlacement& at) { b.Capsule(kRed, 0.3f, 1.4f, at, 6, 2); }},
        ShapeCase{"Cone", [](MeshBuilder& b, const MeshPlacement& at) { b.Cone(kRed, at, 5); }},
        ShapeCase{"Cylinder", [](MeshBuilder& b, const MeshPlacement& at) { b.Cylinder(kRed, at, 6); }}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

TEST(MeshBuilder, ShapesAreAsLargeAsTheirPlacementSays) {
  const MeshPlacement at{{1, 2, 3}, Quaternion::identity(), {0.4f, 2.0f, 1.2f}};
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    Vector3 size;
  };
  const Case cases[] = {
      {"Box", [&](MeshBuilder& b) { b.Box(kRed, at); }, at.scale},
      // An even number of slices puts points on both ends of x and z.
      {"Ellipsoid", [&](MeshBuilder& b) { b.Ellipsoid(kRed, at, 8, 6); }, at.scale},
      {"Cylinder", [&](MeshBuilder& b) { b.Cylinder(kRed, at, 8); }, at.scale},
      {"Cone", [&](MeshBuilder& b) { b.Cone(kRed, at, 8); }, at.scale},
      // A capsule 0.25 round and 1 long, stretched by the placement.
      {"Capsule", [&](MeshBuilder& b) { b.Capsule(kRed, 0.25f, 1.0f, at, 8, 2); }, {0.2f, 2.0f, 0.6f}},
  };
  for (const Case& c : cases) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    c.add(builder);
    const Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.size().x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(b.size().y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(b.size().z, c.size.z, 1e-4f) << c.name;
    const Vector3 middle = (b.min + b.max) / 2;
    EXPECT_NEAR(Vector3::Distance(middle, at.position), 0, 1e-4f) << c.name;
  }
}

TEST(MeshBuilder, NothingIsAddedForShapesWithoutArea) {
  MeshData mesh;
  MeshBuilder builder(mesh);
  builder.Box(kRed, {{0, 0, 0}, Quaternion::identity(), {0, 0, 0}});
  builder.Cylinder(kRed, {{0, 0, 0}, Quaternion::identity(), {0, 1, 0}});  // a line
  builder.Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kRed);
  builder.Triangle({0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}, kRed);
  EXPECT_EQ(mesh.triangles(), 0u);
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST(MeshBuilder, AppendPlacesAMeshAndSkipsTrianglesThatLeaveItsVertices) {
  MeshData part;
  MeshBuilder(part).Box(kRed);
  part.indices.insert(part.indices.end(), {0, 1, 999});  // a broken triangle
  MeshData whole;
  MeshBuilder(whole).Append(part, {{0, 5, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2}});
  EXPECT_EQ(whole.triangles(), 12u);
  const Bounds b = BoundsOf(whole);
  EXPECT_NEAR(b.min.y, 4, 1e-4f);
  EXPECT_NEAR(b.max.y, 6, 1e-4f);
}

}  // namespace
}  // namespace hunt

namespace hunt {
namespace {

TEST(MeshBuilder, DetailScalesTheBandsOfRoundShapesNeverBelowTheirLeast) {
  struct Case {
    float detail;
    std::size_t triangles;  // of an 8 x 6 ellipsoid: 2 x slices x (stacks - 1)
  };
  for (const Case c : {Case{1, 80}, Case{0.5f, 16}, Case{0.01f, 6}, Case{0, 80}, Case{1.5f, 80}, Case{NAN, 80}}) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    builder.SetDetail(c.detail).Ellipsoid(kRed, {}, 8, 6);
    EXPECT_EQ(mesh.triangles(), c.triangles) << c.detail;
  }
}

}  // namespace
}  // namespace hunt

namespace hunt {
namespace {

// Shared corners draw the same picture: every triangle has its corners in the same turn and ends at its
// own normal and colour, with far fewer vertices; a shared mesh shares no further.
TEST(ShareVertices, KeepsEveryTrianglesCornersNormalAndColourWithFewerVertices) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    double mostVertices;  // a share of the given vertices
  };
  const Case cases[] = {
      {"Box", [](MeshBuilder& b) { b.Box(kRed); }, 0.5},
      {"Ellipsoid", [](MeshBuilder& b) { b.Ellipsoid(kRed, {}, 8, 5); }, 0.5},
      {"Capsule, mirrored", [](MeshBuilder& b) { b.Capsule(kRed, 0.3f, 1.4f, {{}, Quaternion::identity(), {-1, 1, 1}}); }, 0.5},
      // Two shapes of different colours touching: the touching corners are shared, the colours are not.
      {"Two boxes", [](MeshBuilder& b) {
         b.Box(kRed);
         b.Box({0, 0, 1}, {{1, 0, 0}, Quaternion::identity(), {1, 1, 1}});
       }, 0.5},
  };
  for (const Case& c : cases) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    c.add(builder);
    mesh.indices.insert(mesh.indices.end(), {0, 1, static_cast<std::uint32_t>(mesh.vertices.size())});  // leaves the vertices
    const MeshData shared = ShareVertices(mesh);
    ASSERT_EQ(shared.triangles(), mesh.triangles() - 1) << c.name << ": only the broken triangle is left out";
    EXPECT_LE(static_cast<double>(shared.vertices.size()), c.mostVertices * static_cast<double>(mesh.vertices.size())) << c.name;
    for (std::size_t t = 0; t < shared.triangles(); ++t) {
      const MeshVertex* given[3];
      const MeshVertex* made[3];
      for (std::size_t k = 0; k < 3; ++k) {
        given[k] = &mesh.vertices[mesh.indices[t * 3 + k]];
        ASSERT_LT(shared.indices[t * 3 + k], shared.vertices.size());
        made[k] = &shared.vertices[shared.indices[t * 3 + k]];
      }
      int turn = 0;
      while (turn < 3 && !(made[0]->position == given[turn]->position)) ++turn;
      ASSERT_LT(turn, 3) << c.name << ", triangle " << t;
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(made[k]->position, given[(turn + k) % 3]->position) << c.name << ", triangle " << t << ": the winding turned";
      EXPECT_EQ(made[2]->normal, given[2]->normal) << c.name << ", triangle " << t;
      EXPECT_EQ(made[2]->color, given[2]->color) << c.name << ", triangle " << t;
    }
    EXPECT_LE(ShareVertices(shared).vertices.size(), shared.vertices.size()) << c.name;
  }
}

}  // namespace
}  // namespace hunt
