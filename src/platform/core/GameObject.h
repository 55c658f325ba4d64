#pragma once
// A game object: a name, a tag, a layer, an active flag, a Transform and the components it owns.
//
// Lifecycle, in the order the engine runs it:
//  - Awake: once, when the object first becomes active in the hierarchy (at creation, at the
//    activation of a loaded scene, or at the SetActive(true) that first makes it active); even for a
//    disabled component. Then OnEnable, when the component is enabled.
//  - Start: once, in the first frame's Start phase in which the component is active and enabled, before
//    its first Update.
//  - FixedUpdate / Update / LateUpdate: each frame (see Engine.h for the frame order), only while
//    active and enabled. Iteration is over a snapshot: components added during a phase act from the
//    next phase that starts after them; destroyed ones are skipped.
//  - OnDisable: when the component is disabled or its object stops being active, and before destruction.
//    Deactivation also stops the object's coroutines (timed Invokes carry on, as they belong to the
//    component, until it is destroyed).
//  - OnDestroy: last, at the end of the frame in which Destroy was asked (or when its delay ran out),
//    only for components that had their Awake. Then the object is freed and every Ref to it reads null.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace hunt {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // ---- Creation and lookup ----
  // A new active object in the scene being built, or else the active scene.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // A copy of `original` and its children, with copies of every copyable component, at a world pose.
  static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // An active object by name, or by a path from a root ("Canvas/HUD/Akill"); null when none.
  static GameObject* Find(std::string_view nameOrPath);
  // The first active object with the tag, in creation order; null when none.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Destroys `object` at the end of this frame, or after `delay` seconds of game time [Limit: >= 0].
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  // Keeps a root object (and its children) alive across single-mode scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // ---- State ----
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Physics layer [0..31].
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool activeSelf() const { return activeSelf_; }
  // False when this object or any ancestor is inactive.
  bool activeInHierarchy() const;
  void SetActive(bool active);
  Scene* scene() const { return scene_; }
  bool destroyRequested() const { return destroyRequested_; }
  // Path from the root: names joined by '/'.
  std::string Path() const;

  // ---- Components ----
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
  }
  // Depth first from this object; inactive children are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The component whose reflection name is `typeName`, or null.
  Component* GetComponentByName(std::string_view typeName) const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class Component;
  GameObject(std::string name, Scene& scene);

  void Attach(std::unique_ptr<Component> component);
  // Runs the enable/disable hooks after this object's activity in the hierarchy may have changed.
  void HierarchyActivityChanged(bool wasActive);
  void Activate();        // Awake (once) + OnEnable, depth first
  void Deactivate();      // OnDisable + stop coroutines, depth first
  void WakeComponents();  // this object's components only: Awake (once) + OnEnable
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // What the frame reads of every object to tell whether it is active in the hierarchy, side by side
  // with the transform's link to its parent.
  Scene* scene_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool freed_ = false;  // destroy hooks have run; the memory goes at the end of the batch
  int layer_ = 0;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
};

}  // namespace hunt
