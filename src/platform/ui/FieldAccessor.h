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
    using C = reflect::Codec<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.get = [get](Object& o) { return C::ToJson(get(static_cast<const T&>(o))); };
    f.set = [set, n = f.name](Object& o, const Json& j) -> std::string {
      V v{};
      if (!C::FromJson(j, v)) return "Field " + n + " takes a " + C::Name() + " value, not " + j.dump() + ".";
      set(static_cast<T&>(o), std::move(v));
      return "";
    };
    Reflection::Register(std::string(typeName)).fields.push_back(std::move(f));
  }
  // Adds the read-only field `name` to the registered class `typeName` [get: V(const T&)].
  template <class T, class V, class Get>
  static void AddReadOnly(std::string_view typeName, std::string name, Get get) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [get](Object& o) { return reflect::Codec<V>::ToJson(get(static_cast<const T&>(o))); };
    Reflection::Register(std::string(typeName)).fields.push_back(std::move(f));
  }
};

}  // namespace hunt
