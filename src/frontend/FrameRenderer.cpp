#include "frontend/FrameRenderer.h"

#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/render/GlEffects.h"
#include "platform/render/GlTarget.h"
#include "platform/render/Icons.h"
#include "platform/render/UiPass.h"

namespace hunt {
namespace {

WorldLighting LightingOf(const WorldLook& look) {
  WorldLighting light;
  light.skyTop = look.skyTop;
  light.skyHorizon = look.skyHorizon;
  light.sunColor = look.sunColor;
  light.ambient = look.ambient;
  // The look points at the sun; the pass wants the way its light travels.
  light.sunDirection = -look.sunDirection;
  light.fogStart = look.fogStart;
  light.fogEnd = look.fogEnd;
  return light;
}

ViewCamera ViewOf(const Camera& camera) {
  ViewCamera view;
  const Transform& t = camera.gameObject().transform();
  view.position = t.position();
  view.rotation = t.rotation();
  view.fieldOfView = camera.fieldOfView();
  view.nearClip = camera.nearClipPlane;
  view.farClip = camera.farClipPlane;
  return view;
}

// The HUD's aim while it shows (the scope is raised), else null.
const GameObject* RaisedScope() {
  if (!UI_Manager::instance) return nullptr;
  const GameObject* aim = UI_Manager::instance->Aim.get();
  return aim && aim->activeInHierarchy() ? aim : nullptr;
}

// The scope's glass as a pass, fitted to the clear circle of the HUD's lens (the HUD draws the black
// around it); the middle of the picture when the aim has no lens.
BlitPass ScopePass(const GameObject& aim, int width, int height) {
  BlitPass pass{"Scope", {}, {}};
  const Transform* lens = aim.transform().Find("Lens");
  if (const std::optional<UiRect> rect = lens ? UiRectOf(lens->gameObject(), width, height) : std::nullopt) {
    const float side = std::min(rect->width, rect->height);
    pass.floats = {{"x", rect->x + rect->width / 2},
                   {"y", rect->y + rect->height / 2},
                   {"radius", kLensOpening * side / 2 / static_cast<float>(std::max(height, 1))}};
  }
  return pass;
}

}  // namespace

// Stands in for the pictures while the camera's image effects run, writing down what they draw from and
// into; the front end then folds the passes into the world's own drawing or plays them on GL targets.
class FrameRenderer::PassRecorder : public RenderTarget {
 public:
  PassRecorder(std::vector<RecordedPass>& log, int id, int& nextId, int width, int height)
      : log_(log), id_(id), nextId_(nextId), width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Blit(const RenderTarget& source, const BlitPass& pass) override {
    const auto* recorded = dynamic_cast<const PassRecorder*>(&source);
    log_.push_back({recorded ? recorded->id_ : -1, id_, pass});
  }
  std::unique_ptr<RenderTarget> CreateTemporary() const override {
    return std::make_unique<PassRecorder>(log_, nextId_++, nextId_, width_, height_);
  }

 private:
  std::vector<RecordedPass>& log_;
  int id_;
  int& nextId_;
  int width_, height_;
};

std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& error) {
  std::unique_ptr<FrameRenderer> renderer(new FrameRenderer());
  renderer->effects_ = GlEffects::Create(error);
  if (!renderer->effects_) return nullptr;
  renderer->world_ = WorldPass::Create(error);
  if (!renderer->world_) return nullptr;
  renderer->ui_ = UiPass::Create(error);
  if (!renderer->ui_) return nullptr;
  return renderer;
}

FrameRenderer::~FrameRenderer() = default;

std::unique_ptr<GlTarget> FrameRenderer::CreateTarget(int width, int height, std::string& error) {
  return GlTarget::Create(*effects_, width, height, true, error);
}

std::unique_ptr<GlTarget> FrameRenderer::ScreenTarget(int width, int height) {
  return GlTarget::Screen(*effects_, width, height);
}

Camera* FrameRenderer::ViewingCamera() {
  Camera* main = Camera::main();
  Camera* chosen = nullptr;
  for (Camera* camera : Camera::allCameras()) {
    if (!chosen || camera->depth > chosen->depth || (camera->depth == chosen->depth && chosen != main)) chosen = camera;
  }
  if (main && chosen && main->depth == chosen->depth) return main;
  return chosen;
}

GlTarget* FrameRenderer::Scratch(std::unique_ptr<GlTarget>& slot, int width, int height, bool depth) {
  if (slot && slot->width() == width && slot->height() == height) return slot.get();
  std::string error;
  slot = GlTarget::Create(*effects_, width, height, depth, error);
  if (!slot) Log::Error("No offscreen target for the frame: {}", error);
  return slot.get();
}

