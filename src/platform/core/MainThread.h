#pragma once
// The main-thread queue: other threads (ad and analytics SDK callbacks, web results) post work here;
// the engine runs it at the start of the next frame, in the order it was posted.
//
// Each engine owns one (a subsystem, made with the engine). Posts go to the queue of the running engine;
// an engine made inside another has a queue of its own, and the outer one's is left as it was.
#include <functional>
#include <memory>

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

  ~MainThread() override;
  void FrameStart() override;

  struct Queue;  // one engine's queue (MainThread.cpp)

 private:
  friend class Engine;
  MainThread();

  std::shared_ptr<Queue> queue_;
  std::shared_ptr<Queue> previous_;
};

}  // namespace hunt
