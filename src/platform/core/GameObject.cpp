/*
 * Builds, copies, finds and wakes game objects, which their scene owns and which own their
 * components. Every change of activity follows one path: the state before the change is compared
 * with the state after it, and only a real transition runs Activate or Deactivate down the
 * subtree. Copying relies on this by keeping the new tree asleep until its components and
 * references are in place. Hooks may change the tree while it is being walked, so the walks use
 * indexes and Refs and test the state again as they go.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace hunt {

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  // A parent's scene wins over the scene being built, so the new object starts in the same scene
  // as its parent.
  Scene* scene = parent ? parent->gameObject().scene() : SceneManager::buildingScene();
  if (!scene) scene = &SceneManager::GetActiveScene();
  return scene->CreateGameObject(std::move(name), parent);
}

namespace {
// Copies the objects without their components. `made` lists each parent before its children, root
// first, and `map` links each original to its copy for the later remapping of references.
GameObject& CopyTree(const GameObject& original, Scene& scene, Transform* parent, CloneMap& map,
                     std::vector<std::pair<GameObject*, const GameObject*>>& made) {
  GameObject& copy = scene.CreateGameObject(original.name(), nullptr);
  copy.SetActive(false);  // stays asleep until the whole copy is wired
  // The parent is set before the local pose is written, so the copy has the original's local
  // values under its new parent.
  if (parent) copy.transform().SetParent(parent, false);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.transform().SetLocalPosition(original.transform().localPosition());
  copy.transform().SetLocalRotation(original.transform().localRotation());
  copy.transform().SetLocalScale(original.transform().localScale());
  map.Add(&original, &copy);
  made.emplace_back(&copy, &original);
  for (Transform* child : original.transform().children())
    CopyTree(child->gameObject(), scene, &copy.transform(), map, made);
  return copy;
}
}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
  GameObject& copy = Instantiate(original, parent);
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : SceneManager::buildingScene();
  if (!scene) scene = &SceneManager::GetActiveScene();
  CloneMap map;
  std::vector<std::pair<GameObject*, const GameObject*>> made;
  GameObject& root = CopyTree(original, *scene, parent, map, made);
  // Components are copied after every object exists, so references can be pointed at the copies.
  std::vector<Component*> copies;
  for (auto& [copy, from] : made) {
    for (auto& c : from->components_) {
      if (c->destroyRequested()) continue;
      std::unique_ptr<Component> clone = c->Clone();
      if (!clone) {
        Log::Warning("Instantiate: component {} of '{}' cannot be copied and was left out", c->TypeName(),
                     from->Path());
        continue;
      }
      map.Add(c.get(), clone.get());
      copies.push_back(clone.get());
      clone->gameObject_ = copy;
      copy->components_.push_back(std::move(clone));
      // Unlike Attach, this registers the component without waking it: its references still point
      // at the originals until the remapping below.
      Engine::Current().RegisterComponent(*copy->components_.back());
    }
  }
  // Needs the complete map, as a component on the root may refer to one on a child that was copied
  // later.
  for (Component* c : copies) c->RemapRefs(map);
  // Wake the copy with the original's activity.
  for (auto& [copy, from] : made)
    if (copy != &root) copy->activeSelf_ = from->activeSelf_;
  // The flags above are written directly because nothing under a sleeping root can be active, so
  // no hook is due. This call then wakes the whole tree at once, passing over children whose own
  // flag is off. For an inactive original it changes nothing, and the copy stays asleep.
  root.SetActive(original.activeSelf());
  return root;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (Scene* scene : SceneManager::allScenes()) {
    if (isPath) {
      // A leading slash is optional: "/Canvas/HUD" and "Canvas/HUD" search for the same path.
      std::string_view p = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
      GameObject* g = scene->FindByPath(p);
      // Each scene offers one candidate for a path; if that one is inactive or being destroyed,
      // the search goes on in the next scene.
      if (g && g->activeInHierarchy() && !g->destroyRequested_) return g;
      continue;
    }
    for (auto& o : scene->objects())
      if (o->name() == nameOrPath && o->activeInHierarchy() && !o->destroyRequested_) return o.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* scene : SceneManager::allScenes())
    for (auto& o : scene->objects())
      if (o->tag_ == tag && o->activeInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::allScenes())
    for (auto& o : scene->objects())
      if (o->tag_ == tag && o->activeInHierarchy() && !o->destroyRequested_) out.push_back(o.get());
  return out;
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (object) Engine::Current().RequestDestroy(*object, delay);
}

void GameObject::Destroy(Component* component, float delay) {
  if (component) Engine::Current().RequestDestroy(*component, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = &object->transform_.root()->gameObject();
  if (root != object) Log::Warning("DontDestroyOnLoad only works for root GameObjects; '{}' keeps its root alive", object->Path());
  Scene& ddol = SceneManager::dontDestroyOnLoadScene();
  if (root->scene_ == &ddol) return;
  Scene& from = *root->scene_;
  if (!from.activated_) {
    // Still being built: it wakes with its scene first, then moves (Engine::ActivateScene).
    if (std::find(from.keepOnLoad_.begin(), from.keepOnLoad_.end(), root) == from.keepOnLoad_.end())
      from.keepOnLoad_.push_back(root);
    return;
  }
  // Move the subtree's objects over, keeping their creation order.
  std::vector<std::unique_ptr<GameObject>> kept;
  // Ownership moves but the objects stay at their addresses, so pointers to them remain valid.
  // With A, R, B, r in the scene and r a child of R, the target gains R, r and this scene keeps A,
  // B.
  for (auto& o : from.objects_) {
    if (o && o->transform_.IsChildOf(root->transform_)) {
      o->scene_ = &ddol;
      ddol.objects_.push_back(std::move(o));
    } else {
      kept.push_back(std::move(o));
    }
  }
  from.objects_ = std::move(kept);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  // Setting the same layer again returns before the transform is told of a change.
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.Changed();
}

bool GameObject::activeInHierarchy() const {
  // Objects of a scene that is not activated yet count as inactive whatever their flags, so none
  // of their components wakes while the scene is being built.
  if (!activeSelf_ || !scene_->activated_) return false;
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes, as it is the "before" half of the comparison. Switching
  // on a child of an inactive parent gives false before and after, so no hook runs until the
  // parent itself is activated.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
  if (destroyRequested_ && freed_) return;
  const bool now = activeInHierarchy();
  if (now && !wasActive) Activate();
  if (!now && wasActive) Deactivate();
}

void GameObject::WakeComponents() {
  // Index loop: Awake may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The pointer stays valid if Awake adds components: the vector may move its owning pointers,
    // but not the components themselves.
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    if (!activeInHierarchy()) return;  // an Awake switched us off
    c->Wake();    // Awake, once
    c->Enable();  // OnEnable, when it was woken before and has been disabled since
  }
}

void GameObject::Activate() {
  WakeComponents();
  // Hooks may destroy, move or switch off children, so the list is taken as Refs and each child is
  // tested again before its turn. If an Awake switched this object off, no child passes the test.
  std::vector<Ref<GameObject>> kids;
  for (Transform* child : transform_.children()) kids.emplace_back(&child->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.get(); g && g->activeSelf_ && g->activeInHierarchy()) g->Activate();
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Coroutines are stopped before the component is disabled, so they are already gone when its
    // OnDisable runs.
    Engine::Current().scheduler().StopCoroutines(*c);
    c->Disable();
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* child : transform_.children()) kids.emplace_back(&child->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.get(); g && g->activeSelf_) g->Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set and the component stored and registered before Wake, so Awake can already
  // reach its object and its sibling components. On an inactive object Wake is left to
  // WakeComponents.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Current().RegisterComponent(c);
  if (activeInHierarchy()) c.Wake();
}

std::string GameObject::Path() const {
  std::string path = name();
  // Built from the leaf upwards: "Akill", then "HUD/Akill", then "Canvas/HUD/Akill".
  for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyRequested() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace hunt
