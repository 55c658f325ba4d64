#pragma once
// Position, rotation and scale of a game object, relative to its parent.
//
// The world pose is composed through the parents when it is first read after a change and kept until the
// transform or one of its ancestors changes again, so reading it (physics reads every collider's each
// step) costs one look unless something moved. A change marks the transform and its descendants; a
// marked transform's descendants are all marked, so marking stops at the first one already marked.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

class GameObject;

// Something outside the object model that follows a few transforms (the physics world follows those of
// its colliders' objects) and wants to hear when one of them may have changed, instead of reading them
// all before each step: its world pose or scale (it, an ancestor or its parent changed) or its object's
// layer. A transform that changes again before anyone reads its pose is not told again: the watcher
// reads the pose when it answers, and from then on hears of the next change.
class TransformWatcher {
 public:
  // `tag` is the one the watcher gave to Transform::Watch.
  virtual void TransformChanged(std::uint32_t tag) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }
  // Local rotation as Euler angles [degrees].
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  // World-space values, composed through the parent chain.
  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  // Scale of the whole chain, multiplied component-wise (no shear).
  Vector3 lossyScale() const { return World().scale; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Point and direction conversions between this transform's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  // Turns the transform so that its forward points at `worldPoint`.
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

  Transform* parent() const { return parent_; }
  // Re-parents within the same scene; keeps the world pose when `keepWorld` [null: becomes a root].
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child at `index` in creation order, or null when out of range.
  Transform* GetChild(int index) const;
  // A direct child by name, or a descendant by a path such as "HUD/Akill"; null when absent.
  Transform* Find(std::string_view nameOrPath) const;
  Transform* root();
  bool IsChildOf(const Transform& ancestor) const;

  // Hands the transform to `watcher` (null: to none), which is told with `tag` when it may have changed.
  // One watcher at a time; a transform whose pose is not read since its last change is reported at once.
  void Watch(TransformWatcher* watcher, std::uint32_t tag);
  TransformWatcher* watcher() const { return watcher_; }
  std::uint32_t watchTag() const { return watchTag_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();

  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
  };
  // The world pose, composed afresh when marked.
  const Pose& World() const {
    if (stale_) Compose();
    return world_;
  }
  void Compose() const;
  // This transform changed: its world pose and every descendant's must be composed again.
  void Moved();
  // Tells the watcher, if any.
  void Changed() const {
    if (watcher_) watcher_->TransformChanged(watchTag_);
  }

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Pose world_;
  mutable bool stale_ = true;
  std::uint32_t watchTag_ = 0;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace hunt
