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

// The scope overlay is up while the HUD shows its aim.
bool ScopeRaised() {
  if (!UI_Manager::instance) return false;
  GameObject* aim = UI_Manager::instance->Aim.get();
  return aim && aim->activeInHierarchy();
}

}  // namespace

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
  GlTarget* world = Scratch(sceneTarget_, width, height, true);
  GlTarget* effected = Scratch(effectTarget_, width, height, false);
  Camera* camera = ViewingCamera();
  if (!world || !effected || !camera) {
    // A scene with no camera (the menus) shows its canvases on black.
    destination.Clear(Color::black());
    DrawCanvases(scene, destination);
    return;
  }
  const long long blitsBefore = effects_->blits();
  models_.Collect(scene, items_);
  instances_.clear();
  instances_.reserve(items_.size());
  for (const DrawItem& item : items_) instances_.push_back({item.mesh, item.position, item.rotation, item.scale});
  const ViewCamera view = ViewOf(*camera);
  const WorldLighting lighting = LightingOf(models_.Look(scene));
  effects_->SetClock(static_cast<float>(Time::unscaledTime()));
  const bool scoped = ScopeRaised();
  shotPasses_.clear();
  shots_.Collect(scene, view, width, height, scoped, Time::unscaledTime(), shotPasses_);
  const bool effectsOn = !camera->imageEffects().empty();
  if (!scoped && !effectsOn && shotPasses_.empty() && destination.hasDepth()) {
    // Nothing to lay over the world: it is drawn straight into the destination, sparing a full-screen copy.
    stats_ = world_->Draw(destination, view, lighting, instances_);
  } else {
    stats_ = world_->Draw(*world, view, lighting, instances_);
    // The shot's light is part of the world the camera's effects see; each pass draws into the other target.
    GlTarget* current = world;
    GlTarget* spare = effected;
    for (const BlitPass& pass : shotPasses_) {
      spare->Blit(*current, pass);
      std::swap(current, spare);
    }
    // The camera's effects (night vision) run only when it has some.
    if (effectsOn) {
      camera->RenderImageEffects(*current, *spare);
      std::swap(current, spare);
    }
    BlitPass last;
    if (scoped) last.shader = "Scope";
    destination.Blit(*current, last);
  }
  stats_.drawCalls += static_cast<int>(effects_->blits() - blitsBefore);
  DrawCanvases(scene, destination);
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
