#pragma once
// The developer's inspector over the window (Dear ImGui, F1; off by default): the frame's time by phase
// (the game's frame, the drawing) with the renderer's counts, the active scene's hierarchy with each
// object's components and their registered fields (read, and written as the driver's setfield does), the
// store's keys and values, and the last log lines. A tool for us, not for players. SDL and ImGui stay in
// its source file.
#include <memory>
#include <string>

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
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  // Takes an event while the inspector is shown [true when ImGui wants it rather than the game].
  bool Handle(const SDL_Event& event);
  // Draws the inspector over the frame in the window's framebuffer.
  void Draw(const FrameTimes& times, const RenderStats& stats);

 private:
  Inspector() = default;
  void Hierarchy();
  void Object(GameObject& object);
  void Selected();
  void Store();
  void LogLines();

  bool visible_ = false;
  std::uint64_t selected_ = 0;  // id of the object whose components are shown
};

}  // namespace hunt
