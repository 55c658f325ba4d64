#pragma once
// The "MainMenu" scene as the game builds it, on a fresh store, over the ad dispatcher and its test
// doubles: a MAX rewarded video ready for every offer, the level list's offers switched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RemoteValuesFixture.h"
#include "menus/LevelSelectionNew.h"
#include "menus/LoadingManager.h"
#include "menus/Menu_Manager.h"
#include "menus/ModeSelectionNew.h"
#include "menus/SpecificationsHandler.h"
#include "menus/Upgradation.h"
#include "menus/_CarSpecification.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt::test {

class MainMenuTest : public RemoteValuesTest {
 protected:
  void SetUp() override {
    RemoteValuesTest::SetUp();
    Application::Reset();
    Input::Reset();
    Apply(nlohmann::json::parse(
        R"({"Rewarded":{"UnlockMission_Rewarded":{"AdStatus":true,"AdType":"MAX"}},)"
        R"("Interstitial":{"LevelSelection_Interstitial":{"AdStatus":true,"AdType":"MAX"}}})"));
    maxClient->rewardedReady = true;
    GameObject::DontDestroyOnLoad(&ram->gameObject());
    GameObject::DontDestroyOnLoad(&handler->gameObject());
  }
  void TearDown() override {
    RemoteValuesTest::TearDown();
    Application::Reset();
    Input::Reset();
  }

  // Loads the scene and runs its first frame (the menu's opening).
  void Open() {
    SceneManager::LoadScene("MainMenu");
    Frame();
    Frame();
    menu = Menu_Manager::instance;
    ASSERT_NE(menu, nullptr);
    list = menu->LvlObj.get();
  }
  // Leaves the scene for an empty one and opens the menu again (a second start of the game).
  void Reopen() {
    SceneManager::RegisterBuilder("MenuTestElsewhere", [](SceneBuild&) {});
    SceneManager::LoadScene("MenuTestElsewhere");
    Frame();
    Open();
  }

  // A tap on the button named `path` (a unique name or a path).
  static bool Tap(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    EXPECT_NE(button, nullptr) << path;
    return button && button->Press();
  }
  // Opens the gun selection from the main menu and lets its screens start.
  void OpenGunSelection() {
    Tap("GunSelectionBtn");
    Frame();
  }
  // The shown rewarded video pays out.
  void PayVideo() {
    maxClient->FireReceivedReward(max->RewardedAdUnitId);
    Frame();
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  // The scene change the loader is busy with ("" when none).
  static std::string Loading() {
    LoadingManager* loader = LoadingManager::instance;
    return loader && loader->operation ? loader->loadingSceneName : "";
  }
  bool FirebaseLogged(const std::string& name) const {
    for (const auto& n : FirebaseNames())
      if (n == name) return true;
    return false;
  }
  static int Int(std::string_view key) { return PlayerPrefs::GetInt(key); }

  Menu_Manager* menu = nullptr;
  LevelSelectionNew* list = nullptr;
};

}  // namespace hunt::test
