/*
 * Checks how long an AudioSource reports itself as playing, with clip lengths taken from a
 * settings table instead of real audio. Sounds run on real time, not game time, and are held by
 * the global listener pause; Stop and deactivating the object end them. Settings and AudioListener
 * hold global state, so the fixture resets both before and after each test.
 */
#include "platform/media/AudioSource.h"

#include <gmock/gmock.h>

#include "platform/app/Settings.h"
#include "platform/core/Time.h"
#include "platform/media/AudioListener.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class AudioSourceTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Settings::Reset();
    AudioListener::ResetGlobals();
    // Set after the reset, which would otherwise wipe it. The negative length is there to be
    // refused: ClipLength logs the clip's name and falls back to 1 s.
    Settings::Set("audio.clipLengths", {{"shot", 0.5}, {"deer.call", 2.0}, {"broken", -1}});
    source = &GameObject::Create("Gun").AddComponent<AudioSource>();
  }
  void TearDown() override {
    AudioListener::ResetGlobals();
    Settings::Reset();
    TestWorld::TearDown();
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipLengthsComeFromTheSettingsTableElseOneSecond) {
  EXPECT_FLOAT_EQ(AudioSource::ClipLength("shot"), 0.5f);
  EXPECT_FLOAT_EQ(AudioSource::ClipLength("deer.call"), 2.0f) << "names with dots are table keys, not paths";
  EXPECT_FLOAT_EQ(AudioSource::ClipLength("unlisted"), 1.0f);
  EXPECT_FLOAT_EQ(AudioSource::ClipLength("broken"), 1.0f);
  EXPECT_TRUE(Logged("broken"));
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeWhateverTheTimeScale) {
  source->clip = "deer.call";
  Time::SetTimeScale(0);  // the pause menu: game time stands still, sound does not
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(1.9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.9, 0.02);
  // 1.9 s and 0.2 s make 2.1 s, just past the clip's 2 s.
  Advance(0.2);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  Advance(5);
  EXPECT_TRUE(source->isPlaying()) << "a loop plays until stopped";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSoundsWhereTheyAre) {
  source->PlayOneShot("shot");
  Advance(0.25);
  AudioListener::SetPause(true);
  Advance(3);
  EXPECT_TRUE(source->isPlaying()) << "held, not ended";
  AudioListener::SetPause(false);
  // The 3 s under pause do not count: 0.25 + 0.2 = 0.45 s is still inside the 0.5 s clip, and the
  // next 0.1 s takes it to 0.55 s, past the end.
  Advance(0.2);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
  source->clip = "shot";
  source->Play();
  source->PlayOneShot("deer.call", 0.5f);
  Advance(1);
  EXPECT_TRUE(source->isPlaying()) << "the main clip ended, the one-shot still sounds";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Play, PlayOneShot and Stop each leave an entry, so the one-shot is at index 1.
  ASSERT_EQ(source->history().size(), 3u);
  EXPECT_EQ(source->history()[1].kind, AudioSource::Call::Kind::PlayOneShot);
  EXPECT_FLOAT_EQ(source->history()[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, InactiveSourcesRefuseToPlayAndDeactivationStopsThem) {
  source->clip = "deer.call";
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // A refused Play is still recorded, marked as not played.
  EXPECT_FALSE(source->history().back().played);
  EXPECT_TRUE(Logged("not active and enabled"));

  // Must be set while the object is inactive, because the activation on the next line is what
  // starts the clip.
  source->playOnAwake = true;
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays when the source becomes active";
}

TEST_F(AudioSourceTest, VolumesAreClamped) {
  source->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  AudioListener::SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

}  // namespace
}  // namespace hunt::test
