#pragma once
// Runs the game binary itself, as a player's shell would (but with no shell in between), for the tests
// that check the program from the outside: scenario scripts, flags, the data folder.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hunt::test {

class TempDir;

struct HuntProcess {
  int exit = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs HUNT_BINARY with `args`, feeding `input` on standard input; `extraEnv` entries ("NAME=value")
// come before the inherited environment, so they win.
HuntProcess RunHunt(const std::vector<std::string>& args, const std::string& input = "",
                    const std::vector<std::string>& extraEnv = {});

// The game started as RunHunt starts it, for tests that act on it while it runs (signals, its display).
// A game still running when this goes is killed (SIGKILL).
class RunningHunt {
 public:
  RunningHunt(const std::vector<std::string>& args, const std::string& input = "",
              const std::vector<std::string>& extraEnv = {});
  ~RunningHunt();
  RunningHunt(const RunningHunt&) = delete;
  RunningHunt& operator=(const RunningHunt&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const;
  // What it wrote to standard error so far.
  std::string err() const;
  // Waits until it ends, or at most `limit` [its result; with `ended` false, and exit -1, when it was
  // still running then].
  HuntProcess Wait(std::chrono::milliseconds limit = std::chrono::milliseconds::max());
  bool ended() const { return ended_; }

 private:
  std::unique_ptr<TempDir> io_;
  int pid_ = 0;
  bool ended_ = false;
  HuntProcess result_;
};

std::string ReadAll(const std::filesystem::path& file);

}  // namespace hunt::test
