#pragma once
// The reflection registry: each game class lists its fields and operations by their design names,
// next to the class, so that the automation driver, a debug inspector and tests can reach them.
// Nothing in the game depends on it, except Invoke by name, which looks operations up here.
//
//   HUNT_REFLECT(GameManger) {
//     r.Instance(&GameManger::instance)
//      .Field("KillAnimalNo", &GameManger::KillAnimalNo)
//      .Op("AnimalKill", &GameManger::AnimalKill);
//   }
//
// Besides members, the builder takes fields read and written through functions, read-only computed
// values, fields with a JSON form of their own, and operations with a body of their own; no class fills
// a TypeInfo by hand.
#include <cstdlib>
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldRange.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonReader.h"
#include "platform/core/JsonValue.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

struct OpResult {
  bool ok = true;
  std::string error;         // one sentence when !ok
  std::optional<Json> value;  // when the operation returns something
};

struct FieldInfo {
  std::string name;
  std::function<Json(Object&)> get;
  // Writes the field from JSON [returns "" or an error sentence]; null when the field is read-only.
  std::function<std::string(Object&, const Json&)> set;
  // For fields that hold objects: the object at `index` (0 for a single one), or null.
  std::function<GameObject*(Object&, int index)> objectAt;
};

struct OpInfo {
  std::string name;
  int arity = 0;
  std::vector<std::string> parameterTypes;
  std::function<OpResult(Object&, const std::vector<std::string>&)> call;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::function<Object*()> instance;  // the registered single instance, when the class has one

  const FieldInfo* FindField(std::string_view field) const;
  // The overload of `op` with `arity` parameters, or null.
  const OpInfo* FindOp(std::string_view op, int arity) const;
  bool HasOp(std::string_view op) const;
};

class Reflection {
 public:
  static TypeInfo& Register(std::string typeName);
  static const TypeInfo* Find(std::string_view typeName);
  static std::vector<std::string> TypeNames();
  // A call of the parameterless operation `op` of `c`'s class that is safe after `c` dies; null when none.
  static std::function<void()> BindOperation(Component& c, std::string_view op);
};

// ---- Value conversions between C++ fields, JSON and driver arguments ----
namespace reflect {

std::string ObjectPath(const Object* o);
bool ParseBool(std::string_view text, bool& out);
bool ParseInt(std::string_view text, long long& out);
bool ParseFloat(std::string_view text, double& out);

template <class V>
struct Codec;  // ToJson(const V&), FromJson(const Json&, V&) -> bool, Parse(string, V&) -> bool, Name()

// FromJson of the plain values: the shared JSON type check (json::Read).
template <class V>
bool ReadJson(const Json& j, V& v) {
  return json::Read(j, v) == json::Fault::None;
}

// Codecs of object-holding values declare `readOnly`: the driver reads them but cannot write them.
template <class C>
constexpr bool IsReadOnly() {
  if constexpr (requires { C::readOnly; }) return C::readOnly;
  else return false;
}

template <>
struct Codec<bool> {
  static Json ToJson(bool v) { return v; }
  // A boolean, or a whole number (0 is false), as a driver script may write it.
  static bool FromJson(const Json& j, bool& v) {
    if (!j.is_number_integer()) return ReadJson(j, v);
    v = j.get<long long>() != 0;
    return true;
  }
  static bool Parse(const std::string& s, bool& v) { return ParseBool(s, v); }
  static const char* Name() { return "bool"; }
};

template <class V>
  requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct Codec<V> {
  static Json ToJson(V v) { return v; }
  static bool FromJson(const Json& j, V& v) { return ReadJson(j, v); }
  static bool Parse(const std::string& s, V& v) {
    long long x;
    return ParseInt(s, x) && FromJson(Json(x), v);
  }
  static const char* Name() { return "int"; }
};

template <class V>
  requires std::is_floating_point_v<V>
struct Codec<V> {
  static Json ToJson(V v) { return v; }
  static bool FromJson(const Json& j, V& v) { return ReadJson(j, v); }
  static bool Parse(const std::string& s, V& v) {
    double x;
    return ParseFloat(s, x) && FromJson(Json(x), v);
  }
  static const char* Name() { return "float"; }
};

template <class V>
  requires std::is_enum_v<V>
struct Codec<V> {
  static Json ToJson(V v) { return static_cast<long long>(v); }
  static bool FromJson(const Json& j, V& v) {
    std::underlying_type_t<V> x;
    if (!ReadJson(j, x)) return false;
    v = static_cast<V>(x);
    return true;
  }
  static bool Parse(const std::string& s, V& v) {
    long long x;
    return ParseInt(s, x) && FromJson(Json(x), v);
  }
  static const char* Name() { return "int"; }
};

template <>
struct Codec<std::string> {
  static Json ToJson(const std::string& v) { return v; }
  static bool FromJson(const Json& j, std::string& v) { return ReadJson(j, v); }
  static bool Parse(const std::string& s, std::string& v) {
    v = s;
    return true;
  }
  static const char* Name() { return "string"; }
};

template <>
struct Codec<Vector2> {
  static Json ToJson(Vector2 v) { return Json::array({v.x, v.y}); }
  static bool FromJson(const Json& j, Vector2& v) { return ReadJson(j, v); }
  static bool Parse(const std::string& s, Vector2& v);
  static const char* Name() { return "vector2"; }
};

template <>
struct Codec<Vector3> {
  static Json ToJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
  static bool FromJson(const Json& j, Vector3& v) { return ReadJson(j, v); }
  static bool Parse(const std::string& s, Vector3& v);
  static const char* Name() { return "vector3"; }
};

template <>
struct Codec<Color> {
  static Json ToJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool FromJson(const Json& j, Color& c) { return ReadJson(j, c); }
  static bool Parse(const std::string& s, Color& c);
  static const char* Name() { return "color"; }
};

template <class T>
GameObject* AsGameObject(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) return p;
  else if constexpr (std::is_base_of_v<Component, T>) return &p->gameObject();
  else return dynamic_cast<GameObject*>(static_cast<Object*>(p));
}

