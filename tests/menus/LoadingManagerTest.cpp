#include "menus/LoadingManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "crosspromo/CrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/media/Texture.h"
#include "platform/ui/Text.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// A scene with a loader, and a target scene built in four steps (progress 0.18, 0.36, 0.54, 0.72, then
// 0.9 when built).
class LoadingManagerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneManager::RegisterBuilder("LoaderHome", [](SceneBuild& b) {
      GameObject& canvas = kit::Make(b.scene(), "Canvas");
      kit::MakeLoader(b.scene(), canvas);
    });
    SceneManager::RegisterBuilder("LoaderTarget", [this](SceneBuild& b) {
      for (int i = 0; i < 4; ++i)
        b.Step([this, i](Scene& s) {
          kit::Make(s, "Part" + std::to_string(i));
          ++stepsRun;
        });
    });
    SceneManager::LoadScene("LoaderHome");
    Frame();
    Frame();
  }

  int stepsRun = 0;
};

TEST_F(LoadingManagerTest, TheBarFillsWithTheBuildAndTheSceneTakesOverWhenItIsFull) {
  LoadingManager* loader = LoadingManager::instance;
  ASSERT_NE(loader, nullptr);
  Image* bar = loader->loadingBar.get();
  loader->LoadLevel("loadertarget", "LoaderHome");  // letter case ignored
  EXPECT_TRUE(loader->LoadingWindow->activeSelf());

  // What the player sees at the end of each frame while the old scene is up: the bar follows the build
  // (progress / 0.9) and the switch is held back until the frame the bar is full.
  std::vector<float> fills;
  while (SceneManager::GetActiveScene().name() == "LoaderHome" && fills.size() < 20) {
    fills.push_back(bar->fillAmount());
    EXPECT_FALSE(loader->operation->allowSceneActivation());
    Frame();
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderTarget");
  EXPECT_EQ(stepsRun, 4);
  const std::vector<float> expected{0, 0, 0.2f, 0.4f, 0.6f, 0.8f};
  ASSERT_EQ(fills.size(), expected.size());
  for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5) << i;
  EXPECT_EQ(LoadingManager::instance, nullptr);  // the old scene's loader went with it
}

TEST_F(LoadingManagerTest, CancelDropsTheHalfBuiltSceneAndLoadsTheRememberedOne) {
  LoadingManager* loader = LoadingManager::instance;
  loader->LoadLevel("LoaderTarget", "LoaderHome");
  Frame();
  Frame();
  loader->CancelOperation();
  Frame();
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderHome");
  EXPECT_EQ(GameObject::Find("Part0"), nullptr);
  Advance(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderHome");  // the cancelled load never lands
}

TEST_F(LoadingManagerTest, ALoadFillsTheCrossPromotionOfTheLoadingScreen) {
  GameObject& holder = GameObject::Create("CrossPromotion");  // no address: its data side stays off
  CrossPromotion& promotion = holder.AddComponent<CrossPromotion>();
  promotion.LoadingGameNameText = &GameObject::Create("LoadingName", &holder.transform()).AddComponent<Text>();
  promotion.AccountIcon = std::make_shared<Texture>();
  promotion.AccountName = "Studio";
  promotion.PlayAccountUrl = "https://play.google.com/store/apps/dev?id=1";
  ASSERT_EQ(CrossPromotion::instance, &promotion);
  LoadingManager::instance->LoadLevel("LoaderTarget", "LoaderHome");
  EXPECT_EQ(promotion.LoadingGameNameText->text, "Studio");  // nothing cached: the publisher's account
}

TEST_F(LoadingManagerTest, AnUnknownSceneIsLoggedAndLoadsNothing) {
  LoadingManager::instance->LoadLevel("Nowhere", "LoaderHome");
  Advance(0.5);
  EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderHome");
}

// Regression: the app closing while the results screen's loader was building the next level freed that
// level's half-built objects twice.
TEST(LoadingManagerRun, TheAppEndingWhileTheNextLevelIsBuiltFreesItOnce) {
  TempDir dir;
  auto engine = std::make_unique<Engine>();
  auto store = ProgressStore::Open(dir.path());
  PlayerPrefs::Use(store.get());
  SceneManager::LoadScene("Gameover");
  engine->Advance(3, 60);
  ASSERT_NE(LoadingManager::instance, nullptr);
  LoadingManager::instance->LoadLevel("GamePlay", "MainMenu");
  for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Gameover");  // still building
  engine.reset();  // under ASan this was a use after free
  PlayerPrefs::Use(nullptr);
}

}  // namespace
}  // namespace hunt::test
