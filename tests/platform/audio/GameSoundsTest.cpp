// The sounds the game's own scenes ask for, against the sound bank: a clip name no recipe makes would
// play silent.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menus/Upgradation.h"
#include "platform/app/Settings.h"
#include "platform/audio/Synthesiser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gunkit/Gun.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// Settings are loaded once the world is up and reset before it goes, so nothing set here reaches
// the next test.
class GameSoundsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(Settings::Load());
  }
  void TearDown() override {
    Settings::Reset();
    TestWorld::TearDown();
  }
};

TEST_F(GameSoundsTest, EveryClipTheScenesAskForIsMadeAtStartUp) {
  const std::vector<std::string> made = audio::Synthesiser::GameClips();
  const std::set<std::string> bank(made.begin(), made.end());
  std::set<std::string> asked;
  for (const char* sceneName : {"Gameplay", "MainMenu", "Gameover"}) {
    // The level number is stored again before each load, so every scene starts from level 0
    // whatever the scene before it saved.
    PlayerPrefs::SetInt(keys::kLevelNo, 0);
    ASSERT_TRUE(SceneManager::LoadScene(sceneName));
    // One frame lets the Start hooks run, so names set there are collected too.
    Frame();
    for (Scene* scene : SceneManager::allScenes()) {
      for (const auto& object : scene->objects()) {
        for (AudioSource* source : object->GetComponents<AudioSource>())
          if (!source->clip.empty()) asked.insert(source->clip);
        // Gun names go in without the empty check that sources get, so a gun lacking a sound name
        // has "" looked up in the bank as well.
        for (Gun* gun : object->GetComponents<Gun>()) asked.insert({gun->shotSound, gun->boltSound});
        for (Upgradation* shop : object->GetComponents<Upgradation>())
          asked.insert(shop->UpgradeSounds.begin(), shop->UpgradeSounds.end());
      }
    }
  }
  // Had the walk above collected nothing, the last loop would pass without checking a single name;
  // these known names rule that out.
  for (const char* name : {"deer_bleat", "shot_1", "bolt_10", "click", "menu_music", "upgrade_Power"})
    EXPECT_TRUE(asked.count(name)) << name << ": the scenes no longer ask for it; is this test still reading them?";
  // The check goes one way: the bank may hold clips that no scene asks for.
  for (const std::string& name : asked) EXPECT_TRUE(bank.count(name)) << name;
}

}  // namespace
}  // namespace hunt::test
