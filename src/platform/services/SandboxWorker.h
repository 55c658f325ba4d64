#pragma once
// The worker thread of one sandbox client, with a queue of work timed on simulated seconds. It registers
// with SandboxClock: each TickSandboxes advances its clock and waits (a handshake) until the worker has run
// every item due by the new time, oldest due first, equal times in the order scheduled. Nothing runs
// between ticks, so delivery never depends on wall-clock luck.
//
// Destroy the worker before whatever its items use: the destructor stops and joins the thread, and work
// not yet due is dropped.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace hunt {

class SandboxWorker {
 public:
  SandboxWorker();
  ~SandboxWorker();
  SandboxWorker(const SandboxWorker&) = delete;
  SandboxWorker& operator=(const SandboxWorker&) = delete;

  // Runs `fn` on the worker at the first tick that reaches now + `delaySeconds` [s, Limit: >= 0; negative
  // is taken as 0]. Safe from any thread, the worker's own items included.
  void Schedule(double delaySeconds, std::function<void()> fn);
  // Advances the clock by `seconds` and returns once everything due was run [s, Limit: >= 0]. Called by
  // TickSandboxes; tests may call it directly on a worker they own.
  void Tick(double seconds);
  // Simulated seconds since the worker started [s].
  double now() const;
  // Items scheduled and not yet run [>= 0].
  std::size_t pending() const;

 private:
  struct Item {
    double due;
    std::uint64_t sequence;
    std::function<void()> fn;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };
  void Run();
  bool HasDueLocked() const { return !queue_.empty() && queue_.top().due <= now_; }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::priority_queue<Item, std::vector<Item>, Later> queue_;
  double now_ = 0;
  std::uint64_t nextSequence_ = 0;
  bool ticking_ = false;  // a Tick is waiting: the worker may run what is due, and only then
  bool running_ = false;  // the worker is running an item
  bool stop_ = false;
  int clockId_ = 0;
  std::thread thread_;
};

}  // namespace hunt
