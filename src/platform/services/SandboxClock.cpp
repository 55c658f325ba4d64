#include "platform/services/SandboxClock.h"

#include <memory>
#include <mutex>
#include <vector>

namespace hunt {
namespace {

struct Entry {
  int id;
  std::function<void(double)> tick;
  std::mutex running;  // held while its tick runs, so Unregister can wait for it
  bool alive = true;
};

struct Registry {
  std::mutex mutex;  // guards the list only: never held while a tick runs
  std::vector<std::shared_ptr<Entry>> entries;
  int nextId = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void TickSandboxes(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  std::vector<std::shared_ptr<Entry>> entries;
  {
    std::lock_guard lock(R().mutex);
    entries = R().entries;
  }
  // A sandbox may register or unregister another meanwhile (even from a worker); the list lock is free.
  for (const auto& e : entries) {
    std::lock_guard lock(e->running);
    if (e->alive) e->tick(seconds);
  }
}

int SandboxClock::Register(std::function<void(double seconds)> tick) {
  auto e = std::make_shared<Entry>();
  e->tick = std::move(tick);
  std::lock_guard lock(R().mutex);
  const int id = R().nextId++;
  e->id = id;
  R().entries.push_back(std::move(e));
  return id;
}

void SandboxClock::Unregister(int id) {
  std::shared_ptr<Entry> gone;
  {
    std::lock_guard lock(R().mutex);
    for (auto it = R().entries.begin(); it != R().entries.end(); ++it)
      if ((*it)->id == id) {
        gone = *it;
        R().entries.erase(it);
        break;
      }
  }
  if (!gone) return;
  std::lock_guard lock(gone->running);  // waits for a tick of this sandbox that is under way
  gone->alive = false;
}

int SandboxClock::count() {
  std::lock_guard lock(R().mutex);
  return static_cast<int>(R().entries.size());
}

}  // namespace hunt
