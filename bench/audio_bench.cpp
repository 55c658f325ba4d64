// The sound output: the start-up synthesis of every clip the game plays (it runs before the first frame;
// goal: a few tens of milliseconds) and one device callback of the mixer with many voices sounding.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/Settings.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Synthesiser.h"

namespace {

using namespace hunt;

void BM_SynthesiseGameClips(benchmark::State& state) {
  Settings::Load();  // the game's clip lengths
  const std::vector<std::string> clips = audio::Synthesiser::GameClips();
  std::size_t samples = 0;
  for (auto _ : state) {
    audio::SoundBank bank(clips);
    samples = 0;
    for (const std::string& name : clips) samples += bank.Find(name)->samples.size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["seconds_of_sound"] = static_cast<double>(samples) / audio::kSampleRate;
  Settings::Reset();
}
BENCHMARK(BM_SynthesiseGameClips)->Unit(benchmark::kMillisecond);

// One 512-frame callback with `voices` shots sounding at once (the limiter working hard).
void BM_MixCallback(benchmark::State& state) {
  audio::SoundClip shot;
  shot.samples.resize(static_cast<std::size_t>(1.4 * audio::kSampleRate));
  audio::Synthesiser::Render("shot_1", shot.samples);
  audio::Mixer mixer;
  std::vector<float> buffer(2 * 512);
  const auto voices = static_cast<std::uint32_t>(state.range(0));
  std::uint32_t id = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::uint32_t v = 0; v < voices; ++v) mixer.Stop(id - v);
    for (std::uint32_t v = 0; v < voices; ++v) mixer.Start(++id, &shot, {0.5f, 0.5f}, true);
    mixer.Flush();
    state.ResumeTiming();
    mixer.Mix(buffer.data(), 512);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixCallback)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
