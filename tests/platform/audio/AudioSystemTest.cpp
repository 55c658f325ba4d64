/*
 * Plays sources through the audio system and judges them by the samples that come out of the
 * mixer. The fixture's Run steps the game one frame, mixes that frame's audio by hand and measures
 * loudness and peak, so just the device test opens an output. Tests then compare those levels with
 * a silence limit, with each other or with the mixer's ceiling. Listener volume and pause,
 * Settings and PlayerPrefs are shared state, so tests that change them set them back or rely on
 * the fixture's resets. The last test instead compares the game's own state with and without the
 * audio system.
 */
#include "platform/audio/AudioSystem.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

constexpr int kFramesPerTick = 800;  // 1/60 s at 48 kHz

// What Run measured: the RMS of each side, and the largest absolute sample of either. both()
// answers the louder side, not the sum, so a sound panned fully to one side still counts as heard.
struct Levels {
  float left = 0, right = 0, peak = 0;
  float both() const { return std::max(left, right); }
};

class AudioSystemTest : public TestWorld {
 protected:
  void SetUp() override {
    // The base class goes first, because the engine it provides is used below to get the audio
    // system.
    TestWorld::SetUp();
    Settings::Reset();
    AudioListener::ResetGlobals();
    // Clip lengths in seconds. The run times in the tests are chosen around them, so changing one
    // here can make a test measure the wrong stretch.
    Settings::Set("audio.clipLengths", {{"shot_1", 1.4}, {"zoom", 0.25}, {"menu_music", 4.0}});
    audio = &engine->Use<AudioSystem>();
    // Ties the player's sound and music switches to the audio; a stored 1 means switched off.
    audio->SetChannelKeys(std::string(keys::kSoundAudio), std::string(keys::kMusicAudio));
  }
  // The camera's ears, as in a level (which brings the ambience with it); the menus have none.
  void AddListener() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.AddComponent<AudioListener>();
    listener = &camera;
  }
  void TearDown() override {
    AudioListener::ResetGlobals();
    Settings::Reset();
    TestWorld::TearDown();
  }

  AudioSource& Source(const std::string& name, Vector3 at = {}, float spatial = 0) {
    AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
    // Off, so that a source sounds only when a test asks it to.
    s.playOnAwake = false;
    s.spatialBlend = spatial;
    s.transform().SetPosition(at);
    return s;
  }

  // Runs the game and the mixer side by side for `seconds`, as the window would: a frame, then the audio
  // for that frame. Answers the RMS of each side and the peak over that time.
  Levels Run(double seconds) {
    std::vector<float> buffer(2 * kFramesPerTick);
    double left = 0, right = 0;
    float peak = 0;
    int frames = 0;
    // Rounds because a product such as 0.3 * 60 may land just below a whole number, and plain
    // truncation would lose a tick. Run(0.3) is 18 ticks, or 14,400 sample frames.
    for (int tick = 0; tick < static_cast<int>(std::lround(seconds * 60)); ++tick) {
      // The game frame comes first, so that what it starts or stops can be heard in the audio
      // mixed for the same tick.
      Frame(1.0 / 60);
      audio->Mix(buffer.data(), kFramesPerTick);
      for (int f = 0; f < kFramesPerTick; ++f) {
        // Samples are interleaved, left at even and right at odd positions. The squares are summed
        // as doubles to keep precision over long runs.
        left += static_cast<double>(buffer[2 * f]) * buffer[2 * f];
        right += static_cast<double>(buffer[2 * f + 1]) * buffer[2 * f + 1];
        peak = std::max({peak, std::abs(buffer[2 * f]), std::abs(buffer[2 * f + 1])});
      }
      frames += kFramesPerTick;
    }
    // A time that rounds to no ticks would otherwise divide by zero.
    if (frames == 0) return {};
    return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames)), peak};
  }

  AudioSystem* audio = nullptr;
  GameObject* listener = nullptr;
};

