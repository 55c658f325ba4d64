#pragma once
// A fresh world for a test: a new engine, a saved progress store in a temporary folder, a fixed
// random seed and an empty log capture. Advance(seconds) runs frames like the game loop would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/ProgressStore.h"

namespace hunt::test {

// A temporary folder removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames of 1/fps s for `seconds` of real time [returns frames run].
  int Advance(double seconds, double fps = 60) { return engine->Advance(seconds, fps); }
  void Frame(double seconds = 1.0 / 60) { engine->Tick(seconds); }
  // Loads the "Gameplay" scene on level `level` with gun 0, and runs its first two frames (the build and
  // the wake, then Start) [false when the scene would not load].
  bool OpenGameplay(int level);
  // True when a captured log line contains `fragment`.
  static bool Logged(std::string_view fragment) { return Log::Contains(fragment); }

  TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ProgressStore> store;
};

}  // namespace hunt::test
