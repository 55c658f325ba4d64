// Video player cost: showing one new frame of a 640x360 promo clip (decode, then RGBA conversion), as
// the home and loading promotions do every frame the clip moves on. Goal: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/VideoPlayer.h"
#include "support/VideoClip.h"

namespace hunt {
namespace {

// Each iteration is one engine frame as long as one frame of the clip: exactly one new frame shown
// (the clip loops, so its rewind is in the figure too, once every 60 frames).
void BM_VideoFrame640x360(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const auto folder = std::filesystem::temp_directory_path() / ("hunt-video-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "promo.mp4";
  std::string error;
  constexpr int kFps = 30;
  if (!test::WriteVideoClip(file, {640, 360, 60, kFps}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Engine engine;
    auto& player = GameObject::Create("LoadingVideoPlayer").AddComponent<VideoPlayer>();
    player.url = file.string();
    player.isLooping = true;
    player.Play();
    engine.Tick(1.0 / kFps);  // prepared
    for (auto _ : state) engine.Tick(1.0 / kFps);
    if (!player.isPlaying()) state.SkipWithError(("the clip stopped: " + player.error()).c_str());
    state.counters["frames_shown"] = static_cast<double>(player.textureVersion());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_VideoFrame640x360)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
