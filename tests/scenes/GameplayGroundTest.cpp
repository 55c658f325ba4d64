// The ground of a level copy in the "Gameplay" scene: the navmesh it lays when the copy wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/Navigation.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "scenes/GameplayGround.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class GameplayGroundTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(content.Load());
  }
  // The level's copy of the Gameplay scene, awake and started.
  void Open(int level) {
    ASSERT_TRUE(OpenGameplay(level));
    ASSERT_NE(GameManger::instance, nullptr);
  }

  LevelCatalogue content;
};

// The animals walk at the navmesh's height, so the mesh the level copy lays must follow the ground the
// bullets strike. Voxels of 0.1 m and the 0.5 m cells on slopes keep it somewhat above; 0.75 m is far
// more than that and far less than the metre and more by which a mesh of one 200 m tile missed the
// hills of these levels.
TEST_F(GameplayGroundTest, TheNavmeshFollowsTheGroundOfTheHilliestLevels) {
  for (int global : {7, 22, 25, 31}) {
    SCOPED_TRACE(global);
    Open(global);
    const TerrainRecord& terrain = content.Level(global)->terrain;
    const NavMesh& mesh = Navigation::Current().navMesh();
    ASSERT_FALSE(mesh.empty());
    const float reach = terrain.size / 2 - 5;
    float worst = 0;
    int onMesh = 0, samples = 0;
    for (float x = -reach; x <= reach; x += 0.7f) {
      for (float z = -reach; z <= reach; z += 0.7f) {
        ++samples;
        const float ground = terrain.HeightAt(x, z);
        const std::optional<Vector3> p = mesh.SamplePosition({x, ground, z}, 2);
        if (!p || std::fabs(p->x - x) > 0.05f || std::fabs(p->z - z) > 0.05f) continue;  // too steep to walk
        ++onMesh;
        worst = std::max(worst, std::fabs(p->y - ground));
      }
    }
    EXPECT_GT(onMesh, samples * 99 / 100) << "nearly all the ground is walkable";
    EXPECT_LT(worst, 0.75f);
  }
}

// Laying the navmesh again, as the set-up does it, gives the same mesh and puts the level's animals on it.
TEST_F(GameplayGroundTest, LayingTheNavmeshAgainGivesTheSameMesh) {
  Open(22);
  GameObject* terrain = GameObject::Find("Level22/Terrain");
  ASSERT_NE(terrain, nullptr);
  GameplayGround* ground = terrain->GetComponent<GameplayGround>();
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->built);
  const int polygons = Navigation::Current().navMesh().polygonCount();
  const int animals = static_cast<int>(content.Level(22)->animals.size());
  Frame();
  ASSERT_EQ(Navigation::Current().crowdAgentCount(), animals);
  ASSERT_TRUE(ground->LayNavMesh());
  EXPECT_EQ(Navigation::Current().navMesh().polygonCount(), polygons);
  Frame();
  EXPECT_EQ(Navigation::Current().crowdAgentCount(), animals) << "every animal back on the new mesh";
}

}  // namespace
}  // namespace hunt::test
