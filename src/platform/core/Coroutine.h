#pragma once
// Resumable step sequences: C++20 coroutines run by the engine on the main loop.
//
//   Routine PlayText() {
//     for (char c : story) { txt += c; co_await WaitForSeconds(Speed); }
//   }
//   StartCoroutine("PlayText", PlayText());
//
// A Routine may await WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitUntil,
// anything with an `isDone()` (a scene load, a web request), another Routine (runs it to its end,
// inline) or a CoroutineWait on a started coroutine. Waits are checked once a frame, after Update.
// Routines are lazy: nothing runs until StartCoroutine, which runs the first part at once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <concepts>
#include <utility>

namespace hunt {

struct CoroutineTask;

// What the innermost awaiting coroutine of a task is waiting for.
struct CoroutineWaitState {
  enum class Kind { None, Seconds, RealSeconds, Frame, Predicate, Task };
  Kind kind = Kind::None;
  double until = 0;               // Seconds: game time; RealSeconds: unscaled time
  std::int64_t afterFrame = 0;    // never resumed in the frame that started the wait
  std::function<bool()> ready;    // Predicate
  std::uint64_t task = 0;         // Task
};

class Routine {
 public:
  struct promise_type {
    CoroutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a Routine runs it inline; the awaiting coroutine goes on when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Base of the engine's waits: records what the innermost coroutine waits for.
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
  CoroutineWaitState state;
};

// Waits `seconds` of game time [s, Limit: >= 0]; stands still while the time scale is 0.
WaitAwaiter WaitForSeconds(double seconds);
// Waits `seconds` of unscaled time [s].
WaitAwaiter WaitForSecondsRealtime(double seconds);
// Waits until the next frame.
WaitAwaiter NextFrame();
// Waits until `ready()` is true; checked once a frame (not at once).
WaitAwaiter WaitUntil(std::function<bool()> ready);
// Waits until the coroutine with this task id has ended (or was stopped).
WaitAwaiter WaitForCoroutine(std::uint64_t taskId);

// Anything with a const isDone() (asynchronous scene loads, web requests) can be awaited.
template <class T>
  requires requires(const T& t) { { t.isDone() } -> std::convertible_to<bool>; }
WaitAwaiter operator co_await(const std::shared_ptr<T>& op) {
  return WaitUntil([op] { return op->isDone(); });
}

}  // namespace hunt
