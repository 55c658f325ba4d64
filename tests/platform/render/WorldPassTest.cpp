#include <gtest/gtest.h>

#include <vector>

#include "platform/render/GlFixture.h"
#include "platform/render/WorldPass.h"

namespace hunt::test {
namespace {

// A flat-shaded box of `size` about its origin in one colour: each face its own four vertices, wound
// counter-clockwise seen from outside, as the mesh builder winds them (back faces are culled).
MeshData BoxMesh(Vector3 size, Color color) {
  MeshData mesh;
  const Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 v = Vector3::Cross(n, u);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
      const Vector3 p = Vector3::Scale(n + u * a + v * b, h);
      mesh.vertices.push_back({p, n, color});
    }
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + i);
  }
  return mesh;
}

class WorldPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gl& gl = Gl::Get();
    std::string error;
    pass = WorldPass::Create(error);
    ASSERT_TRUE(pass) << error;
    target = gl.Target(320, 180);
    ASSERT_TRUE(target);
    camera.position = {0, 1.7f, 0};
  }

  Texture Render(const std::vector<MeshInstance>& items) {
    stats = pass->Draw(*target, camera, lighting, items);
    return target->ReadPixels();
  }

  std::unique_ptr<WorldPass> pass;
  std::unique_ptr<GlTarget> target;
  ViewCamera camera;
  WorldLighting lighting;
  RenderStats stats;
  MeshData ground = BoxMesh({2000, 0.2f, 2000}, {0.37f, 0.55f, 0.23f});
  MeshData crate = BoxMesh({1, 1, 1}, {0.9f, 0.1f, 0.1f});
};

// Looking at the horizon over flat ground: the sky above, grass below.
TEST_F(WorldPassTest, SkyAboveTheHorizonAndGroundBelow) {
  const Texture image = Render({{&ground, {0, -0.1f, 0}, {}, {1, 1, 1}}});
  const Rgba sky = MeanColor(image, 0, 0, 320, 40);
  const Rgba grass = MeanColor(image, 0, 150, 320, 180);
  EXPECT_GT(sky.b, sky.g - 10) << "the sky is blue-white";
  EXPECT_GT(sky.b, 150);
  EXPECT_GT(grass.g, grass.r + 20) << "the ground is green";
  EXPECT_GT(grass.g, grass.b + 20);
}

// A box straight ahead fills the centre with its own colour; turned away, the centre is sky again.
TEST_F(WorldPassTest, WhatIsAheadFillsTheCentreAndTurningAwayLosesIt) {
  const std::vector<MeshInstance> items = {{&crate, {0, 1.7f, 5}, {}, {1, 1, 1}}};
  Rgba centre = PixelAt(Render(items), 160, 90);
  EXPECT_GT(centre.r, centre.g + 60);
  EXPECT_EQ(stats.instances, 1);
  camera.rotation = Quaternion::Euler(0, 180, 0);
  centre = PixelAt(Render(items), 160, 90);
  EXPECT_LT(centre.r, centre.b);
  EXPECT_EQ(stats.instances, 0);
  EXPECT_EQ(stats.culled, 1);
}

// A box ahead and a little to the left is drawn left of the centre: the picture is not mirrored.
TEST_F(WorldPassTest, LeftStaysLeft) {
  const Texture image = Render({{&crate, {-1.5f, 1.7f, 6}, {}, {1, 1, 1}}});
  // 14 degrees left of the view's axis: about 39 px left of the centre at this field of view.
  const Rgba left = PixelAt(image, 121, 90), right = PixelAt(image, 199, 90);
  EXPECT_GT(left.r - left.b, 20) << "the red box is on the left";
  EXPECT_LT(right.r - right.b, 0) << "only sky on the right";
}

// Many copies of one mesh are one draw, each copy in its own place and size.
TEST_F(WorldPassTest, InstancesOfOneMeshAreOneDrawCall) {
  std::vector<MeshInstance> items;
  for (int i = 0; i < 50; ++i) items.push_back({&crate, {static_cast<float>(i % 10) - 5, 1, 8.0f + i / 10}, {}, {0.5f, 0.5f, 0.5f}});
  items.push_back({&ground, {0, -0.1f, 0}, {}, {1, 1, 1}});
  Render(items);
  EXPECT_EQ(stats.drawCalls, 3) << "the sky, the crates, the ground";
  EXPECT_EQ(stats.instances, 51);
  EXPECT_EQ(stats.triangles, 51 * 12);
  EXPECT_EQ(pass->uploadedMeshes(), 2u);
}

