#pragma once
// The developer's inspector over the window (Dear ImGui, F1; off by default): the frame's time by phase
// (the game's frame, the drawing) with the renderer's counts, the active scene's hierarchy with each
// object's components and their registered fields (read, and written as the driver's setfield does), the
// store's keys and values, and the last log lines. A tool for us, not for players. SDL and ImGui stay in
// its source file.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace hunt {

class GameObject;
struct RenderStats;

// Where the last frame's time went [ms].
struct FrameTimes {
  double game = 0;    // Engine::Tick: every phase of the game's frame but the drawing
  double render = 0;  // the frame drawn and shown
  double whole = 0;   // from one frame's start to the next
};

class Inspector {
 public:
  // Sets ImGui up on the window's GL ES context [null, with why in `error`, when its GL side refuses].
  static std::unique_ptr<Inspector> Create(SDL_Window* window, void* glContext, std::string& error);
  // An inspector of width x height px with no window: its frames are laid out and never drawn, and its
  // input is whatever is put into its ImGui context's IO (tests).
  static std::unique_ptr<Inspector> CreateOffscreen(int width, int height);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  // Takes an event while the inspector is shown [true when ImGui wants it rather than the game].
  bool Handle(const SDL_Event& event);
  // Draws the inspector over the frame in the window's framebuffer (offscreen: lays it out).
  void Draw(const FrameTimes& times, const RenderStats& stats);
  // The inspector's own ImGui context (an ImGuiContext*), current while it draws.
  void* imguiContext() const { return context_; }

  // What the last Draw showed, each with its place [px from the top left]: a row of the hierarchy (an
  // object's name, its id) or a written field of the selected object ("Type.field", its value).
  struct Shown {
    std::string label;
    std::uint64_t object = 0;
    std::string value;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const std::vector<Shown>& rows() const { return rows_; }
  const std::vector<Shown>& fields() const { return fields_; }
  std::uint64_t selected() const { return selected_; }

 private:
  Inspector() = default;
  void Hierarchy();
  void Object(GameObject& object);
  void Selected();
  void Store();
  void LogLines();

  void* context_ = nullptr;  // ImGuiContext*
  bool windowed_ = false;    // SDL and GL backends running
  bool visible_ = false;
  std::uint64_t selected_ = 0;  // id of the object whose components are shown
  std::vector<Shown> rows_, fields_;
};

}  // namespace hunt
