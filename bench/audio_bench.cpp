// The sound output: the start-up synthesis of every clip the game plays (it runs before the first frame;
// goal: a few tens of milliseconds), one device callback of the mixer with many voices sounding, and the
// subsystem's work in a game frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Synthesiser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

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
  std::vector<float> rendered(static_cast<std::size_t>(1.4 * audio::kSampleRate));
  audio::Synthesiser::Render("shot_1", rendered);
  shot.Store(rendered);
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

// The subsystem's share of a game frame: one Render (the walk over the scene, the requests, the gains)
// in a scene the size of a level: `objects` objects of three components each, one in fifty with an
// AudioSource (the animals' calls, placed), a listener, and a shot fired twice a second.
void BM_AudioFrame(benchmark::State& state) {
  Engine engine;
  AudioSystem& audio = engine.Use<AudioSystem>();
  GameObject& camera = GameObject::Create("Main Camera");
  camera.AddComponent<AudioListener>();
  AudioSource& gun = camera.AddComponent<AudioSource>();
  gun.playOnAwake = false;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    GameObject& o = GameObject::Create("Part" + std::to_string(i));
    o.transform().SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    o.AddComponent<BoxCollider>();
    if (i % 50 == 0) {
      AudioSource& call = o.AddComponent<AudioSource>();
      call.clip = "deer_bleat";
      call.spatialBlend = 1;
      call.loop = true;
      call.Play();
    } else {
      o.AddComponent<Rigidbody>().isKinematic = true;
    }
  }
  engine.Tick(1.0 / 60);
  std::vector<float> buffer(2 * 800);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) gun.PlayOneShot("shot_1");
    audio.Render();
    state.PauseTiming();
    audio.Mix(buffer.data(), 800);  // the device's side, drained as it would be
    engine.Tick(1.0 / 60);          // the clock moves on (its own Render finds nothing new)
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
