#pragma once
// A member that a copy does not inherit: Instantiate copies a component's scene values, but state
// that ties one object to a running system (a crowd slot, a handle to a sibling component) must
// start afresh in the copy.
namespace hunt {

template <class T>
class FreshOnCopy {
 public:
  FreshOnCopy() = default;
  // A copy starts from T{} whatever the original holds.
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) {
    value_ = T{};
    return *this;
  }

  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }

 private:
  T value_{};
};

}  // namespace hunt
