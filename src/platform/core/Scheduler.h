#pragma once
// Timed calls (Invoke family) and coroutine tasks of components, run by the engine once a frame
// after Update. Timed calls count game time: at time scale 0 nothing fires, at 0.1 everything takes
// ten times longer. Every entry belongs to a component and dies with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace hunt {

class Component;
class GameObject;

struct CoroutineTask {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Routine root;
  std::coroutine_handle<> leaf;
  CoroutineWaitState wait;
  bool running = false;   // being resumed right now
  bool finished = false;  // ran to its end, failed, or was stopped
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // ---- Timed calls ----
  // Schedules `fn` after `delay` game seconds, then every `period` seconds when period >= 0 [s].
  void AddInvoke(Component& owner, std::string name, double delay, double period, std::function<void()> fn);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  bool IsInvoking(const Component& owner) const;
  // Runs every call due by now, earliest first; calls added meanwhile wait for the next frame.
  void RunDueInvokes();
  std::size_t invokeCount() const;

  // ---- Coroutines ----
  // Runs `routine` up to its first wait and keeps it as a task of `owner` [returns the task id > 0].
  std::uint64_t StartCoroutine(Component& owner, std::string name, Routine routine);
  void StopCoroutine(const Component& owner, std::string_view name);
  void StopCoroutines(const Component& owner);
  bool IsRunning(std::uint64_t taskId) const;
  bool IsRunning(const Component& owner, std::string_view name) const;
  // Resumes every task whose wait is over, in the order they were started.
  void ResumeDue();
  std::size_t coroutineCount() const;

  // Drops everything of a component that is being destroyed.
  void Forget(const Component& owner);
  // Stops every task and drops every call (engine shutdown).
  void Clear();

  // The scheduler of the running engine.
  static Scheduler& Current();

 private:
  // What each frame's look for due calls reads comes first, so that it reads one line of each.
  struct InvokeEntry {
    double due;
    bool cancelled = false;
    std::uint64_t seq;
    Component* owner;
    double period;  // < 0: once
    Ref<Object> alive;
    std::string name;
    std::function<void()> fn;
  };
  bool WaitOver(const CoroutineTask& task) const;
  void Resume(CoroutineTask& task);
  void Stop(CoroutineTask& task);
  void Compact();

  std::vector<InvokeEntry> invokes_;
  // Some entry was cancelled or ran its last time since the list was last compacted.
  bool invokesDropped_ = false;
  std::vector<std::unique_ptr<CoroutineTask>> tasks_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextTask_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace hunt
