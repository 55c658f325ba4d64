#pragma once
// A scene owns its game objects, kept in creation order. Hierarchy lives in the transforms.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // Distinguishes two loads of the same scene [> 0].
  int handle() const { return handle_; }
  // True once the scene has been activated (its objects woke); false while it is being built.
  bool isLoaded() const { return activated_; }

  // A new active object in this scene, a root or a child of `parent` (which must be in this scene).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every object in creation order, the ones waiting for destruction included.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // An object by path from a root ("Canvas/HUD/Akill"), active or not; null when absent.
  GameObject* FindByPath(std::string_view path) const;

 private:
  friend class SceneManager;
  friend class Engine;
  friend class GameObject;

  std::string name_;
  int handle_;
  bool activated_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Roots marked DontDestroyOnLoad while this scene was being built: they wake with the scene and then
  // move to the DontDestroyOnLoad scene.
  std::vector<GameObject*> keepOnLoad_;
};

}  // namespace hunt
