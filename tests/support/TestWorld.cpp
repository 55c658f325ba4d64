/*
 * Sets up and takes down the world around a test, with the progress store in a temporary folder of
 * the fixture's own. PlayerPrefs works on that store through a plain pointer, so SetUp must run
 * before OpenGameplay writes its keys.
 */
#include "support/TestWorld.h"

#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"

#include <atomic>
#include <unistd.h>

namespace hunt::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The pid separates test processes running side by side, the counter the folders within one
  // process.
  path_ = std::filesystem::temp_directory_path() /
          ("hunt-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TestWorld::SetUp() {
  Log::ClearCapture();
  Log::SetConsoleLevel(LogLevel::Error);
  Random::Seed(12345);
  engine = std::make_unique<Engine>();
  store = ProgressStore::Open(dir.path());
  PlayerPrefs::Use(store.get());
}

void TestWorld::TearDown() {
  engine.reset();
  // PlayerPrefs must let go of the store before the next line destroys it.
  PlayerPrefs::Use(nullptr);
  store.reset();
}

bool TestWorld::OpenGameplay(int level) {
  PlayerPrefs::SetInt(keys::kLevelNo, level);
  PlayerPrefs::SetInt(keys::kWeaponNo, 0);
  if (!SceneManager::LoadScene("Gameplay")) return false;
  Frame();  // the build and the wake
  Frame();  // Start
  return true;
}

}  // namespace hunt::test
