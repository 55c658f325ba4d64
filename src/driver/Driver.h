#pragma once
// The automation driver behind `hunt --headless`: reads commands one a line, runs each against the
// headless game and prints exactly one JSON answer line per command (nothing else goes to `out`).
//
// A Driver is a whole run: it seeds the random generator, makes the engine, opens the saved progress
// store in the data folder and installs it (PlayerPrefs::Use), makes the data folder the app's
// persistent data path, then installs the outside-service clients (SandboxServices, ticked at the end of
// every frame). Simulated time only: frames of 1/fps seconds, never the wall clock.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <memory>
#include <optional>
#include <string_view>

#include "driver/Answer.h"
#include "driver/CommandTable.h"

namespace hunt {

class Engine;
class ProgressStore;
class SandboxServices;

struct DriverOptions {
  std::filesystem::path dataDir;  // holds progress.db and whatever else the game persists [must be given]
  std::uint32_t seed = 0;         // the random generator's seed
  double fps = 0;                 // frames per second of step/frames/until [0: settings driver.fps, else 60]
};

class Driver {
 public:
  // Longest command line run [bytes]; a longer one is answered with an error and not run.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // Borrows the streams: they must outlive the driver.
  Driver(std::istream& in, std::ostream& out, DriverOptions options);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Answers every command until the input ends or a quit [0 when every command succeeded, else 1].
  int Run();
  // Runs one line and prints its answer [nullopt, nothing printed, for blank and comment lines;
  // line: at most kMaxLineBytes].
  std::optional<Answer> Execute(std::string_view line);

  // ---- For the commands ----
  CommandTable& commands() { return commands_; }
  // Frames per second used when a command names none [> 0].
  double fps() const { return fps_; }
  // Runs `n` frames of 1/fps s [Limit: n >= 0, fps > 0].
  void RunFrames(long long n, double fps);
  // Runs one frame of 1/fps s.
  void RunFrame(double fps);
  // The clock as step answers it: time, unscaledTime, timeScale, frame, scene.
  AnswerJson ClockFields() const;
  // Ends the run after the current command.
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  int failures() const { return failures_; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  // The run's outside-service clients and their sandbox controls.
  SandboxServices& services() { return *services_; }
  // Draws the current frame into a PNG file at `path` [empty, or why it could not]. The front end sets one
  // when the run renders (`--render`, or a window); without one `screenshot` is an error.
  using Screenshotter = std::function<std::string(const std::filesystem::path& path)>;
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }
  const Screenshotter& screenshotter() const { return screenshotter_; }

 private:
  // Prints one answer line, counting a failure.
  Answer Reply(Answer answer);

  std::istream& in_;
  std::ostream& out_;
  DriverOptions options_;
  double fps_ = 60;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ProgressStore> store_;
  std::unique_ptr<SandboxServices> services_;
  CommandTable commands_;
  Screenshotter screenshotter_;
  bool quit_ = false;
  int failures_ = 0;
};

}  // namespace hunt