// Scale moves the surface: a box scaled up from far away covers the centre, scaled down it does not.
TEST_F(WorldPassTest, ScaleAndRotationApplyPerInstance) {
  const Quaternion turned = Quaternion::Euler(0, 45, 0);
  const Rgba big = PixelAt(Render({{&crate, {0, 1.7f, 20}, turned, {4, 4, 4}}}), 160, 82);
  const Rgba small = PixelAt(Render({{&crate, {0, 1.7f, 20}, turned, {0.2f, 0.2f, 0.2f}}}), 160, 82);
  EXPECT_GT(big.r, big.b + 40);
  EXPECT_LT(small.r, small.b);
}

// Flat ground in square patches `size` m across side by side along +z from z = 0, each with two levels:
// `cells` x `cells` cells, and one cell said to stray by `error` m.
MeshData PatchedGround(int patches, float size, int cells, float error) {
  MeshData mesh;
  auto cell = [&](float x0, float z0, float step) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (auto [x, z] : {std::pair{x0, z0}, {x0 + step, z0}, {x0, z0 + step}, {x0 + step, z0 + step}})
      mesh.vertices.push_back({{x, 0, z}, Vector3::up(), {0.37f, 0.55f, 0.23f}});
    // Counter-clockwise from above, as the ground's cells are wound.
    for (std::uint32_t i : {1u, 2u, 0u, 1u, 3u, 2u}) mesh.indices.push_back(base + i);
  };
  for (int p = 0; p < patches; ++p) {
    MeshPatch patch;
    const float x0 = -size / 2, z0 = size * static_cast<float>(p), step = size / static_cast<float>(cells);
    const auto fine = static_cast<std::uint32_t>(mesh.indices.size());
    for (int r = 0; r < cells; ++r)
      for (int c = 0; c < cells; ++c) cell(x0 + step * static_cast<float>(c), z0 + step * static_cast<float>(r), step);
    const auto coarse = static_cast<std::uint32_t>(mesh.indices.size());
    cell(x0, z0, size);
    patch.levels = {{fine, coarse - fine, 0}, {coarse, 6, error}};
    mesh.patches.push_back(patch);
  }
  return mesh;
}

// A patch is drawn at its coarsest level that strays by less than a pixel: coarse far away, fine where the
// camera stands and through a narrow view; patches out of view not at all; the ground is one draw.
TEST_F(WorldPassTest, PatchesAreDrawnFinerWhereTheirErrorWouldShow) {
  // 20 m patches of 8 x 8 cells (128 triangles, or 2), straying by 5 cm when coarse: at 320x180 and 60
  // degrees a metre 1 m away is 156 px, so the coarse level serves beyond 7.8 m.
  const MeshData patched = PatchedGround(4, 20, 8, 0.05f);
  const std::vector<MeshInstance> items = {{&patched, {0, 0, 0}, {}, {1, 1, 1}}};
  const Texture wide = Render(items);
  EXPECT_EQ(stats.triangles, 128 + 3 * 2) << "fine under the camera, coarse beyond";
  EXPECT_EQ(stats.drawCalls, 2) << "the ground and the sky";
  const Rgba below = MeanColor(wide, 0, 120, 320, 180);
  EXPECT_GT(below.g, below.b + 20) << "the ground is drawn";

  // Through a scope of 4 degrees a metre 1 m away is 1,289 px: the patches 20 to 60 m out need their
  // fine level (beyond 64 m the coarse one would still do).
  camera.fieldOfView = 4;
  camera.rotation = Quaternion::Euler(5, 0, 0);  // down at the ground 20 m ahead
  Render(items);
  EXPECT_GE(stats.triangles, 2 * 128) << "two patches in view, fine";

  // Turned round: only the patch under the camera is in view, and nothing is drawn of the others.
  camera.fieldOfView = 60;
  camera.rotation = Quaternion::Euler(0, 180, 0);
  Render(items);
  EXPECT_EQ(stats.triangles, 128);

  // Patches whose runs do not fit the mesh are not trusted: the mesh is drawn whole, every level.
  MeshData broken = PatchedGround(2, 20, 8, 0.05f);
  broken.patches[1].levels[1].indexCount = 9000;
  camera.rotation = {};
  Render({{&broken, {0, 0, 0}, {}, {1, 1, 1}}});
  EXPECT_EQ(stats.triangles, static_cast<long long>(broken.triangles()));
}

TEST(WorldProjection, PointsLandWhereTheCameraSeesThem) {
  ViewCamera camera;
  camera.fieldOfView = 90;
  Vector2 at;
  ASSERT_TRUE(ProjectToScreen(camera, 200, 100, {0, 0, 10}, at));
  EXPECT_NEAR(at.x, 100, 1e-3);
  EXPECT_NEAR(at.y, 50, 1e-3);
  ASSERT_TRUE(ProjectToScreen(camera, 200, 100, {0, 10, 10}, at));  // 45 degrees up: the top edge
  EXPECT_NEAR(at.y, 0, 1e-3);
  EXPECT_FALSE(ProjectToScreen(camera, 200, 100, {0, 0, -1}, at));
}

}  // namespace
}  // namespace hunt::test
