/*
 * Keeps a tree of poses consistent. Setters store parent-relative values, and world values are
 * worked out on demand from the parent's world pose. The world-space setters convert to local
 * values first and then call Moved, which marks the subtree and tells the watchers. Reading a
 * world value is what clears a mark, so even a const read here can write the cached pose. Parent
 * and child links are plain pointers that SetParent and DetachFromParent change in pairs.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace hunt {

void Transform::Compose() const {
  if (parent_) {
    // Reading the parent through World() composes stale ancestors first, so a freshly composed
    // transform never rests on an outdated parent. With an unrotated parent at x = 1 and scale 2,
    // a local x of 3 gives 1 + 2 * 3 = 7.
    const Pose& p = parent_->World();
    world_.position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition_);
    world_.rotation = (p.rotation * localRotation_).normalized();
    world_.scale = Vector3::Scale(p.scale, localScale_);
  } else {
    world_ = {localPosition_, localRotation_, localScale_};
  }
  stale_ = false;
}

void Transform::Moved() {
  if (stale_) return;  // and so is everything below it, and their watchers have heard of it
  // The mark is set before the watcher is told, so a watcher that reads the pose in its callback
  // gets a newly composed one.
  stale_ = true;
  Changed();
  for (Transform* c : children_) c->Moved();
}

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

void Transform::SetRotation(Quaternion world) {
  world = world.normalized();
  localRotation_ = parent_ ? (parent_->rotation().conjugate() * world).normalized() : world;
  Moved();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 d = rotation().conjugate() * (world - position());
  Vector3 s = lossyScale();
  // An axis scaled to almost nothing cannot be undone; it yields 0 instead of a huge or infinite
  // coordinate.
  auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : 0.0f; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 dir = worldPoint - position();
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // The world values must be read before the links change. Reading them also clears this
  // transform's mark, so the Moved calls that follow are not cut short.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  if (keepWorld) {
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : v; };
    localScale_ = {safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)};
  }
  Moved();
  owner_->HierarchyActivityChanged(wasActive);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
}

void Transform::Watch(TransformWatcher* watcher, std::uint32_t tag) {
  watcher_ = watcher;
  watchTag_ = tag;
  if (stale_) Changed();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with a matching name is taken and the search never backtracks, so a later
    // sibling of the same name is not tried when the rest of the path fails.
    for (Transform* c : at->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace hunt
