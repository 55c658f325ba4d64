#pragma once
// Base of everything the engine can destroy (game objects and components), and Ref<T>, the weak handle
// through which one object refers to another that may be destroyed first.
//
// Every object carries a small shared life token. Destroying the object clears the token, so every Ref
// to it reads as null from then on, without the object having to know who refers to it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hunt {

class Object;

struct LifeToken {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the run [> 0]; a copy gets a new id.
  std::uint64_t id() const { return id_; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }

 protected:
  // A copy is a new object: same name, its own identity.
  Object(const Object& other);

 private:
  std::shared_ptr<LifeToken> life_;
  std::string name_;
  std::uint64_t id_;
};

// Maps the objects of a copied hierarchy to their copies, so that references inside the copy
// can be pointed at the copy instead of the original (see Component::RemapRefs).
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original`, or null when it was not part of the copied hierarchy.
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) { Reset(other.get()); }

  // The target, or null once it has been destroyed.
  T* get() const { return life_ && life_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->life() : nullptr;
  }
  // Points the handle at the copy of its target when the target was copied along with its holder.
  void Remap(const CloneMap& map) {
    if (T* t = get()) {
      if (Object* copy = map.Find(t)) Reset(static_cast<T*>(copy));
    }
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace hunt
