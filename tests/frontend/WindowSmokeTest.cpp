#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/media/Texture.h"
#include "support/HuntProcess.h"
#include "support/TestWorld.h"

extern char** environ;

namespace hunt::test {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// An X server of our own for the test, on a display it picks (-displayfd); stopped when it goes.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{kXvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, kXvfb, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() { Stop(); }
  // Ends the server (its clients lose their display).
  void Stop() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

TEST(WindowSmoke, OpensTheWindowPlaysLevelZeroWithAShotTakesAPictureAndQuits) {
  if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian's xvfb package)";
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  TempDir dir;
  const auto shot = dir.path() / "window.png";
  std::ifstream in(HUNT_SOURCE_DIR "/tests/frontend/window_smoke.hunt");
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  script.replace(script.find("${SHOT}"), 7, shot.string());
  const auto script_file = dir.path() / "smoke.hunt";
  std::ofstream(script_file) << script;
  const HuntProcess run = RunHunt({"--script", script_file.string(), "--window", "640x360", "--data-dir",
                                   (dir.path() / "data").string()},
                                  "",
                                  // The window's process loads the desktop session's libraries (SDL reaches D-Bus),
                                  // which keep a few allocations to the exit: its leak check would report theirs.
                                  // The game's own code is leak-checked by the in-process tests.
                                  {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                                   "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
  EXPECT_EQ(run.exit, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("no game window"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"path\""), std::string::npos) << run.out;
  const TextureResult picture = LoadTexture(shot.string());
  ASSERT_TRUE(picture.ok()) << picture.error;
  EXPECT_EQ(picture.texture.width, 640);
  EXPECT_EQ(picture.texture.height, 360);
}

// The game played in its window ends cleanly, never hangs, when its X server goes away (once it did keep
// running, stuck in the GL driver's swap, and ignored SIGTERM) and when it gets SIGTERM: it ends by
// itself within the limit, with the store closed (SQLite removes the log at a clean close; a killed
// game leaves it).
TEST(WindowSmoke, AGameWhoseDisplayGoesOrThatIsAskedToStopEndsCleanly) {
  if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (Debian's xvfb package)";
  struct Case {
    const char* what;
    bool stopServer, terminate;
    std::vector<int> exits;  // those it may end with
  };
  for (const Case& c : {Case{"the display goes", true, false, {1}}, Case{"SIGTERM", false, true, {0}},
                        Case{"the display goes, then SIGTERM", true, true, {0, 1}}}) {
    SCOPED_TRACE(c.what);
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    TempDir dir;
    const auto data = dir.path() / "data";
    RunningHunt game({"--window", "640x360", "--data-dir", data.string()}, "",
                     {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
    ASSERT_TRUE(game.started());
    // Playing: the boot fetched its settings and the frames run.
    const auto booting = std::chrono::steady_clock::now();
    while (game.err().find("Fetched Settings") == std::string::npos && !game.ended() &&
           std::chrono::steady_clock::now() - booting < std::chrono::seconds(60))
      game.Wait(std::chrono::milliseconds(100));
    ASSERT_FALSE(game.ended()) << game.err();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    if (c.stopServer) server.Stop();
    if (c.terminate) game.Signal(SIGTERM);
    const HuntProcess run = game.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(game.ended()) << "still running 30 s later\n" << run.err;
    EXPECT_NE(std::find(c.exits.begin(), c.exits.end(), run.exit), c.exits.end()) << run.exit << "\n" << run.err;
    if (c.stopServer && !c.terminate) {
      EXPECT_NE(run.err.find("display went away"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "progress.db"));
    EXPECT_FALSE(std::filesystem::exists(data / "progress.db-wal")) << "the store was not closed";
  }
}

}  // namespace
}  // namespace hunt::test