template <class T>
struct Codec<Ref<T>> {
  static Json ToJson(const Ref<T>& r) {
    GameObject* g = AsGameObject(r.get());
    return g ? Json(g->Path()) : Json(nullptr);
  }
  static constexpr bool readOnly = true;
  static bool Parse(const std::string&, Ref<T>&) { return false; }
  static const char* Name() { return "object"; }
  static GameObject* ObjectAt(const Ref<T>& r, int index) { return index == 0 ? AsGameObject(r.get()) : nullptr; }
};

template <class T>
struct Codec<T*> {
  static Json ToJson(T* p) {
    GameObject* g = AsGameObject(p);
    return g ? Json(g->Path()) : Json(nullptr);
  }
  static constexpr bool readOnly = true;
  static bool Parse(const std::string&, T*&) { return false; }
  static const char* Name() { return "object"; }
  static GameObject* ObjectAt(T* p, int index) { return index == 0 ? AsGameObject(p) : nullptr; }
};

template <class V>
struct Codec<std::vector<V>> {
  static Json ToJson(const std::vector<V>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Codec<V>::ToJson(e));
    return a;
  }
  static constexpr bool readOnly = IsReadOnly<Codec<V>>();
  static bool FromJson(const Json& j, std::vector<V>& v) {
    if constexpr (readOnly) {
      return false;
    } else {
    if (!j.is_array()) return false;
    std::vector<V> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!Codec<V>::FromJson(j[i], out[i])) return false;
    v = std::move(out);
    return true;
    }
  }
  static bool Parse(const std::string& s, std::vector<V>& v) {
    const std::optional<Json> j = json::Parse(s);
    return j && FromJson(*j, v);
  }
  static const char* Name() { return "list"; }
  static GameObject* ObjectAt(const std::vector<V>& v, int index) {
    if constexpr (requires(const V& e) { Codec<V>::ObjectAt(e, 0); }) {
      if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
      return Codec<V>::ObjectAt(v[static_cast<std::size_t>(index)], 0);
    } else {
      return nullptr;
    }
  }
};

template <class A>
using Arg = std::remove_cvref_t<A>;

