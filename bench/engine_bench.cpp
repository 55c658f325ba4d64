// Engine frame cost: idle components, and components that keep a timed call and a coroutine going.
#include <benchmark/benchmark.h>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hunt {
namespace {

class Idle : public Component {
  HUNT_COMPONENT(Idle)
 public:
  void Update() override {}
};

// Every frame: re-arms a timed call and keeps a coroutine waiting a frame at a time.
class Busy : public Component {
  HUNT_COMPONENT(Busy)
 public:
  int calls = 0;
  int resumes = 0;
  void Start() override {
    Arm();
    StartCoroutine("Pulse", Pulse());
  }
  void Arm() {
    Invoke("Tick", 0, [this] {
      ++calls;
      Arm();
    });
  }
  Routine Pulse() {
    for (;;) {
      ++resumes;
      co_await NextFrame();
    }
  }
};

template <class T>
void Frame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("Obj").AddComponent<T>();
  engine.Tick(1.0 / 60);
  engine.Tick(1.0 / 60);
  for (auto _ : state) engine.Tick(1.0 / 60);
  // Seconds per component per frame, printed in ns.
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TickIdleComponents(benchmark::State& state) { Frame<Idle>(state); }
void BM_TickInvokeAndCoroutineComponents(benchmark::State& state) { Frame<Busy>(state); }

BENCHMARK(BM_TickIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickInvokeAndCoroutineComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
