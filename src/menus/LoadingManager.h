#pragma once
// The scene loader: every menu and results scene changes scenes through it. It shows the loading panel
// with its progress bar and the loading square banner, builds the next scene in the background a step a
// frame, and lets it take over once it is built (the bar is full exactly then).
//
// Each scene that changes scenes this way has a loader object of its own; the last loader to start is
// `instance`.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class AsyncOperation;
class GameObject;
class Image;

class LoadingManager : public Component {
  HUNT_COMPONENT(LoadingManager)

 public:
  static LoadingManager* instance;

  // Starts loading `LoadSceneName` (letter case ignored) in place of the current scene, remembering
  // `UnloadSceneName` for CancelOperation, and shows the loading panel. A load already running is
  // cancelled first. Unknown scene names are logged and load nothing.
  void LoadLevel(const std::string& LoadSceneName, const std::string& UnloadSceneName);
  // Lets the built scene take over.
  void SwitchScene();
  // Drops the load in progress and loads the remembered unload scene at once.
  void CancelOperation();

  Ref<Image> loadingBar;         // fill 0..1: the load's progress / 0.9
  Ref<GameObject> LoadingWindow;  // the loading panel
  std::string unloadSceneName;
  std::string loadingSceneName;
  std::shared_ptr<AsyncOperation> operation;  // the running load, null when none

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  Routine Load();
};

}  // namespace hunt
