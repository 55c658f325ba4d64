// The "Gameplay" scene built from the game's own level and gun content: what a player finds when a
// level opens, and that nothing in the build or the first frames reports an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hunt/GameManger.h"
#include "hunt/LevelCatalogue.h"
#include "hunt/UI_Manager.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gunkit/Gun.h"
#include "platform/gunkit/GunHandler.h"
#include "platform/navigation/Navigation.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {

class GameplaySceneTest : public TestWorld {
 protected:
  void Open(int level) {
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
    Frame();  // the build and the wake
    Frame();  // Start
    ASSERT_TRUE(content.Load());
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Peek())
      if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
  }

  LevelCatalogue content;
};

TEST_F(GameplaySceneTest, LevelZeroOpensWithItsCopyPlayerAndCounters) {
  Open(0);
  ASSERT_NE(GameManger::instance, nullptr);
  GameManger& gm = *GameManger::instance;
  EXPECT_EQ(gm.Levels.size(), content.levels().size());
  EXPECT_EQ(gm.AnimalKillNo.size(), content.levels().size());
  EXPECT_EQ(gm.Sniper.size(), content.guns().size());
  ASSERT_NE(gm.LevelObject(), nullptr);
  EXPECT_TRUE(gm.LevelObject()->activeInHierarchy());

  const LevelRecord& level = *content.Level(0);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(Vector3::Distance(player->transform().position(), level.playerStart), 0.01f);

  ASSERT_NE(UI_Manager::instance, nullptr);
  ASSERT_TRUE(UI_Manager::instance->Akill);
  EXPECT_EQ(UI_Manager::instance->Akill->text, "0/" + std::to_string(level.kill));

  GunHandler* hands = player->GetComponent<GunHandler>();
  ASSERT_NE(hands, nullptr);
  EXPECT_EQ(hands->guns.size(), content.guns().size());
  for (const auto& gun : hands->guns) EXPECT_EQ(gun->zoomFovs.size(), LevelCatalogue::kMaxZoomSlider + 1u);

  EXPECT_FALSE(Navigation::Current().navMesh().empty());  // laid by the level copy's ground
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), level.animals.size());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, MissingContentLeavesTheSceneEmptyWithOneError) {
  Settings::Set("gameplay.contentFolder", dir.path().string());  // a folder with no levels.json
  ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
  Frame();
  Frame();
  Settings::Set("gameplay.contentFolder", "");
  EXPECT_EQ(GameManger::instance, nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("levels.json"), std::string::npos);
}

}  // namespace hunt::test