// The result and parameters of a callable's call operator, the first parameter (the object) left out.
template <class F>
struct Body : Body<decltype(&F::operator())> {};
template <class C, class R, class S, class... A>
struct Body<R (C::*)(S, A...) const> {
  using Result = R;
  using Self = S;
  using Params = std::tuple<A...>;
};
template <class C, class R, class S, class... A>
struct Body<R (C::*)(S, A...)> : Body<R (C::*)(S, A...) const> {};

}  // namespace reflect

template <class T>
class Reflect {
 public:
  static Reflect Begin(std::string name) { return Reflect(Reflection::Register(std::move(name))); }

  // The class's single instance, kept in a static pointer of the class.
  Reflect& Instance(T** staticField) {
    info_->instance = [staticField]() -> Object* { return *staticField; };
    return *this;
  }
  Reflect& Instance(std::function<T*()> get) {
    info_->instance = [get = std::move(get)]() -> Object* { return get(); };
    return *this;
  }

  template <class V>
  Reflect& Field(std::string name, V T::*member) {
    using C = reflect::Codec<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.get = [member](Object& o) { return C::ToJson(static_cast<T&>(o).*member); };
    if constexpr (!reflect::IsReadOnly<C>()) {
      f.set = [member, n = f.name](Object& o, const Json& j) -> std::string {
        V v{};
        if (!C::FromJson(j, v)) return WrongValue<C>(n, j);
        static_cast<T&>(o).*member = std::move(v);
        return "";
      };
    }
    if constexpr (requires(const V& v) { C::ObjectAt(v, 0); }) {
      f.objectAt = [member](Object& o, int i) { return C::ObjectAt(static_cast<T&>(o).*member, i); };
    }
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A numeric field whose writes from the driver must lie in `range` [an error sentence names the range].
  template <class V>
    requires std::is_arithmetic_v<V>
  Reflect& Field(std::string name, V T::*member, reflect::Range<V> range) {
    using C = reflect::Codec<V>;
    Field(std::move(name), member);
    FieldInfo& f = info_->fields.back();
    f.set = [member, range, n = f.name](Object& o, const Json& j) -> std::string {
      V v{};
      if (!C::FromJson(j, v)) return WrongValue<C>(n, j);
      if (!range.Holds(v))
        return fmt::format("Field {} must be from {} to {}{}, not {}.", n, range.min, range.max, range.unit, json::Text(j));
      static_cast<T&>(o).*member = v;
      return "";
    };
    return *this;
  }

  // A field read and written through functions, so that the driver's writes go through the same limits
  // as game code (a fill amount stays clamped, a toggle fires its event) [get: V(const T&), set: void(T&, V);
  // V defaults to what get returns].
  template <class V = void, class Get, class Set>
  Reflect& Field(std::string name, Get get, Set set) {
    using W = ValueOf<V, Get>;
    using C = reflect::Codec<W>;
    std::string n = name;
    return JsonField(
        std::move(name), [get](T& self) { return C::ToJson(get(self)); },
        [set, n = std::move(n)](T& self, const Json& j) -> std::string {
          W v{};
          if (!C::FromJson(j, v)) return WrongValue<C>(n, j);
          set(self, std::move(v));
          return "";
        });
  }

  // A read-only value computed by `get` [V(const T&); V defaults to what get returns].
  template <class V = void, class Get>
  Reflect& Property(std::string name, Get get) {
    using C = reflect::Codec<ValueOf<V, Get>>;
    return JsonField(std::move(name), [get](T& self) { return C::ToJson(get(self)); });
  }

  // A field with a JSON form of its own [get: Json(T&); set: std::string(T&, const Json&), "" or an error
  // sentence; without set the field is read-only].
  template <class Get>
  Reflect& JsonField(std::string name, Get get) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [get](Object& o) -> Json { return get(static_cast<T&>(o)); };
    info_->fields.push_back(std::move(f));
    return *this;
  }
  template <class Get, class Set>
  Reflect& JsonField(std::string name, Get get, Set set) {
    JsonField(std::move(name), std::move(get));
    info_->fields.back().set = [set](Object& o, const Json& j) -> std::string { return set(static_cast<T&>(o), j); };
    return *this;
  }

