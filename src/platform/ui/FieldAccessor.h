#pragma once
// Registers a reflected field that is read and written through a component's getter and setter, so that
// the driver's `field`/`setfield` go through the same limits as game code (a fill amount stays clamped,
// a toggle fires its event). Used from HUNT_REFLECT bodies of the UI and media components; `typeName`
// must be the class's reflection name (its HUNT_COMPONENT name).
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Reflection.h"

namespace hunt {

class FieldAccessor {
 public:
  // Adds field `name` to the registered class `typeName` [get: V(const T&), set: void(T&, V)].
  template <class T, class V, class Get, class Set>
  static void Add(std::string_view typeName, std::string name, Get get, Set set) {
    Reflect<T>::Begin(std::string(typeName)).template Field<V>(std::move(name), std::move(get), std::move(set));
  }
  // Adds the read-only field `name` to the registered class `typeName` [get: V(const T&)].
  template <class T, class V, class Get>
  static void AddReadOnly(std::string_view typeName, std::string name, Get get) {
    Reflect<T>::Begin(std::string(typeName)).template Property<V>(std::move(name), std::move(get));
  }
};

}  // namespace hunt
