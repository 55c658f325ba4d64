#pragma once
// What the game's benchmarks share: a fresh engine over an in-memory progress store, the console quiet
// (errors only) and the random seed fixed; the engine goes before the store it writes to.
#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"
#include "progress/Keys.h"

namespace hunt::bench {

struct BenchWorld {
  explicit BenchWorld(std::uint32_t seed = 7) {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::SetCaptureLimit(1000);
    Random::Seed(seed);
    engine = std::make_unique<Engine>();
    store = ProgressStore::InMemory();
    PlayerPrefs::Use(store.get());
  }
  ~BenchWorld() {
    engine.reset();
    PlayerPrefs::Use(nullptr);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  // Loads "Gameplay" on `level` with gun 0 and runs its first two frames (the build and the wake, then
  // Start), as a player's Play does.
  void OpenGameplay(int level) {
    PlayerPrefs::SetInt(keys::kLevelNo, level);
    PlayerPrefs::SetInt(keys::kWeaponNo, 0);
    SceneManager::LoadScene("Gameplay");
    engine->Tick(1.0 / 60);
    engine->Tick(1.0 / 60);
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<ProgressStore> store;
};

}  // namespace hunt::bench
