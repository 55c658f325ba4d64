// The shortest level as a whole process: `hunt --headless` started on a script that opens level 0 and
// plays 6 s of it, timed from the start of the process to its exit, so the program's own start-up
// (libraries, settings, a fresh data folder and its store) and its shut-down count as well as the
// scene's set-up. The goal is at least 100x real time. The game binary is the `hunt` next to this
// program's folder (build/<preset>/hunt), or the one HUNT_BINARY names.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/TemporaryFolder.h"

extern char** environ;

namespace hunt {
namespace {

constexpr const char* kScript =
    "set LevelNo 0 int\n"
    "set WeaponNo 0 int\n"
    "load Gameplay\n"
    "step 6\n"
    "quit\n";

std::filesystem::path GameBinary() {
  if (const char* named = std::getenv("HUNT_BINARY")) return named;
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "hunt";
}

// Runs `argv` to its end with its standard output read into `out` [the exit status; -1 when it could
// not be started].
int Run(const std::vector<std::string>& argv, std::string& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  out.clear();
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  close(pipeEnds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game time the run reached: the last "unscaledTime" the driver answered [s; 0 when none].
double PlayedSeconds(const std::string& out) {
  static const std::regex kTime("\"unscaledTime\":([0-9.]+)");
  double played = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), kTime); it != std::sregex_iterator(); ++it)
    played = std::stod((*it)[1].str());
  return played;
}

void BM_HeadlessLevelZeroAsAProcess(benchmark::State& state) {
  TemporaryFolder folder("hunt-bench-");
  const std::filesystem::path script = folder.path() / "level0.hunt";
  std::ofstream(script) << kScript;
  const std::vector<std::string> argv = {GameBinary().string(), "--headless", "--script", script.string()};
  std::string out;
  double played = 0;
  int failed = 0;
  for (auto _ : state) {
    if (Run(argv, out) != 0) ++failed;
    played += PlayedSeconds(out);
  }
  if (failed > 0) state.SkipWithError(("the game did not run cleanly: " + argv[0]).c_str());
  state.counters["played_s_per_run"] = played / static_cast<double>(state.iterations());
  state.counters["played_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLevelZeroAsAProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hunt
