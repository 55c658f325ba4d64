// Cost of drawing a Gameplay frame on the machine's GL ES 3.0 (Mesa's llvmpipe where there is no GPU):
// level 22 ("Pack and Herd") at 1280x720 with its herd grown to 10, 40 and 160 animals, as it looks plain,
// with the scope raised (at its least zoom, and zoomed fully in) and with night vision on; and a cold start
// to the first frame drawn (the GL context, the shaders, the run's set-up, the level's scene and its first
// frame, all made anew).
//
// Two rows show what the rasteriser costs alone: the same frame without its canvases (the world only), and
// an empty frame (a 1280x720 target cleared and finished).
//
// Counters: draw calls and triangles a frame (goal: at most 100 draw calls, by instancing and batching),
// the animals drawn, and the process's CPU time a frame over all its threads. Goals: a frame in at most
// 8 ms; the cost per animal rising at most 1.2x when the herd doubles; the cold start in at most 1 s.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "driver/TemporaryFolder.h"
#include "frontend/FrameRenderer.h"
#include "hunt/AI_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlTarget.h"

namespace hunt {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kHerdLevel = 22;
enum class Look { kPlain, kScope, kNightVision, kWorldOnly, kScopeZoomed };

// A level played through the driver and drawn offscreen.
class RenderedHunt {
 public:
  // `settle`: play the level in first (the instruction read and closed, the herd grazing); without, the
  // level is drawn as it opens.
  RenderedHunt(int level, int animals, Look look, bool settle = true) : folder_("hunt-render-bench-", &error_) {
    Log::SetConsoleLevel(LogLevel::Error);
    Log::SetCaptureLimit(1000);
    context_ = OffscreenGlContext::Create(error_);
    if (!context_) return;
    driver_ = std::make_unique<Driver>(in_, out_, DriverOptions{folder_.path(), 5, 60});
    driver_->Execute("set LevelNo " + std::to_string(level));
    driver_->Execute("load Gameplay");
    if (!settle) {
      renderer_ = FrameRenderer::Create(error_);
      if (renderer_) target_ = renderer_->CreateTarget(kWidth, kHeight, error_);
      return;
    }
    for (const char* line : {"step 6", "click InstructionClose", "step 1"}) driver_->Execute(line);
    if (animals > 0) Grow(animals);
    if (look == Look::kScope || look == Look::kNightVision || look == Look::kScopeZoomed)
      driver_->Execute("input press Fire2");
    if (look == Look::kNightVision) driver_->Execute("toggle NightVisionBtn on");
    if (look == Look::kScopeZoomed)
      for (const char* line : {"input axis \"Mouse ScrollWheel\" 1", "frames 120", "input axis \"Mouse ScrollWheel\" 0"})
        driver_->Execute(line);
    driver_->Execute("frames 30");
    if (look == Look::kWorldOnly) HideCanvases();
    renderer_ = FrameRenderer::Create(error_);
    if (renderer_) target_ = renderer_->CreateTarget(kWidth, kHeight, error_);
  }
  ~RenderedHunt() {
    if (context_) context_->MakeCurrent();
    target_.reset();
    renderer_.reset();
    driver_.reset();
  }

  // The frame drawn and finished [false, with the reason in error(), when there is nothing to draw with].
  bool Draw() {
    if (!target_) return false;
    renderer_->Render(SceneManager::GetActiveScene(), *target_);
    FinishGl();
    return true;
  }
  const std::string& error() const { return error_; }
  const RenderStats& stats() const { return renderer_->lastStats(); }
  int animals() const { return animals_; }

 private:
  // Copies of the level's animals until there are `count`, on a lattice ahead of the player, 40 to 160 m
  // out and 80 m across, each at its original's height.
  void Grow(int count) {
    std::vector<GameObject*> originals;
    for (const auto& object : SceneManager::GetActiveScene().objects())
      if (object->activeInHierarchy() && object->GetComponent<AI_Controller>()) originals.push_back(object.get());
    animals_ = static_cast<int>(originals.size());
    if (originals.empty()) return;
    const Transform& player = GameObject::Find("Player")->transform();
    const Vector3 forward = Vector3(player.forward().x, 0, player.forward().z).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    for (int i = animals_; i < count; ++i) {
      const GameObject& original = *originals[static_cast<std::size_t>(i) % originals.size()];
      const float u = std::fmod((static_cast<float>(i) + 0.5f) * 0.618034f, 1.0f);
      const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
      Vector3 at = player.position() + forward * (40 + 120 * v) + right * (80 * u - 40);
      at.y = original.transform().position().y;
      GameObject::Instantiate(original, at, original.transform().rotation());
    }
    animals_ = std::max(animals_, count);
  }

  // Every canvas switched off, so the frame is the world alone.
  static void HideCanvases() {
    for (const Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::dontDestroyOnLoadScene()})
      for (const auto& object : scene->objects())
        if (object->GetComponent<Canvas>()) object->SetActive(false);
  }

  std::string error_;
  TemporaryFolder folder_;
  std::unique_ptr<OffscreenGlContext> context_;
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<GlTarget> target_;
  int animals_ = 0;
};

// User and system time of every thread of the process so far [s].
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_RenderGameplayFrame(benchmark::State& state) {
  RenderedHunt hunt(kHerdLevel, static_cast<int>(state.range(0)), static_cast<Look>(state.range(1)));
  if (!hunt.Draw()) {
    state.SkipWithError(hunt.error().c_str());
    return;
  }
  const double before = ProcessCpuSeconds();
  for (auto _ : state) hunt.Draw();
  // All the process's threads: the drawing thread and the rasteriser's. Less swayed by other work on a
  // shared machine than the wall time, which waits for the slowest rasteriser thread.
  state.counters["processCpuMs"] =
      (ProcessCpuSeconds() - before) * 1000 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["animals"] = hunt.animals();
  state.counters["drawCalls"] = hunt.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(hunt.stats().triangles);
}
BENCHMARK(BM_RenderGameplayFrame)
    ->ArgNames({"animals", "look"})
    ->ArgsProduct({{10, 40, 160}, {0}})
    ->Args({40, 1})
    ->Args({40, 2})
    ->Args({40, 3})
    ->Args({40, 4})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// A frame with nothing in it: a 1280x720 target with depth cleared, and GL finished.
void BM_EmptyFrame(benchmark::State& state) {
  std::string error;
  auto context = OffscreenGlContext::Create(error);
  std::unique_ptr<FrameRenderer> renderer = context ? FrameRenderer::Create(error) : nullptr;
  std::unique_ptr<GlTarget> target = renderer ? renderer->CreateTarget(kWidth, kHeight, error) : nullptr;
  if (!target) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    target->Clear(Color::black());
    FinishGl();
  }
  target.reset();
  renderer.reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1);

// From nothing to the first frame of level 0 drawn: context, shaders, engine, store, scene, frame.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    RenderedHunt hunt(0, 0, Look::kPlain, false);
    if (!hunt.Draw()) {
      state.SkipWithError(hunt.error().c_str());
      return;
    }
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace hunt
