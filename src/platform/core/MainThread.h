#pragma once
// The main-thread queue: other threads (ad and analytics SDK callbacks, web results) post work here;
// the engine runs it at the start of the next frame, in the order it was posted.
//
// Each engine owns one (a subsystem, made with the engine). Posts go to the queue of the running engine;
// an engine made inside another has a queue of its own, and the outer one's is left as it was.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

namespace hunt {

class MainThread : public Subsystem {
 public:
  // Queues `fn` for the main loop of the running engine. Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (work posted while running waits for the next call) [returns the count].
  static int Drain();
  static std::size_t pending();
  // True on the thread that created the running engine.
  static bool IsMainThread();
  // Forgets everything queued and not yet run [for tests].
  static void Clear();

  // ---- Hopping to the main loop from a service's callback ----
  // The call goes to the queue of the engine that was running when Bind was called (dropped if that
  // engine has ended). `self` is an engine object (a component, a game object: anything the engine destroys), given as a
  // pointer or a Ref, on the main loop. It is held by its Ref, so a call whose object has been destroyed
  // by the time the queue runs is dropped. Objects that are not engine objects have no life token to
  // check and cannot be bound.

  // A callable for a service to call from any thread with its callback's arguments: each call posts
  // self->method(bound..., arguments...) to the queue, with copies of both (the arguments may live on
  // the caller's stack). The callable may be copied and called any number of times, from any thread.
  template <class C, class M, class... B>
  static auto Bind(Ref<C> self, M method, B... bound) {
    return Hop<false>(std::move(self), method, std::move(bound)...);
  }
  template <class C, class M, class... B>
  static auto Bind(C* self, M method, B... bound) {
    return Hop<false>(Ref<C>(self), method, std::move(bound)...);
  }
  // As Bind, but a call made on the main loop runs at once, as a direct call would; from other threads it
  // is posted. For services whose callback may come either way and whose callers expect the direct result.
  template <class C, class M, class... B>
  static auto BindOrCall(C* self, M method, B... bound) {
    return Hop<true>(Ref<C>(self), method, std::move(bound)...);
  }

  ~MainThread() override;
  void FrameStart() override;

  struct Queue;  // one engine's queue (MainThread.cpp)

 private:
  friend class Engine;
  MainThread();

  // The running engine's queue, and a post to a queue that may have ended with its engine.
  static std::weak_ptr<Queue> CurrentQueue();
  static void PostTo(const std::weak_ptr<Queue>& queue, std::function<void()> fn);

  template <bool CallHere, class C, class M, class... B>
    requires std::is_member_function_pointer_v<M>
  static auto Hop(Ref<C> self, M method, B... bound) {
    return [self = std::move(self), method, queue = CurrentQueue(), ... bound = std::move(bound)](
               const auto&... args) {
      // Copies made here, on the caller's thread; the task owns them and hands them to the call.
      auto task = [self, method, bound..., ... args = args]() mutable {
        if (C* target = self.get()) std::invoke(method, *target, std::move(bound)..., std::move(args)...);
      };
      if (CallHere && IsMainThread()) task();
      else PostTo(queue, std::move(task));
    };
  }

  std::shared_ptr<Queue> queue_;
  std::shared_ptr<Queue> previous_;
};

}  // namespace hunt
