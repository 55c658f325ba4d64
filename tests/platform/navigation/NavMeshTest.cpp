/*
 * Tests the navigation mesh by itself, with no world and no agents: NavMeshBuilder turns geometry
 * into a mesh, which is then asked for nearest points and for paths. The fixture's tests share one
 * mesh built once for the suite, so they must only read it, and the test that needs other ground
 * builds its own. The last two tests cover bad input: a failed build still returns a mesh object,
 * an empty one whose queries find nothing, and refused geometry leaves its container unchanged.
 */
#include "platform/navigation/NavMesh.h"

#include <gmock/gmock.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavTestLevel.h"

namespace hunt::test {
namespace {

class NavMeshTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { mesh = NavMeshBuilder::Build(FlatLevelWithWall()); }
  static void TearDownTestSuite() { mesh.reset(); }
  static inline std::shared_ptr<NavMesh> mesh;
};

TEST_F(NavMeshTest, BuildsFromTerrainAndObstacle) {
  ASSERT_FALSE(mesh->empty());
  EXPECT_GT(mesh->polygonCount(), 0);
  EXPECT_NEAR(mesh->boundsMin().x, -50, 1.0);
  EXPECT_NEAR(mesh->boundsMax().z, 50, 1.0);
}

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  bool found;
  Vector3 expected;  // when found [m, within 0.25 m]
};

TEST_F(NavMeshTest, SamplePositionSnapsOntoTheMesh) {
  // The limit is a distance in three dimensions. From the wall case's point to the ground beside
  // the wall it is sqrt(1 * 1 + 3 * 3), about 3.2 m, within the 4 m allowed; the point 6 m up is
  // too far for a limit of 3 although open ground lies right below it.
  const SampleCase cases[] = {
      {"above open ground", {10, 2, 10}, 3, true, {10, 0, 10}},
      {"below open ground", {-20, -1, 5}, 3, true, {-20, 0, 5}},
      // The wall's top is never walkable: the nearest ground is beside the wall, a radius away from it.
      {"on the wall", {-1.5f, 3, 0}, 4, true, {-2.5f, 0, 0}},
      {"out of reach", {10, 6, 10}, 3, false, {}},
      {"beyond the level", {80, 0, 0}, 5, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = mesh->SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found);
    // Only the cases that expect no hit leave here, as the assertion above has already matched the
    // result with the expectation.
    if (!hit) continue;
    EXPECT_NEAR(hit->x, c.expected.x, 0.25);
    EXPECT_NEAR(hit->y, c.expected.y + 0.05, 0.1) << "up to a cell height above the ground";
    EXPECT_NEAR(hit->z, c.expected.z, 0.25);
    EXPECT_LE(Vector3::Distance(*hit, c.point), c.maxDistance);
  }
}

TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
  const Vector3 from{-20, 0, 0}, to{20, 0, 0};
  NavMeshPath path = mesh->CalculatePath(from, to);
  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(Vector3::Distance(path.corners.front(), from), 0, 0.25);
  EXPECT_NEAR(Vector3::Distance(path.corners.back(), to), 0, 0.25);
  // Round the 30 m wall's nearer end: at least twice the hypotenuse of 20 m across and 15 m up.
  EXPECT_GT(path.Length(), 2 * std::sqrt(20.0f * 20 + 15.0f * 15));
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Steps of a fiftieth of a leg put the samples about half a metre apart on a 25 m leg, fine
    // enough not to jump over a wall 4 m thick.
    for (float t = 0; t <= 1; t += 0.02f) {
      Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], t);
      ASSERT_FALSE(OnWall(p)) << "path crosses the wall at (" << p.x << ", " << p.z << ")";
    }
  }
}

TEST_F(NavMeshTest, PathToUnreachableGroundIsPartial) {
  // A walkable platform 5 m up, cut off from the ground.
  NavMeshGeometry g = FlatLevelWithWall();
  // Six heights 2 m apart make five cells, so the platform covers x and z from 30 to 40, and the
  // goal at (35, 5, 35) is its middle.
  g.AddHeightfield({30, 5, 30}, 6, 6, 2.0f, std::vector<float>(36, 0.0f));
  auto withPlatform = NavMeshBuilder::Build(g);
  NavMeshPath path = withPlatform->CalculatePath({-20, 0, 0}, {35, 5, 35});
  ASSERT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_LT(path.corners.back().y, 1.0f) << "ends on the ground, nearest the platform";
  // The two failures differ in what a caller gets: an end on a separate piece of mesh still yields
  // corners that can be walked, an end with no mesh near it yields an invalid path.
  EXPECT_EQ(withPlatform->CalculatePath({-20, 0, 0}, {0, 0, 90}).status, NavMeshPathStatus::Invalid)
      << "an end off the mesh";
}

TEST(NavMeshBuild, FailuresLogAndGiveAnEmptyMesh) {
  NavMeshGeometry onlyObstacle;
  // A box alone makes the geometry non-empty but offers nothing to walk on, so it has to fail with
  // a reason of its own and not with the one for missing terrain.
  onlyObstacle.AddBox({0, 1, 0}, {2, 2, 2});
  NavMeshBuildSettings badCell;
  badCell.cellSize = 0;
  NavMeshBuildSettings tooFine;
  tooFine.cellSize = 0.01f;  // 10000 cells across a 100 m level
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* logged;
  } cases[] = {
      {"no triangles", NavMeshGeometry{}, {}, "no terrain"},
      {"no ground", onlyObstacle, {}, "no walkable ground"},
      {"bad settings", FlatLevelWithWall(), badCell, "cell size"},
      {"too large for one tile", FlatLevelWithWall(), tooFine, "per side"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that a message found below was logged by this build and not by an
    // earlier one.
    Log::ClearCapture();
    auto mesh = NavMeshBuilder::Build(c.geometry, c.settings);
    // Failure shows as an empty mesh, never as a null pointer in these cases, so the queries below
    // can be made without a check.
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->empty());
    EXPECT_TRUE(Log::Contains("Navmesh build failed")) << "one error line";
    EXPECT_TRUE(Log::Contains(c.logged));
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 10).has_value());
    EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}).status, NavMeshPathStatus::Invalid);
  }
}

TEST(NavMeshGeometry, BadInputAddsNothing) {
  NavMeshGeometry g;
  // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
  EXPECT_FALSE(g.AddTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, true)) << "index past the vertices";
  EXPECT_FALSE(g.AddTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}, true)) << "not whole triangles";
  EXPECT_FALSE(g.AddHeightfield({0, 0, 0}, 3, 3, 1.0f, std::vector<float>(8, 0.0f))) << "too few heights";
  EXPECT_FALSE(g.AddHeightfield({0, 0, 0}, 2, 2, 1.0f, {0, 0, std::nanf(""), 0})) << "a height that is no number";
  // The size has no height, and a flat box is refused.
  EXPECT_FALSE(g.AddBox({0, 0, 0}, {1, 0, 1}));
  EXPECT_TRUE(g.empty());
  // Vertices are counted as well, since a call that stored them before it rejected the rest of its
  // input would leave them behind.
  EXPECT_EQ(g.vertexCount(), 0);
  EXPECT_TRUE(g.AddTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}, true));
  EXPECT_EQ(g.triangleCount(), 1);
}

}  // namespace
}  // namespace hunt::test
