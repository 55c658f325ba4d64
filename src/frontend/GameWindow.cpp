#include "frontend/GameWindow.h"

#include <SDL.h>
#include <GLES3/gl3.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include <fmt/format.h>

#include "driver/Driver.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Inspector.h"
#include "frontend/OffscreenRenderer.h"
#include "frontend/WindowInput.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Subsystem.h"
#include "platform/render/GlTarget.h"
#include "platform/services/SandboxServices.h"
#include "progress/Keys.h"

// Last: it brings Xlib's macros (None, Bool, ...), which clash with names in the headers above.
#include <SDL_syswm.h>

namespace hunt {
namespace {

// The engine's render phase calls the window: the frame is drawn after the frame's last LateUpdate.
class WindowFrames : public Subsystem {
 public:
  void Render() override {
    if (draw) draw();
  }
  std::function<void()> draw;
};

// A frame's real time when the game sets no target frame rate [s]; and the longest a frame is taken to
// be (a stall in a debugger is not ten seconds of game) [s].
constexpr double kDefaultFrame = 1.0 / 60, kLongestFrame = 0.25;

// SIGTERM or SIGINT, once one arrived [0: none]: the loop ends as when the window is closed.
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

// Some window's display went away: SDL's video side must not be shut down (it would speak to it).
std::atomic<bool> anyDisplayLost{false};

// The X connection hung up [fd -1: never]. Asks only for the hang-up, so a connection with events
// waiting does not wake a poll with a timeout.
bool HungUp(int fd, int timeoutMs) {
  if (fd < 0) return false;
  pollfd watched{fd, POLLRDHUP, 0};
  return poll(&watched, 1, timeoutMs) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The last resort when the loop asked to end does not come round again: Mesa's software swap spins
// for ever on an X connection that broke halfway through a frame, and a frame stuck so cannot be
// ended from inside. After kStuckFor with the display gone or a quit signal pending and no frame
// finished, one error line and the process ends; the store loses nothing (every write it acknowledged
// is committed to its log).
class StuckLoopWatch {
 public:
  explicit StuckLoopWatch(int displayFd) : fd_(displayFd), thread_([this] { Run(); }) {}
  ~StuckLoopWatch() {
    stop_ = true;
    thread_.join();
  }
  StuckLoopWatch(const StuckLoopWatch&) = delete;
  StuckLoopWatch& operator=(const StuckLoopWatch&) = delete;

  // A frame of the loop finished.
  void Beat() { beats_.fetch_add(1, std::memory_order_relaxed); }

  static constexpr std::chrono::seconds kStuckFor{5};

 private:
  void Run() {
    using Clock = std::chrono::steady_clock;
    std::uint64_t seen = beats_;
    Clock::time_point since = Clock::now();
    bool lost = false;
    while (!stop_) {
      if (lost || fd_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      else lost = HungUp(fd_, 100);
      const int signal = quitSignal;
      const std::uint64_t beats = beats_.load(std::memory_order_relaxed);
      if ((!lost && signal == 0) || beats != seen) {
        seen = beats;
        since = Clock::now();
        continue;
      }
      if (Clock::now() - since < kStuckFor) continue;
      Log::Error("The game's frame has not finished in {} s since {}; the game ends now", kStuckFor.count(),
                 lost ? "its display went away" : "it was asked to stop");
      std::fflush(nullptr);
      std::_Exit(lost ? GameWindow::kDisplayLost : 128 + signal);
    }
  }

  const int fd_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> beats_{0};
  std::thread thread_;  // last: it starts reading the fields above at once
};

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
  // GL ES through EGL on X11 as on a phone, and no screensaver inhibition fights in CI.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = asked && *asked;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!driverAsked && !(x11 && *x11) && !(wayland && *wayland)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGTERM and SIGINT are the game's own once the window is open (SDL's would only queue an event,
  // which a loop stuck in a frame never reads).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to its offscreen driver where there is no display; a player would see nothing, so
  // only a run that asks for it by SDL_VIDEODRIVER gets a window there.
  const std::string driverName = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driverName == "offscreen" || driverName == "dummy") && !driverAsked) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display";
    return nullptr;
  }
  std::unique_ptr<GameWindow> made(new GameWindow());
  made->input_ = std::make_unique<WindowInput>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  made->window_ = SDL_CreateWindow("Hunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!made->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  made->fullscreen_ = options.fullscreen;
  made->context_ = SDL_GL_CreateContext(made->window_);
  if (!made->context_) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(1) != 0) Log::Info("The window has no vsync: {}", SDL_GetError());
  made->renderer_ = FrameRenderer::Create(error);
  if (!made->renderer_) return nullptr;
  SDL_GL_GetDrawableSize(made->window_, &made->width_, &made->height_);
  made->input_->SetWindowSize(made->width_, made->height_);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(made->window_, &wm) && wm.subsystem == SDL_SYSWM_X11)
    made->displayFd_ = ConnectionNumber(wm.info.x11.display);
  // They end the loop as a closed window does, and StuckLoopWatch sees them too. (Without a window the
  // run keeps the default: the headless demo ends at once.)
  struct sigaction quit {};
  quit.sa_handler = OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  quit.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &quit, nullptr);
  sigaction(SIGINT, &quit, nullptr);
  return made;
}

