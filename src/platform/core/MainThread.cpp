/*
 * Holds work that threads hand to the main loop and picks the engine queue that receives it. A new
 * engine's queue takes the shared slot, and its destructor puts the earlier queue back. Posts join
 * a queue under that queue's own mutex and run at a later drain; the slot has a separate mutex.
 */
#include "platform/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace hunt {

struct MainThread::Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  std::thread::id main = std::this_thread::get_id();

  int Drain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex);
      // Tasks run with the mutex free, so a task may post again without deadlock; that post lands
      // in the emptied list and waits for the next drain.
      batch.swap(items);
    }
    for (auto& fn : batch) {
      // A std::exception from one task is logged and the rest of the batch still runs; the failed
      // task is counted too.
      try {
        fn();
      } catch (const std::exception& e) {
        Log::Error("Main-thread task failed: {}", e.what());
      }
    }
    return static_cast<int>(batch.size());
  }
};

namespace {
// Which queue a post goes to: the running engine's. Worker threads read it, engines change it.
std::mutex g_currentMutex;
// Hold g_currentMutex for as long as the returned reference is used.
std::shared_ptr<MainThread::Queue>& CurrentSlot() {
  // A queue for the time before any engine runs (the first engine starts with its own, empty).
  static auto* slot = new std::shared_ptr<MainThread::Queue>(std::make_shared<MainThread::Queue>());
  return *slot;
}
std::shared_ptr<MainThread::Queue> Current() {
  std::lock_guard lock(g_currentMutex);
  return CurrentSlot();
}
}  // namespace

MainThread::MainThread() : queue_(std::make_shared<Queue>()) {
  std::lock_guard lock(g_currentMutex);
  previous_ = std::exchange(CurrentSlot(), queue_);
}

MainThread::~MainThread() {
  std::lock_guard lock(g_currentMutex);
  // If another engine's queue has taken the slot since, it stays there.
  if (CurrentSlot() == queue_) CurrentSlot() = previous_;
}

// Drains this engine's own queue, whereas Drain() serves whichever queue is current.
void MainThread::FrameStart() { queue_->Drain(); }

void MainThread::Post(std::function<void()> fn) { PostTo(Current(), std::move(fn)); }

std::weak_ptr<MainThread::Queue> MainThread::CurrentQueue() { return Current(); }

void MainThread::PostTo(const std::weak_ptr<Queue>& queue, std::function<void()> fn) {
  std::shared_ptr<Queue> q = queue.lock();
  // An empty function would throw when run, and an expired queue has nobody left to drain it.
  if (!fn || !q) return;
  std::lock_guard lock(q->mutex);
  q->items.push_back(std::move(fn));
}

int MainThread::Drain() { return Current()->Drain(); }

std::size_t MainThread::pending() {
  std::shared_ptr<Queue> q = Current();
  std::lock_guard lock(q->mutex);
  return q->items.size();
}

bool MainThread::IsMainThread() { return Current()->main == std::this_thread::get_id(); }

void MainThread::Clear() {
  std::shared_ptr<Queue> q = Current();
  std::lock_guard lock(q->mutex);
  q->items.clear();
}

}  // namespace hunt
