#pragma once
// Event<Args...>: what a button, toggle or slider tells its listeners (onClick, onValueChanged).
//
// Two kinds of listener:
//  - runtime listeners: std::function added by code (AddListener), removed by id or all at once;
//  - persistent listeners: an operation of a component named as the scene builder wires it
//    ("Canvas/HUD/Pause" -> UI_Manager.PauseGame). They are called through reflection, read as nothing
//    once their component is destroyed, survive RemoveAllListeners, and are the only listeners a copy
//    (Instantiate) keeps; RemapRefs points them at the copied components.
// Invoke runs the persistent listeners, then the runtime ones, in the order they were added. It is safe
// for a listener to add or remove listeners (itself included) while it runs: a listener removed during
// an Invoke does not run later in it, one added during an Invoke first runs at the next. Exceptions
// thrown by a listener are logged and the remaining listeners still run. Main thread only.
#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace hunt {

// Names one runtime listener of an event [> 0; 0 names none].
using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy keeps the persistent listeners only (runtime listeners belong to the code that added them).
  Event(const Event& other) : persistent_(other.persistent_) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      persistent_ = other.persistent_;
      ClearRuntime();
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Adds a runtime listener [returns its id; an empty function is refused with a warning and gives 0].
  ListenerId AddListener(Listener fn) {
    if (!fn) {
      Log::Warning("Event: an empty listener was not added");
      return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->fn = std::move(fn);
    entry->id = nextId_++;
    listeners_.push_back(entry);
    return entry->id;
  }
  // Removes the runtime listener `id` [returns false when no such listener is present].
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  // Removes every runtime listener; persistent listeners stay.
  void RemoveAllListeners() { ClearRuntime(); }

  // Adds a persistent call of `target`'s registered operation `op`: the overload with as many
  // parameters as the event has arguments (they are passed on), else the parameterless one. Refused
  // with an error when `target`'s class registers no such operation [returns false then].
  bool AddPersistentListener(Component& target, std::string op) {
    const TypeInfo* type = Reflection::Find(target.TypeName());
    if (!type || (!type->FindOp(op, static_cast<int>(sizeof...(Args))) && !type->FindOp(op, 0))) {
      Log::Error("Event: {} has no operation {} to call; the listener was not added", target.TypeName(), op);
      return false;
    }
    persistent_.push_back({Ref<Component>(&target), std::move(op), {}, false});
    return true;
  }
  // A persistent listener that calls `op` of `target` with one argument fixed when it is wired (a level
  // button calling SelectLevel(3)); the event's own arguments are not passed. [false, with an error, when
  // the class has no one-argument operation `op`]
  template <class A>
  bool AddPersistentListener(Component& target, std::string op, const A& argument) {
    const TypeInfo* type = Reflection::Find(target.TypeName());
    if (!type || !type->FindOp(op, 1)) {
      Log::Error("Event: {} has no operation {} of one argument to call; the listener was not added",
                 target.TypeName(), op);
      return false;
    }
    persistent_.push_back({Ref<Component>(&target), std::move(op), ArgText(argument), true});
    return true;
  }

  // Runtime listeners present [>= 0].
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  // Persistent listeners present, those whose component is gone included [>= 0].
  int persistentCount() const { return static_cast<int>(persistent_.size()); }
  // The persistent listeners as "path:Class.op", "path:Class.op(argument)" for a fixed argument
  // ("<destroyed>.op" once the component is gone).
  std::vector<std::string> persistentTargets() const {
    std::vector<std::string> out;
    for (const auto& p : persistent_) {
      const std::string call = p.bound ? fmt::format("{}({})", p.op, p.argument) : p.op;
      if (Component* c = p.target.get()) out.push_back(fmt::format("{}:{}.{}", c->gameObject().Path(), c->TypeName(), call));
      else out.push_back("<destroyed>." + call);
    }
    return out;
  }

  // Calls every listener with `args` (see the header comment for the order and the safety rules).
  void Invoke(Args... args) {
    const std::vector<Persistent> persistent = persistent_;
    const std::vector<std::shared_ptr<Entry>> runtime = listeners_;
    for (const auto& p : persistent) Guarded([&] { CallPersistent(p, args...); });
    for (const auto& entry : runtime) {
      if (!entry->removed) Guarded([&] { entry->fn(args...); });
    }
  }

  // Points persistent listeners at the copies of their components after a hierarchy was copied.
  void RemapRefs(const CloneMap& map) {
    for (auto& p : persistent_) p.target.Remap(map);
  }

 private:
  struct Entry {
    Listener fn;
    ListenerId id = 0;
    bool removed = false;
  };
  struct Persistent {
    Ref<Component> target;
    std::string op;
    std::string argument;  // the fixed argument, when `bound`
    bool bound = false;
  };

  void ClearRuntime() {
    for (auto& e : listeners_) e->removed = true;
    listeners_.clear();
  }

  // Runs one listener; nothing it throws escapes into the caller's frame.
  template <class F>
  static void Guarded(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error("Event: a listener failed: {}", e.what());
    } catch (...) {
      Log::Error("Event: a listener failed");
    }
  }

  template <class A>
  static std::string ArgText(const A& a) {
    if constexpr (std::is_same_v<std::remove_cvref_t<A>, bool>) return a ? "true" : "false";
    else if constexpr (std::is_convertible_v<const A&, std::string>) return std::string(a);
    else return fmt::format("{}", a);
  }

  static void CallPersistent(const Persistent& p, const Args&... args) {
    Component* target = p.target.get();
    if (!target) return;
    const TypeInfo* type = Reflection::Find(target->TypeName());
    if (!type) return;
    OpResult result;
    if (p.bound) {
      const OpInfo* one = type->FindOp(p.op, 1);
      if (!one) return;
      result = one->call(*target, {p.argument});
    } else if (const OpInfo* withArgs = type->FindOp(p.op, static_cast<int>(sizeof...(Args)))) {
      result = withArgs->call(*target, {ArgText(args)...});
    } else if (const OpInfo* bare = type->FindOp(p.op, 0)) {
      result = bare->call(*target, {});
    } else {
      return;
    }
    if (!result.ok) Log::Error("Event: {}.{} failed: {}", target->TypeName(), p.op, result.error);
  }

  std::vector<Persistent> persistent_;
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace hunt