// Silence is judged by the peak, against a millionth of full scale, so a single stray click fails
// a test where an average could hide it.
constexpr float kSilent = 1e-6f;

TEST_F(AudioSystemTest, AShotIsHeardUnlessTheListenerOrTheSettingsSilenceIt) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> setUp;
    bool heard;
  };
  const Case cases[] = {
      {"as it is", [](AudioSource&) {}, true},
      {"listener volume 0", [](AudioSource&) { AudioListener::SetVolume(0); }, false},
      {"listener paused", [](AudioSource&) { AudioListener::SetPause(true); }, false},
      {"sound switched off", [](AudioSource&) { PlayerPrefs::SetInt(keys::kSoundAudio, 1); }, false},
      {"music switched off", [](AudioSource&) { PlayerPrefs::SetInt(keys::kMusicAudio, 1); }, true},
      {"source muted", [](AudioSource& s) { s.mute = true; }, false},
      {"source volume 0", [](AudioSource& s) { s.SetVolume(0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before may have changed, since these switches are not part of the
    // source that is destroyed.
    AudioListener::ResetGlobals();
    PlayerPrefs::SetInt(keys::kSoundAudio, 0);
    PlayerPrefs::SetInt(keys::kMusicAudio, 0);
    AudioSource& gun = Source(std::string("Gun ") + c.name);
    c.setUp(gun);
    gun.PlayOneShot("shot_1");
    const Levels heard = Run(0.3);
    if (c.heard) EXPECT_GT(heard.both(), 0.01f);
    else EXPECT_LT(heard.peak, kSilent);
    GameObject::Destroy(&gun.gameObject());
    // The shot lasts 1.4 s and just 0.3 s were run, so the destroyed source needs a moment to fall
    // silent before the next case is measured.
    Run(0.1);
  }
}

TEST_F(AudioSystemTest, PauseHoldsASoundAndLetsItPlayOnAfter) {
  AudioSource& gun = Source("Gun");
  gun.PlayOneShot("shot_1");
  Run(0.1);
  AudioListener::SetPause(true);
  // The pause outlasts the 1.3 s left of the shot, so if the sound ran on unheard, nothing would
  // remain to hear afterwards.
  EXPECT_LT(Run(2).peak, kSilent);
  AudioListener::SetPause(false);
  EXPECT_GT(Run(0.2).both(), 0.01f) << "the rest of the shot, held through the pause";

  gun.PlayOneShot("shot_1");
  Run(0.1);
  AudioListener::SetPause(true);
  gun.Stop();  // stopped while paused: over, not waiting to finish its fade-out after the pause
  Run(0.1);
  AudioListener::SetPause(false);
  EXPECT_LT(Run(0.3).peak, kSilent);
}

TEST_F(AudioSystemTest, TheMusicSwitchSilencesMusicAndNotSounds) {
  PlayerPrefs::SetInt(keys::kMusicAudio, 1);
  AudioSource& music = Source("MenuMusic");
  music.clip = "menu_music";
  music.loop = true;
  music.Play();
  EXPECT_LT(Run(0.5).peak, kSilent);
  PlayerPrefs::SetInt(keys::kMusicAudio, 0);  // switched on in the settings, while it plays
  EXPECT_GT(Run(0.5).both(), 0.01f);
}

TEST_F(AudioSystemTest, ALoopKeepsSoundingPastItsLengthAndAPlainClipStops) {
  AudioSource& looped = Source("Looped");
  looped.clip = "zoom";
  looped.loop = true;
  looped.Play();
  Run(0.6);
  EXPECT_GT(Run(0.5).both(), 0.001f) << "two lengths on, still sounding";
  looped.Stop();
  // Lets the short fade-out after Stop pass before silence is measured.
  Run(0.05);
  EXPECT_LT(Run(0.3).peak, kSilent);

  AudioSource& once = Source("Once");
  once.clip = "zoom";
  once.Play();
  EXPECT_GT(Run(0.2).both(), 0.001f);
  Run(0.1);  // past its 0.25 s
  EXPECT_LT(Run(0.5).peak, kSilent);
  // The finished voice is given back, not just silent.
  EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(AudioSystemTest, PlacedSoundsFallOffWithDistanceAndPanToTheirSide) {
  AddListener();
  audio->SetAmbienceVolume(0);  // only the shots
  // The listener stands at the origin looking along +z: +x is on its right.
  auto levels = [&](Vector3 at) {
    AudioSource& s = Source("Placed", at, 1);
    s.minDistance = 2;
    s.PlayOneShot("shot_1");
    const Levels l = Run(0.3);
    GameObject::Destroy(&s.gameObject());
    Run(0.1);
    return l;
  };
  const Levels near = levels({0, 0, 5}), far = levels({0, 0, 80});
  EXPECT_GT(near.both(), 4 * far.both());
  EXPECT_GT(far.both(), 0.0f);
  const Levels right = levels({10, 0, 0}), left = levels({-10, 0, 0});
  EXPECT_GT(right.right, 4 * right.left);
  EXPECT_GT(left.left, 4 * left.right);

  listener->transform().SetEulerAngles({0, 180, 0});  // turned round: what was on the right is on the left
  const Levels turned = levels({10, 0, 0});
  EXPECT_GT(turned.left, 4 * turned.right);
}

TEST_F(AudioSystemTest, StoppingDisablingOrDestroyingASourceSilencesIt) {
  const std::function<void(AudioSource&)> ways[] = {
      [](AudioSource& s) { s.Stop(); },
      [](AudioSource& s) { s.SetEnabled(false); },
      [](AudioSource& s) { s.gameObject().SetActive(false); },
      [](AudioSource& s) { GameObject::Destroy(&s.gameObject()); },
  };
  for (const auto& silence : ways) {
    AudioSource& s = Source("Animal");
    s.clip = "menu_music";
    s.loop = true;
    s.Play();
    // The loop and the one-shot would both still be sounding when silence is measured, so each way
    // of stopping has to end both.
    s.PlayOneShot("shot_1");
    ASSERT_GT(Run(0.2).both(), 0.01f);
    silence(s);
    Run(0.05);
    EXPECT_LT(Run(0.3).peak, kSilent);
  }
}

TEST_F(AudioSystemTest, AVolleyOfShotsNeverClipsAndAQuietShotPassesUntouched) {
  AudioSource& one = Source("Gun");
  one.PlayOneShot("shot_1", 0.5f);
  EXPECT_NEAR(Run(0.3).peak, 0.5f * 0.9f, 0.005f) << "the clip's peak is 0.9, at half volume under the knee";
  // With the 0.3 s above this makes 1.5 s, past the end of the 1.4 s shot, so the volley is
  // measured alone.
  Run(1.2);
  // Forty shots with a peak of 0.9 could add up to 36 times full scale, so the mixer has to hold
  // them under its ceiling. The loudness check after it makes sure they are not simply muted.
  for (int i = 0; i < 40; ++i) Source("Gun" + std::to_string(i)).PlayOneShot("shot_1");
  const Levels volley = Run(0.5);
  EXPECT_LE(volley.peak, audio::Mixer::kCeiling + 1e-6f);
  EXPECT_GT(volley.both(), 0.05f);
}

TEST_F(AudioSystemTest, ALevelHasAmbienceAndTheMenusDoNot) {
  EXPECT_LT(Run(0.3).peak, kSilent);
  AddListener();
  SCOPED_TRACE("out in a level: wind, by day and by night");
  EXPECT_GT(Run(0.5).both(), 0.001f);
  audio->SetNight(true);
  EXPECT_GT(Run(0.5).both(), 0.001f);
  audio->SetAmbienceVolume(0);
  Run(0.05);  // the glide down
  EXPECT_LT(Run(0.3).peak, kSilent);
  audio->SetAmbienceVolume(1);
  EXPECT_GT(Run(0.3).both(), 0.001f);
  listener->SetActive(false);  // no listener: a menu
  Run(0.05);
  EXPECT_LT(Run(0.3).peak, kSilent);
}

TEST_F(AudioSystemTest, TheDummyDeviceIsMixedFromAndNoDeviceIsAnError) {
  // The dummy driver needs no sound hardware. It has to be chosen before OpenDevice, which is when
  // the driver is picked.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  ASSERT_TRUE(audio->OpenDevice(error)) << error;
  EXPECT_TRUE(audio->deviceOpen());
  AudioSource& s = Source("Looped");
  s.clip = "menu_music";
  s.loop = true;
  s.Play();
  // Just a game frame and no Mix by hand, because the open device does the mixing on its own
  // thread.
  Frame();
  // The device's thread takes the voice up at its next callback.
  for (int i = 0; i < 200 && audio->mixer().activeVoices() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(audio->mixer().activeVoices(), 0);
  audio->CloseDevice();
  EXPECT_FALSE(audio->deviceOpen());

  // A driver name that does not exist makes opening fail on any machine.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);  // a machine with no sound: said so, and silent
  error.clear();
  EXPECT_FALSE(audio->OpenDevice(error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(audio->deviceOpen());
  // The environment belongs to the whole process, so the working driver is put back for whatever
  // runs next.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

TEST_F(AudioSystemTest, ACopyOfASourceDoesNotReplayWhatItsOriginalPlayed) {
  AudioSource& original = Source("Deer");
  original.PlayOneShot("shot_1");
  original.clip = "menu_music";
  original.Play();
  Run(0.1);
  GameObject& copy = GameObject::Instantiate(original.gameObject());  // carries the original's history
  GameObject::Destroy(&original.gameObject());
  // Gives the destroyed original time to fade, so any sound after this could only come from the
  // copy.
  Run(0.05);
  EXPECT_LT(Run(0.3).peak, kSilent);
  copy.GetComponent<AudioSource>()->Play();
  EXPECT_GT(Run(0.3).both(), 0.01f) << "its own requests still play";
}

TEST_F(AudioSystemTest, TheSoundOutputLeavesTheGameAsItFindsIt) {
  // The same hunt's sounds with and without the output: the game's random draws and every source's
  // state and history come out the same.
  auto play = [&](bool withOutput) {
    Engine fresh;  // its own subsystems: the output only where asked for
    if (withOutput) fresh.Use<AudioSystem>();
    // Both runs start from the same seed, and the draw returned at the end matches only if the
    // frames between used up the same random numbers.
    Random::Seed(7);
    GameObject::Create("Main Camera").AddComponent<AudioListener>();
    AudioSource& gun = Source("Gun", {}, 0);
    AudioSource& deer = Source("Deer", {20, 0, 30}, 1);
    deer.clip = "deer_bleat";
    deer.loop = true;
    deer.Play();
    struct Seen {
      bool gunPlaying, deerPlaying;
      std::size_t requests;
      bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // Ten seconds of play: a shot at frame 0 and every 90 frames up to 540, seven in all, and the
    // deer's loop stopped halfway.
    for (int frame = 0; frame < 600; ++frame) {
      if (frame % 90 == 0) gun.PlayOneShot("shot_1");
      if (frame == 300) deer.Stop();
      fresh.Tick(1.0 / 60);
      seen.push_back({gun.isPlaying(), deer.isPlaying(), gun.history().size() + deer.history().size()});
    }
    return std::pair{seen, Random::Range(0.0f, 1.0f)};
  };
  const auto heard = play(true), silent = play(false);
  EXPECT_TRUE(heard.first == silent.first);
  EXPECT_EQ(heard.second, silent.second);
}

}  // namespace
}  // namespace hunt::test
