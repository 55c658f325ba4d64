#pragma once
// One picture of the game: the active scene's world through its camera (WorldModels' items, the world
// pass), the camera's image effects (night vision), the shot's flash, the hit's puff and the bullet's
// trail, the scope when it is raised, then the canvases. The same frame goes to the window or to an
// offscreen target (the driver's screenshot). Reads the scene; never changes game state.
// Needs a current GL ES 3.0 context for its whole life.
#include <memory>
#include <string>
#include <vector>

#include "frontend/AdCards.h"
#include "frontend/ShotEffects.h"
#include "frontend/WorldModels.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/WorldPass.h"

namespace hunt {

class Camera;
class GlEffects;
class GlTarget;
class SandboxServices;
class Scene;
class UiPass;

class FrameRenderer {
 public:
  // Builds the shaders [null, with why in `error`].
  static std::unique_ptr<FrameRenderer> Create(std::string& error);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the frame of `scene` over all of `destination`.
  void Render(const Scene& scene, GlTarget& destination);
  // An offscreen target of this renderer's effects, for a screenshot or a test [null, with why in `error`].
  std::unique_ptr<GlTarget> CreateTarget(int width, int height, std::string& error);
  // The current window's own framebuffer as a target of this renderer.
  std::unique_ptr<GlTarget> ScreenTarget(int width, int height);
  // The camera a frame of `scene` is seen through: of the enabled cameras on active objects, the one
  // of the highest depth; among equals the main camera, else the last made [null when there is none].
  static Camera* ViewingCamera();

  // What the last frame drew: world draws and triangles, plus the full-screen passes and the UI's batches.
  const RenderStats& lastStats() const { return stats_; }
  WorldModels& models() { return models_; }
  WorldPass& worldPass() { return *world_; }
  // The run's ad sandboxes, whose ads on screen are drawn as cards over everything [null: none drawn].
  void SetAdServices(SandboxServices* services) { adServices_ = services; }
  AdCards& adCards() { return adCards_; }

 private:
  FrameRenderer() = default;
  // The offscreen target `slot` at the given size, made or remade when the size changed.
  GlTarget* Scratch(std::unique_ptr<GlTarget>& slot, int width, int height, bool depth);
  void DrawCanvases(const Scene& scene, GlTarget& destination);
  // What the camera's image effects drew, from which target into which (0: the frame so far, 1: the
  // camera's result, from 2 on: their steps).
  struct RecordedPass {
    int source = 0, destination = 0;
    BlitPass pass;
  };
  class PassRecorder;
  // Draws the recorded passes for real, from `source` into `destination`.
  void PlayCameraPasses(GlTarget& source, GlTarget& destination);

  std::unique_ptr<GlEffects> effects_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  UiDrawList uiList_;
  WorldModels models_;
  ShotEffects shots_;
  AdCards adCards_;
  SandboxServices* adServices_ = nullptr;
  std::vector<BlitPass> shotPasses_;
  std::vector<RecordedPass> cameraPasses_;
  WorldFinish finish_;
  std::unique_ptr<GlTarget> sceneTarget_, effectTarget_;
  std::vector<DrawItem> items_;
  std::vector<MeshInstance> instances_;
  RenderStats stats_;
};

}  // namespace hunt
