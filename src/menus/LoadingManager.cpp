/*
 * Runs one background load at a time and keeps the finished scene waiting until its progress
 * reaches 0.9. LoadLevel creates `operation` and starts the Load coroutine, which polls it once a
 * frame, fills the bar and calls SwitchScene. All of them share `operation`, so whoever replaces
 * or drops it has to stop the coroutine too.
 */
#include "menus/LoadingManager.h"

#include <algorithm>

#include "ads/RemoteValues.h"
#include "crosspromo/CrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

namespace hunt {

LoadingManager* LoadingManager::instance = nullptr;

namespace {
// The engine reports this much progress when the scene is built and waits to take over.
constexpr float kBuilt = 0.9f;
}  // namespace

void LoadingManager::Start() { instance = this; }

void LoadingManager::OnEnable() {
  if (RemoteValues::Instance) RemoteValues::Instance->Show_LoadingScreen_SquareBanner_Ad();
}

void LoadingManager::OnDisable() {
  if (RemoteValues::Instance) RemoteValues::Instance->Hide_LoadingScreen_SquareBanner_Ad();
}

void LoadingManager::OnDestroy() {
  // A new scene's loader may start before the old one is destroyed; the comparison keeps the old
  // one from clearing the new pointer.
  if (instance == this) instance = nullptr;
}

void LoadingManager::LoadLevel(const std::string& LoadSceneName, const std::string& UnloadSceneName) {
  if (operation && !operation->isDone()) {
    SceneManager::CancelLoad(operation);
    StopCoroutine("Load");
  }
  if (CrossPromotion* promotion = CrossPromotion::instance) promotion->ShowLoadingCrossPromotion();
  loadingSceneName = LoadSceneName;
  unloadSceneName = UnloadSceneName;
  operation = SceneManager::LoadSceneAsync(LoadSceneName);
  if (GameObject* window = LoadingWindow.get()) window->SetActive(true);
  if (!operation) return;  // no such scene: SceneManager logged it
  // Has to come before the coroutine starts, so that the scene cannot take over before SwitchScene
  // allows it.
  operation->SetAllowSceneActivation(false);
  Log::Info("LoadingManager: loading {}", operation->sceneName());
  StartCoroutine("Load", Load());
}

Routine LoadingManager::Load() {
  while (operation && !operation->isDone()) {
    const float progress = operation->progress();
    // Progress 0.45 fills half the bar; the clamp holds it at 1 when progress runs on past 0.9.
    if (Image* bar = loadingBar.get()) bar->SetFillAmount(std::clamp(progress / kBuilt, 0.0f, 1.0f));
    if (progress >= kBuilt) SwitchScene();
    co_await NextFrame();
  }
}

void LoadingManager::SwitchScene() {
  if (operation) operation->SetAllowSceneActivation(true);
}

void LoadingManager::CancelOperation() {
  StopCoroutine("Load");
  if (operation && !operation->isDone()) SceneManager::CancelLoad(operation);
  operation.reset();
  // With no remembered scene the load is dropped and the current scene stays.
  if (!unloadSceneName.empty()) SceneManager::LoadScene(unloadSceneName);
}

void LoadingManager::RemapRefs(const CloneMap& map) {
  loadingBar.Remap(map);
  LoadingWindow.Remap(map);
}

HUNT_REFLECT(LoadingManager) {
  r.Instance(&LoadingManager::instance)
      .Field("loadingBar", &LoadingManager::loadingBar)
      .Field("LoadingWindow", &LoadingManager::LoadingWindow)
      .Field("unloadSceneName", &LoadingManager::unloadSceneName)
      .Field("loadingSceneName", &LoadingManager::loadingSceneName)
      .Op("LoadLevel", &LoadingManager::LoadLevel)
      .Op("SwitchScene", &LoadingManager::SwitchScene)
      .Op("CancelOperation", &LoadingManager::CancelOperation);
}

}  // namespace hunt
