#pragma once
// Scenes are made by builders registered under a name (they stand in for the scene editor).
// Names match without regard to ASCII letter case: "GamePlay" opens "Gameplay".
//
// LoadScene replaces the current scene at the end of the frame: the builder and all its steps run,
// every other loaded scene is unloaded (objects marked DontDestroyOnLoad survive), then the new
// scene's objects wake (Awake + OnEnable in creation order); Start runs in the next frame.
// LoadSceneAsync runs the builder and then one step a frame, its progress rising to 0.9; it holds
// there until allowSceneActivation, then activates as above (isDone, progress 1).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class Scene;

enum class LoadSceneMode { Single, Additive };

// What a builder is handed: the scene to fill, and a way to split the work into steps.
class SceneBuild {
 public:
  explicit SceneBuild(Scene& scene) : scene_(scene) {}
  Scene& scene() const { return scene_; }
  // Adds a further part of the build; asynchronous loads run one part a frame.
  void Step(std::function<void(Scene&)> step) { steps_.push_back(std::move(step)); }
  const std::vector<std::function<void(Scene&)>>& steps() const { return steps_; }

 private:
  Scene& scene_;
  std::vector<std::function<void(Scene&)>> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class AsyncOperation {
 public:
  // [0..0.9] while building, 0.9 while held back, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs once when the operation is done.
  void OnCompleted(std::function<void()> fn) { completed_ = std::move(fn); }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  std::function<void()> completed_;
};

class SceneManager {
 public:
  // Registers a builder (process-wide, for every engine). A second registration of a name replaces it.
  static void RegisterBuilder(std::string name, SceneBuilder builder);
  // The registered spelling of `name` matched without letter case, or "" when none.
  static std::string RegisteredName(std::string_view name);
  static std::vector<std::string> BuilderNames();

  // Loads at the end of this frame. Unknown names are logged and change nothing [false].
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Starts an asynchronous load [null when the name is unknown, logged].
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Drops an asynchronous load that has not activated yet, with what it has built so far (nothing of it
  // ever woke) [false when `op` is not a pending load].
  static bool CancelLoad(const std::shared_ptr<AsyncOperation>& op);
  // Unloads a loaded scene at the end of this frame [null when no scene of that name is loaded].
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene& GetActiveScene();
  static bool SetActiveScene(Scene& scene);
  // A loaded scene by name (letter case ignored), or null.
  static Scene* GetSceneByName(std::string_view name);
  // Loaded scenes in load order, the hidden DontDestroyOnLoad scene excluded.
  static std::vector<Scene*> loadedScenes();
  static int sceneCount() { return static_cast<int>(loadedScenes().size()); }
  // Every scene whose objects exist: the loaded ones, then the DontDestroyOnLoad scene.
  static std::vector<Scene*> allScenes();
  static Scene& dontDestroyOnLoadScene();
  // The scene a builder is filling right now, or null.
  static Scene* buildingScene();

  // Engine side.
  struct State;
  struct StateDeleter {
    void operator()(State* s) const;
  };
  using StatePtr = std::unique_ptr<State, StateDeleter>;
  static StatePtr CreateState();
  static void EndOfFrame();  // runs pending loads and unloads
  static void Shutdown();    // destroys every scene
};

}  // namespace hunt
