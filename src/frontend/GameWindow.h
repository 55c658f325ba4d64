#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context (vsync on), resizable, F11 for full screen. It
// draws a frame of the active scene whenever the engine reaches its render phase, and turns the window's
// events into input (WindowInput): focus lost or minimised is the app going to the background, closing
// it, SIGTERM or SIGINT end the run, and so does losing the display. SDL stays out of this header (main
// includes it).
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace hunt {

class Driver;
class FrameRenderer;
class Inspector;
class WindowInput;

struct WindowOptions {
  int width = 1280, height = 720;  // [px]
  bool fullscreen = false;
};

class GameWindow {
 public:
  // Opens the window and its GL ES 3.0 context [null, with why in `error`: no display, no GL ES 3.0].
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Plays: boots the app as a phone starts it, then runs frames on real time at the stored target frame
  // rate until the window is closed, the game quits or SIGTERM / SIGINT arrives [the exit status, 0;
  // kDisplayLost when the display went away].
  int Play(Driver& driver);
  // Runs the driver's commands in the window: every frame they run is drawn and the window stays live
  // [the driver's exit status].
  int RunScript(Driver& driver);

  // Takes the window's pending events [false once it was asked to close, or its display is gone].
  bool PumpEvents();
  // Draws the active scene into the window and shows it.
  void Present();
  // The current frame at the window's size into a PNG file [empty, or why not].
  std::string Screenshot(const std::filesystem::path& path);
  bool closeRequested() const { return closed_; }
  // The X server the window was on went away (it was stopped, or the connection broke): nothing more is
  // drawn or asked of it, and the run ends.
  bool displayLost() const { return lost_; }
  // Ends SDL for the process once every window and the sound are gone (its D-Bus connection with it);
  // after a lost display only the parts that do not speak to it.
  static void ShutDownSdl();

  // The exit status of a run whose display went away.
  static constexpr int kDisplayLost = 1;

 private:
  GameWindow() = default;
  void ToggleFullscreen();
  void ToggleInspector();
  // F12: the frame into <data folder>/screenshots/hunt-NNN.png.
  void SaveScreenshot();
  // Hooks the window into `driver`'s run: drawn at every frame's render phase, the screenshot command,
  // the app's foreground state.
  void Attach(Driver& driver);
  void Detach(Driver& driver);
  // Looks at the display's connection without reading from it [true once it has hung up].
  bool CheckDisplay();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<Inspector> inspector_;  // made at the first F1
  double gameMs_ = 0, renderMs_ = 0, wholeMs_ = 0;
  Driver* driver_ = nullptr;
  int width_ = 0, height_ = 0;
  int screenshots_ = 0;
  int displayFd_ = -1;  // the X server's connection [-1: not X11]
  bool closed_ = false, background_ = false, fullscreen_ = false, lost_ = false;
};

}  // namespace hunt
