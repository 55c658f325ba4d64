/*
 * Spawns HUNT_BINARY as a child process whose standard input, output and error are files in a
 * temporary folder, and reads those files back as the result. The constructor starts the child,
 * Wait reaps it and keeps its result, and the destructor kills and reaps a child that Wait has not
 * reaped. Since the streams are files and not pipes, the child cannot block on a full pipe while
 * the test is busy elsewhere.
 */
#include "support/HuntProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestWorld.h"

extern char** environ;

namespace hunt::test {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

RunningHunt::RunningHunt(const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::string>& extraEnv) {
  io_ = std::make_unique<TempDir>();
  const fs::path in = io_->path() / "in", out = io_->path() / "out", err = io_->path() / "err";
  std::ofstream(in, std::ios::binary) << input;
  std::vector<std::string> argvText{HUNT_BINARY};
  argvText.insert(argvText.end(), args.begin(), args.end());
  // These pointers lead into the strings of argvText, so that vector must not change from here
  // until the spawn; envp depends on envText likewise.
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);  // earlier entries win
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, HUNT_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << HUNT_BINARY;
    return;
  }
  // Set only after a successful spawn. Otherwise it stays 0 and started() is false, which matters
  // because kill(0, ...) would signal the test's own process group.
  pid_ = pid;
}

RunningHunt::~RunningHunt() {
  if (started() && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void RunningHunt::Signal(int signal) const {
  if (started() && !ended_) kill(pid_, signal);
}

std::string RunningHunt::err() const { return ReadAll(io_->path() / "err"); }

HuntProcess RunningHunt::Wait(std::chrono::milliseconds limit) {
  if (!started() || ended_) return result_;
  // The maximum is handled apart because adding it to now() would overflow.
  const bool forever = limit == std::chrono::milliseconds::max();
  const auto until = forever ? std::chrono::steady_clock::time_point::max() : std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid_, &status, forever ? 0 : WNOHANG) != pid_) {
    // A time-out leaves ended_ and result_ alone, so a later Wait can still collect the real exit.
    if (std::chrono::steady_clock::now() >= until) return HuntProcess{-1, ReadAll(io_->path() / "out"), err()};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Once reaped, the pid may be given to another process; ended_ keeps Signal and the destructor
  // off it.
  ended_ = true;
  result_ = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(io_->path() / "out"), err()};
  return result_;
}

HuntProcess RunHunt(const std::vector<std::string>& args, const std::string& input,
                    const std::vector<std::string>& extraEnv) {
  RunningHunt run(args, input, extraEnv);
  return run.Wait();
}

}  // namespace hunt::test
