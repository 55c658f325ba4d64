#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context (vsync on), resizable, F11 for full screen. It
// draws a frame of the active scene whenever the engine reaches its render phase, and turns the window's
// events into input (WindowInput): focus lost or minimised is the app going to the background, closing
// it ends the run. SDL stays out of this header (main includes it).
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
  // rate until the window is closed or the game quits [the exit status, 0].
  int Play(Driver& driver);
  // Runs the driver's commands in the window: every frame they run is drawn and the window stays live
  // [the driver's exit status].
  int RunScript(Driver& driver);

  // Takes the window's pending events [false once it was asked to close].
  bool PumpEvents();
  // Draws the active scene into the window and shows it.
  void Present();
  // The current frame at the window's size into a PNG file [empty, or why not].
  std::string Screenshot(const std::filesystem::path& path);
  bool closeRequested() const { return closed_; }
  // Ends SDL for the process once every window and the sound are gone (its D-Bus connection with it).
  static void ShutDownSdl();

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

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<Inspector> inspector_;  // made at the first F1
  double gameMs_ = 0, renderMs_ = 0, wholeMs_ = 0;
  Driver* driver_ = nullptr;
  int width_ = 0, height_ = 0;
  int screenshots_ = 0;
  bool closed_ = false, background_ = false, fullscreen_ = false;
};

}  // namespace hunt
