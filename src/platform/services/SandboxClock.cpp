#include "platform/services/SandboxClock.h"

#include <mutex>
#include <utility>
#include <vector>

namespace hunt {
namespace {

struct Registry {
  // Held across a whole TickSandboxes, so that Unregister waits until no tick of that sandbox runs.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, std::function<void(double)>>> ticks;
  int nextId = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void TickSandboxes(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  std::lock_guard lock(R().mutex);
  // By index: a tick never registers or unregisters, but stay safe if one does.
  for (std::size_t i = 0; i < R().ticks.size(); ++i) {
    auto tick = R().ticks[i].second;
    tick(seconds);
  }
}

int SandboxClock::Register(std::function<void(double seconds)> tick) {
  std::lock_guard lock(R().mutex);
  int id = R().nextId++;
  R().ticks.emplace_back(id, std::move(tick));
  return id;
}

void SandboxClock::Unregister(int id) {
  std::lock_guard lock(R().mutex);
  std::erase_if(R().ticks, [id](const auto& entry) { return entry.first == id; });
}

int SandboxClock::count() {
  std::lock_guard lock(R().mutex);
  return static_cast<int>(R().ticks.size());
}

}  // namespace hunt
