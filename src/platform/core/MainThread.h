#pragma once
// The main-thread queue: other threads (ad and analytics SDK callbacks, web results) post work here;
// the engine runs it at the start of the next frame, in the order it was posted.
#include <functional>

namespace hunt {

class MainThread {
 public:
  // Queues `fn` for the main loop. Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (work posted while running waits for the next call) [returns the count].
  static int Drain();
  static std::size_t pending();
  // True on the thread that created the running engine.
  static bool IsMainThread();
  static void MarkMainThread();
  static void Clear();
};

}  // namespace hunt
