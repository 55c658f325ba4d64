/*
 * Creates a scene's objects and finds them by walking the flat owning list. An object counts as a
 * root when its transform has no parent, so reparenting changes the results without touching the
 * list.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hunt {

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
  GameObject& go = *objects_.back();
  if (parent) {
    if (parent->gameObject().scene() == this) {
      go.transform().SetParent(parent, false);
    } else {
      // The new object is still returned, as a root of this scene.
      Log::Error("Cannot put '{}' under '{}': the parent is in another scene", go.name(), parent->gameObject().Path());
    }
  }
  return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::FindByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    // Root names may repeat: if "HUD" isn't found under one "Canvas", the loop tries the next root
    // of that name.
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace hunt
