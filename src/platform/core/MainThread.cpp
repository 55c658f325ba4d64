#include "platform/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace hunt {
namespace {
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  std::thread::id main = std::this_thread::get_id();
};
Queue& Q() {
  static Queue q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(Q().mutex);
  Q().items.push_back(std::move(fn));
}

int MainThread::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(Q().mutex);
    batch.swap(Q().items);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("Main-thread task failed: {}", e.what());
    }
  }
  return static_cast<int>(batch.size());
}

std::size_t MainThread::pending() {
  std::lock_guard lock(Q().mutex);
  return Q().items.size();
}

bool MainThread::IsMainThread() {
  std::lock_guard lock(Q().mutex);
  return Q().main == std::this_thread::get_id();
}

void MainThread::MarkMainThread() {
  std::lock_guard lock(Q().mutex);
  Q().main = std::this_thread::get_id();
}

void MainThread::Clear() {
  std::lock_guard lock(Q().mutex);
  Q().items.clear();
}

}  // namespace hunt