GameWindow::~GameWindow() {
  if (lost_) {
    // Xlib ends the process at the first request a dead connection fails, so the window, its context
    // and SDL's video stay as they are until the process ends; the GL objects go on the context that is
    // still current.
    inspector_.reset();
    renderer_.reset();
    return;
  }
  if (context_) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    inspector_.reset();
    renderer_.reset();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::ShutDownSdl() {
  if (!anyDisplayLost) SDL_Quit();
}

bool GameWindow::CheckDisplay() {
  if (!lost_ && HungUp(displayFd_, 0)) {
    lost_ = true;
    anyDisplayLost = true;
    Log::Error("The window's display went away; the game ends");
  }
  return lost_;
}

void GameWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Full screen could not be switched: {}", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

bool GameWindow::PumpEvents() {
  // Checked before SDL reads the connection: Xlib would end the process on the spot.
  if (CheckDisplay() || quitSignal != 0) {
    closed_ = true;
    return false;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT: {
        const auto what = e.window.event;
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SDL_GL_GetDrawableSize(window_, &width_, &height_);
          input_->SetWindowSize(width_, height_);
        }
        // Losing the focus or being minimised sends the app to the background; coming back returns it.
        const bool leaves = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
        const bool returns = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
        if ((leaves || returns) && background_ != leaves && driver_) {
          background_ = leaves;
          if (leaves) input_->ReleaseAll();
          driver_->services().SetForeground(!leaves);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          ToggleFullscreen();
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F1 && !e.key.repeat) {
          ToggleInspector();
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat) {
          SaveScreenshot();
          break;
        }
        if (!(inspector_ && inspector_->Handle(e))) input_->Handle(e);
        break;
      default:
        if (!(inspector_ && inspector_->Handle(e))) input_->Handle(e);
        break;
    }
  }
  return !closed_;
}

void GameWindow::ToggleInspector() {
  if (!inspector_) {
    std::string error;
    inspector_ = Inspector::Create(window_, context_, error);
    if (!inspector_) {
      Log::Warning("No inspector: {}", error);
      return;
    }
  }
  inspector_->Toggle();
}

void GameWindow::Present() {
  if (CheckDisplay()) return;
  const auto started = std::chrono::steady_clock::now();
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  std::unique_ptr<GlTarget> screen = renderer_->ScreenTarget(width_, height_);
  const Scene& scene = SceneManager::GetActiveScene();
  renderer_->Render(scene, *screen);
  if (AudioSystem* audio = Engine::Current().Find<AudioSystem>()) audio->SetNight(renderer_->models().Look(scene).night);
  if (inspector_) inspector_->Draw({gameMs_, renderMs_, wholeMs_}, renderer_->lastStats());
  if (CheckDisplay()) return;  // it may have gone while the frame was drawn
  SDL_GL_SwapWindow(window_);
  renderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

std::string GameWindow::Screenshot(const std::filesystem::path& path) {
  if (CheckDisplay()) return "the window's display went away";
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  return TakeScreenshot(*renderer_, width_, height_, path);
}

void GameWindow::SaveScreenshot() {
  // Numbered after those already there, so no picture is written over.
  const std::filesystem::path folder = std::filesystem::path(Application::persistentDataPath()) / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path;
  do path = folder / fmt::format("hunt-{:03}.png", ++screenshots_);
  while (std::filesystem::exists(path, ec));
  const std::string error = ec ? ec.message() : Screenshot(path);
  if (error.empty()) Log::Info("Screenshot saved to {}", path.string());
  else Log::Warning("No screenshot: {}", error);
}

void GameWindow::Attach(Driver& driver) {
  driver_ = &driver;
  renderer_->SetAdServices(&driver.services());
  input_->SetAdCards(&renderer_->adCards(), &driver.services());
  driver.SetScreenshotter([this](const std::filesystem::path& path) { return Screenshot(path); });
  Engine::Current().Use<WindowFrames>().draw = [this] { Present(); };
  // The sound: the settings screen's switches store 1 for "off"; without an audio device the game runs silent.
  AudioSystem& audio = Engine::Current().Use<AudioSystem>();
  audio.SetChannelKeys(std::string(keys::kSoundAudio), std::string(keys::kMusicAudio));
  std::string error;
  if (!audio.OpenDevice(error)) Log::Warning("No sound: {}", error);
}

void GameWindow::Detach(Driver& driver) {
  driver.SetScreenshotter({});
  renderer_->SetAdServices(nullptr);
  input_->SetAdCards(nullptr, nullptr);
  driver_ = nullptr;
}

int GameWindow::Play(Driver& driver) {
  Attach(driver);
  StuckLoopWatch watch(displayFd_);
  driver.Execute("boot");
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (PumpEvents() && !driver.quitRequested()) {
    const int target = Application::targetFrameRate();
    const double frame = target > 0 ? 1.0 / target : kDefaultFrame;
    // Vsync paces the swap; a target frame rate below the screen's is kept by waiting out the rest.
    const Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    const double seconds = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, kLongestFrame);
    last = now;
    input_->BeginFrame(seconds);
    driver.RunFrame(1.0 / seconds);
    // The frame drew itself in its render phase: the rest of its time was the game's.
    wholeMs_ = seconds * 1000;
    gameMs_ = std::max(0.0, std::chrono::duration<double, std::milli>(Clock::now() - now).count() - renderMs_);
    watch.Beat();
  }
  Engine::Current().Use<WindowFrames>().draw = nullptr;
  Detach(driver);
  return lost_ ? kDisplayLost : 0;
}

int GameWindow::RunScript(Driver& driver) {
  Attach(driver);
  StuckLoopWatch watch(displayFd_);
  auto& frames = Engine::Current().Use<WindowFrames>();
  frames.draw = [this, &driver, &watch] {
    Present();
    if (!PumpEvents()) driver.RequestQuit();
    watch.Beat();
  };
  const int status = driver.Run();
  frames.draw = nullptr;
  Detach(driver);
  return lost_ ? kDisplayLost : status;
}

}  // namespace hunt
