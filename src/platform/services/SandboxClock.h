#pragma once
// The simulated clock of the sandbox service clients. The sandboxes deliver their callbacks from worker
// threads, like the real SDKs, but only at frame boundaries set by simulated time, so that the same script
// gives the same run. The main loop calls TickSandboxes once per frame; every registered sandbox advances
// its clock, has its worker deliver everything due by then, and returns once that was delivered. So the
// callbacks' main-thread posts land in a fixed order before the next frame.
#include <functional>

namespace hunt {

// Advances every registered sandbox by `seconds` of simulated time, in registration order, and returns
// when the callbacks due by then were delivered [s, Limit: >= 0; negative is taken as 0]. Main loop only.
void TickSandboxes(double seconds);

class SandboxClock {
 public:
  // Adds a sandbox's tick to TickSandboxes [returns an id for Unregister]. Safe from any thread, a sandbox's
  // worker included (one made during a tick is ticked from the next TickSandboxes on).
  static int Register(std::function<void(double seconds)> tick);
  // Removes it; once this returns, TickSandboxes no longer calls it (a tick of it under way is waited for).
  // Safe from any thread, except from inside that sandbox's own tick.
  static void Unregister(int id);
  // Registered sandboxes [>= 0].
  static int count();
};

}  // namespace hunt