  template <class R, class... A>
  Reflect& Op(std::string name, R (T::*fn)(A...)) {
    return AddOp<R, A...>(std::move(name), [fn](T& self, A... a) -> R { return (self.*fn)(std::forward<A>(a)...); });
  }
  template <class R, class... A>
  Reflect& Op(std::string name, R (T::*fn)(A...) const) {
    return AddOp<R, A...>(std::move(name), [fn](T& self, A... a) -> R { return (self.*fn)(std::forward<A>(a)...); });
  }
  // An operation with a body of its own, for what no member function fits (a parameter no driver argument
  // can carry, say) [body: R(T&, A...); its parameters are parsed from the arguments like a member's].
  template <class Fn>
    requires requires { &Fn::operator(); }
  Reflect& Op(std::string name, Fn body) {
    using B = reflect::Body<Fn>;
    static_assert(std::is_same_v<typename B::Self, T&>, "an operation body takes the object as T& first");
    return OpFromBody<typename B::Result>(std::move(name), std::move(body), static_cast<typename B::Params*>(nullptr));
  }

 private:
  explicit Reflect(TypeInfo& info) : info_(&info) {}

  template <class V, class Get>
  using ValueOf = std::conditional_t<std::is_void_v<V>, std::remove_cvref_t<std::invoke_result_t<Get&, T&>>, V>;

  template <class C>
  static std::string WrongValue(const std::string& field, const Json& j) {
    return "Field " + field + " takes a " + C::Name() + " value, not " + json::Text(j) + ".";
  }

  template <class R, class Fn, class... A>
  Reflect& OpFromBody(std::string name, Fn body, std::tuple<A...>*) {
    return AddOp<R, A...>(std::move(name), std::move(body));
  }

  template <class R, class... A, class Call>
  Reflect& AddOp(std::string name, Call call) {
    OpInfo op;
    op.name = std::move(name);
    op.arity = sizeof...(A);
    op.parameterTypes = {reflect::Codec<reflect::Arg<A>>::Name()...};
    op.call = [call, n = op.name](Object& o, const std::vector<std::string>& args) -> OpResult {
      return Invoke<R, A...>(call, static_cast<T&>(o), args, n, std::index_sequence_for<A...>{});
    };
    info_->ops.push_back(std::move(op));
    return *this;
  }

  template <class R, class... A, class Call, std::size_t... I>
  static OpResult Invoke(const Call& call, T& self, const std::vector<std::string>& args, const std::string& name,
                         std::index_sequence<I...>) {
    if (args.size() != sizeof...(A))
      return {false, name + " takes " + std::to_string(sizeof...(A)) + " arguments.", std::nullopt};
    std::tuple<reflect::Arg<A>...> values;
    std::string error;
    (void)((ParseOne<reflect::Arg<A>>(args[I], std::get<I>(values), I, name, error)) && ...);
    if (!error.empty()) return {false, error, std::nullopt};
    OpResult result;
    if constexpr (std::is_void_v<R>) {
      call(self, std::get<I>(values)...);
    } else {
      result.value = reflect::Codec<std::remove_cvref_t<R>>::ToJson(call(self, std::get<I>(values)...));
    }
    return result;
  }

  template <class V>
  static bool ParseOne(const std::string& text, V& out, std::size_t index, const std::string& name, std::string& error) {
    if (reflect::Codec<V>::Parse(text, out)) return true;
    error = "Argument " + std::to_string(index + 1) + " of " + name + " must be a " + reflect::Codec<V>::Name() +
            ", not \"" + text + "\".";
    return false;
  }

  TypeInfo* info_;
};

}  // namespace hunt

// Registers the fields and operations of class T at start-up; the body fills `r` (a Reflect<T>&).
#define HUNT_REFLECT(T)                                                                   \
  static void HuntReflect_##T(::hunt::Reflect<T>& r);                                     \
  [[maybe_unused]] static const bool hunt_reflect_registered_##T = [] {                   \
    auto r = ::hunt::Reflect<T>::Begin(#T);                                               \
    HuntReflect_##T(r);                                                                   \
    return true;                                                                          \
  }();                                                                                    \
  static void HuntReflect_##T([[maybe_unused]] ::hunt::Reflect<T>& r)
