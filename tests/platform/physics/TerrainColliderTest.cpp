/*
 * Checks the two kinds of ground a terrain collider can hold, a heightfield and a triangle mesh,
 * by casting rays at them and comparing where they land. It also checks that bad data is logged
 * and leaves the collider empty, even when it held good data before.
 */
#include "platform/physics/TerrainCollider.h"

#include <gmock/gmock.h>

#include <limits>

#include "platform/physics/PhysicsFixture.h"

namespace hunt::test {
namespace {

class TerrainColliderTest : public PhysicsFixture {
 protected:
  // Looks straight down from y = 100 to y = -100. A miss is nullopt and not 0, since 0 is a valid
  // ground height.
  static std::optional<float> GroundAt(float x, float z) {
    auto hit = Physics::Raycast({x, 100, z}, {0, -1, 0}, 200);
    if (!hit) return std::nullopt;
    return hit->point.y;
  }
};

TEST_F(TerrainColliderTest, HeightfieldHeightsSitOnTheirGridPoints) {
  // 3 rows x 4 columns, 2 m cells, corner at (10, 0, 20); heights[r * cols + c].
  GameObject& g = GameObject::Create("Hills");
  g.transform().SetPosition({10, 0, 20});
  auto& t = g.AddComponent<TerrainCollider>();
  t.SetHeightfield(3, 4, 2.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      // A hair inside the grid, so the ray does not graze the outer edge.
      const float x = 10 + 2.0f * c + (c == 3 ? -1e-3f : 1e-3f), z = 20 + 2.0f * r + (r == 2 ? -1e-3f : 1e-3f);
      // For row 1, column 2 the ray falls at about (14, 22) and must find heights[6], which is 7.
      // The steepest slope is 2 m per metre along z, so the 1 mm shift stays well within the
      // tolerance.
      auto y = GroundAt(x, z);
      ASSERT_TRUE(y) << r << "," << c;
      EXPECT_NEAR(*y, static_cast<float>(r * 4 + c + 1), 0.01f) << "row " << r << ", column " << c;
    }
  EXPECT_FALSE(GroundAt(9, 21)) << "nothing outside the grid";

  g.transform().SetLocalScale({1, 2, 1});
  EXPECT_NEAR(*GroundAt(10.001f, 20.001f), 2.0f, 0.01f) << "the object's scale stretches the heights";
}

TEST_F(TerrainColliderTest, TriangleMeshIsHitOnItsFacesFromEitherSide) {
  GameObject& g = GameObject::Create("Rock");
  g.transform().SetPosition({0, 3, 0});
  g.AddComponent<TerrainCollider>().SetTriangleMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                     {0, 1, 2, 0, 2, 3});
  // The two triangles share the diagonal x = z; aiming at (0.2, 0.3) keeps the ray off that edge
  // and inside one face.
  auto down = Physics::Raycast({0.2f, 10, 0.3f}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, 3.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
  auto up = Physics::Raycast({0.2f, 0, 0.3f}, {0, 1, 0});
  ASSERT_TRUE(up);
  // The normal turns towards the ray, so from below it is the opposite of the one from above.
  EXPECT_NEAR(up->normal.y, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}));
}

TEST_F(TerrainColliderTest, BadDataIsLoggedAndCollidesWithNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(TerrainCollider&)> set;
  };
  const Case cases[] = {
      {"one row", [](TerrainCollider& t) { t.SetHeightfield(1, 4, 1, {0, 0, 0, 0}); }},
      {"too few heights", [](TerrainCollider& t) { t.SetHeightfield(2, 2, 1, {0, 0, 0}); }},
      {"zero cell", [](TerrainCollider& t) { t.SetHeightfield(2, 2, 0, {0, 0, 0, 0}); }},
      {"NaN height", [nan](TerrainCollider& t) { t.SetHeightfield(2, 2, 1, {0, nan, 0, 0}); }},
      {"index out of range", [](TerrainCollider& t) { t.SetTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); }},
      {"half a triangle", [](TerrainCollider& t) { t.SetTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}); }},
  };
  for (const Case& c : cases) {
    // Without this the message logged for an earlier case would satisfy the check for this one.
    Log::ClearCapture();
    GameObject& g = GameObject::Create(c.what);
    auto& t = g.AddComponent<TerrainCollider>();
    // This field covers 10 m x 10 m, so the ray at (0.5, 0.5) would hit it if the bad call left it
    // in place.
    t.SetHeightfield(2, 2, 10, {0, 0, 0, 0});  // good data first: the bad call must clear it
    c.set(t);
    EXPECT_TRUE(Logged("TerrainCollider")) << c.what;
    EXPECT_FALSE(t.isHeightfield() || t.isTriangleMesh()) << c.what;
    EXPECT_FALSE(GroundAt(0.5f, 0.5f)) << c.what;
    // The next case builds at the same spot, so this collider must be gone by then.
    GameObject::Destroy(&g);
    Step();
  }
}

}  // namespace
}  // namespace hunt::test
