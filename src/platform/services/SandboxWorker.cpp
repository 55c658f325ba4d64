/*
 * Runs timed items on a private thread in step with the caller's clock. Schedule queues an item;
 * Tick moves the clock, sets ticking_ and blocks while Run works through what is due and signals
 * back. mutex_ guards the queue, clock and flags but is released while an item runs, so an item
 * may call Schedule.
 */
#include "platform/services/SandboxWorker.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/services/SandboxClock.h"

namespace hunt {

SandboxWorker::SandboxWorker() {
  thread_ = std::thread([this] { Run(); });
  clockId_ = SandboxClock::Register([this](double seconds) { Tick(seconds); });
}

SandboxWorker::~SandboxWorker() {
  // Comes before stop_ is set, so that a clock tick under way still has a live thread to finish
  // its items.
  SandboxClock::Unregister(clockId_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SandboxWorker::Schedule(double delaySeconds, std::function<void()> fn) {
  if (!fn) return;
  if (!(delaySeconds > 0)) delaySeconds = 0;
  std::lock_guard lock(mutex_);
  queue_.push(Item{now_ + delaySeconds, nextSequence_++, std::move(fn)});
}

void SandboxWorker::Tick(double seconds) {
  std::unique_lock lock(mutex_);
  // The clock jumps before items run: from 1.0, Tick(0.5) runs an item due at 1.2 with now_ at
  // 1.5, and a 0.3 delay scheduled there falls due at 1.8.
  if (seconds > 0) now_ += seconds;
  if (!HasDueLocked()) return;
  ticking_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return stop_ || (!running_ && !HasDueLocked()); });
  ticking_ = false;
}

double SandboxWorker::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t SandboxWorker::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void SandboxWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || (ticking_ && HasDueLocked()); });
    if (stop_) return;
    // priority_queue::top is const: move the function out through a copy of the handle.
    std::function<void()> fn = std::move(const_cast<Item&>(queue_.top()).fn);
    queue_.pop();
    running_ = true;
    lock.unlock();
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("Sandbox worker task failed: {}", e.what());
    }
    fn = nullptr;  // release what the task held before reporting it done
    lock.lock();
    running_ = false;
    // A zero-delay item scheduled by the one just run is already due, so it runs within the same
    // tick.
    if (!HasDueLocked()) done_.notify_all();
  }
}

}  // namespace hunt