void FrameRenderer::Render(const Scene& scene, GlTarget& destination) {
  stats_ = {};
  const int width = destination.width(), height = destination.height();
  Camera* camera = ViewingCamera();
  // A scene with no camera (the menus), or a frame GL gives no offscreen target for, shows its canvases
  // on black.
  auto canvasesOnly = [&] {
    destination.Clear(Color::black());
    DrawCanvases(scene, destination);
  };
  if (!camera) return canvasesOnly();
  const long long blitsBefore = effects_->blits();
  models_.Collect(scene, items_);
  instances_.clear();
  instances_.reserve(items_.size());
  for (const DrawItem& item : items_) instances_.push_back({item.mesh, item.position, item.rotation, item.scale});
  const ViewCamera view = ViewOf(*camera);
  const WorldLighting lighting = LightingOf(models_.Look(scene));
  const auto clock = static_cast<float>(Time::unscaledTime());
  effects_->SetClock(clock);
  const GameObject* aim = RaisedScope();
  // What is laid over the world, in order: the shot's light, the camera's effects (night vision), the
  // scope's glass.
  shotPasses_.clear();
  shots_.Collect(scene, view, width, height, aim != nullptr, Time::unscaledTime(), shotPasses_);
  cameraPasses_.clear();
  if (!camera->imageEffects().empty()) {
    int nextId = 2;
    PassRecorder world(cameraPasses_, 0, nextId, width, height), effected(cameraPasses_, 1, nextId, width, height);
    camera->RenderImageEffects(world, effected);
  }
  const BlitPass scope = aim ? ScopePass(*aim, width, height) : BlitPass{};

  // Each of those is a function of the pixel alone, so the world's shaders can apply them as they draw:
  // no full-screen pass then, but for a copy when the destination has no depth buffer to draw into.
  finish_ = {};
  finish_.clock = clock;
  bool folded = true;
  for (const BlitPass& pass : shotPasses_) folded = folded && finish_.Add(pass);
  for (std::size_t i = 0; i < cameraPasses_.size() && folded; ++i) {
    const RecordedPass& step = cameraPasses_[i];
    const bool inTurn = step.source == (i == 0 ? 0 : cameraPasses_[i - 1].destination) &&
                        (i + 1 < cameraPasses_.size() || step.destination == 1);
    folded = inTurn && finish_.Add(step.pass);
  }
  if (aim) folded = folded && finish_.Add(scope);
  if (folded && destination.hasDepth()) {
    stats_ = world_->Draw(destination, view, lighting, instances_, finish_);
  } else if (folded) {
    GlTarget* world = Scratch(sceneTarget_, width, height, true);
    if (!world) return canvasesOnly();
    stats_ = world_->Draw(*world, view, lighting, instances_, finish_);
    destination.Blit(*world, BlitPass{});
  } else {
    GlTarget* world = Scratch(sceneTarget_, width, height, true);
    GlTarget* effected = Scratch(effectTarget_, width, height, false);
    if (!world || !effected) return canvasesOnly();
    stats_ = world_->Draw(*world, view, lighting, instances_);
    // Each pass draws into the other target.
    GlTarget* current = world;
    GlTarget* spare = effected;
    for (const BlitPass& pass : shotPasses_) {
      spare->Blit(*current, pass);
      std::swap(current, spare);
    }
    if (!camera->imageEffects().empty()) {
      PlayCameraPasses(*current, *spare);
      std::swap(current, spare);
    }
    destination.Blit(*current, scope);
  }
  stats_.drawCalls += static_cast<int>(effects_->blits() - blitsBefore);
  DrawCanvases(scene, destination);
}

void FrameRenderer::PlayCameraPasses(GlTarget& source, GlTarget& destination) {
  // Recorded targets 0 and 1 are the frame so far and the camera's result; others are its steps.
  std::vector<std::unique_ptr<GlTarget>> steps;
  auto target = [&](int id) -> GlTarget* {
    if (id == 0) return &source;
    if (id == 1) return &destination;
    if (id < 0) return nullptr;
    const auto index = static_cast<std::size_t>(id - 2);
    if (steps.size() <= index) steps.resize(index + 1);
    if (!steps[index]) {
      std::string error;
      steps[index] = effects_->Temporary(source.width(), source.height(), error);
      if (!steps[index]) Log::Error("No step target for the camera's image effects: {}", error);
    }
    return steps[index].get();
  };
  for (const RecordedPass& step : cameraPasses_) {
    GlTarget* from = target(step.source);
    GlTarget* into = target(step.destination);
    if (from && into && from != into) into->Blit(*from, step.pass);
  }
}

void FrameRenderer::DrawCanvases(const Scene& scene, GlTarget& destination) {
  // The scene kept across loads has canvases too (the no-internet banner over everything).
  const Scene* scenes[] = {&scene, &SceneManager::dontDestroyOnLoadScene()};
  BuildUiDrawList(scenes, destination.width(), destination.height(), uiList_);
  if (adServices_) adCards_.Build(*adServices_, destination.width(), destination.height(), Time::unscaledTime(), uiList_);
  stats_.drawCalls += ui_->Draw(destination, uiList_);
  stats_.triangles += static_cast<long long>(uiList_.indices.size() / 3);
}

}  // namespace hunt
