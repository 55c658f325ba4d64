/*
 * Renders clips by name and checks their length, loudness, repeatability and looping, then how a
 * bank stores them. Synthesiser::Render fills a buffer whose size the caller picks, at 48000
 * samples a second, while SoundBank takes a list of names and sizes each clip from the settings.
 * The fixture therefore loads the settings before any clip is made, and a test that changes a
 * length does so before it builds its bank. The last test needs no world, as it stores plain
 * numbers in a SoundClip.
 */
#include "platform/audio/Synthesiser.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Settings.h"
#include "platform/audio/SoundBank.h"
#include "platform/media/AudioSource.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using audio::SoundBank;
using audio::Synthesiser;

// Root mean square, used as a measure of loudness: {3, 4} gives the root of 25 / 2, about 3.54.
// The sum is kept in double so that long clips lose little to rounding, and an empty buffer gives
// 0 rather than a division by zero.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class SynthesiserTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(Settings::Load());  // the game's own clip lengths
  }
  void TearDown() override {
    Settings::Reset();
    TestWorld::TearDown();
  }
};

TEST_F(SynthesiserTest, EveryClipTheGamePlaysIsMadeAtItsLengthAudibleAndUnderFullScale) {
  const std::vector<std::string> clips = Synthesiser::GameClips();
  SoundBank bank(clips);
  ASSERT_EQ(bank.size(), clips.size());
  for (const std::string& name : clips) {
    SCOPED_TRACE(name);
    const audio::SoundClip* clip = bank.Find(name);
    ASSERT_NE(clip, nullptr);
    // The bank rounds seconds to the nearest sample, so a clip of 0.5 s must hold 24000.
    EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(std::lround(AudioSource::ClipLength(name) * 48000.0)));
    float peak = 0;
    for (std::int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<float>(v) * audio::SoundClip::kScale));
    // The small allowance covers rounding to 16-bit steps, which moves a peak by about 0.000015 at
    // most.
    EXPECT_LE(peak, 0.9f + 1e-4f);
    EXPECT_GT(peak, 0.1f) << "silent";
  }
  // The game's clips come from its data: guns, animals, interface, menus.
  for (const char* name : {"shot_10", "bolt_1", "deer_bleat", "boar_grunt", "wolf_growl", "bear_roar", "moose_call",
                           "fox_bark", "rabbit_squeak", "click", "zoom", "whoosh", "tense", "menu_music",
                           "upgrade_Infrared", "wind", "birds", "crickets"})
    EXPECT_NE(bank.Find(name), nullptr) << name;
  EXPECT_TRUE(bank.Find("menu_music")->music);
  EXPECT_FALSE(bank.Find("shot_1")->music);
}

TEST_F(SynthesiserTest, ClipsAreTheSameOnEveryRunAndGunsSoundDifferent) {
  std::vector<float> a(24000), b(24000), c(24000);
  Synthesiser::Render("shot_3", a);
  Synthesiser::Render("bolt_1", b);  // another clip drawn between must not shift the noise
  // The buffer still holds bolt_1 here, so equality with the first shot also shows that Render
  // replaces the old contents and does not mix into them.
  Synthesiser::Render("shot_3", b);
  EXPECT_EQ(a, b);
  Synthesiser::Render("shot_9", c);
  EXPECT_NE(a, c);
}

TEST_F(SynthesiserTest, AShotIsLoudAtOnceAndFadesOverItsTail) {
  std::vector<float> shot(static_cast<std::size_t>(1.4 * 48000));
  Synthesiser::Render("shot_1", shot);
  // Loudness between two times in seconds; both must lie within the 1.4 s buffer, and the last
  // window ends exactly at its end.
  auto window = [&](double from, double to) {
    return Rms({shot.begin() + static_cast<long>(from * 48000), shot.begin() + static_cast<long>(to * 48000)});
  };
  // The two factors of 4 multiply: the first 50 ms must be over 16 times as loud as the last 100
  // ms.
  const float crack = window(0, 0.05), tail = window(0.5, 0.7), end = window(1.3, 1.4);
  EXPECT_GT(crack, 4 * tail);
  EXPECT_GT(tail, 0.0f) << "a tail, not a cut";
  EXPECT_GT(tail, 4 * end);
}

TEST_F(SynthesiserTest, LoopedAmbienceAndMusicHaveNoSeam) {
  for (const char* name : {"wind", "crickets", "menu_music"}) {
    SCOPED_TRACE(name);
    std::vector<float> s(static_cast<std::size_t>(AudioSource::ClipLength(name) * 48000));
    ASSERT_TRUE(Synthesiser::Render(name, s));
    ASSERT_TRUE(Synthesiser::IsSeamless(name));
    float largestStep = 0;
    // The largest jump between neighbours inside the clip is the measure for the loop point. If it
    // is 0.05, a clip ending on 0.30 and starting on 0.28 passes, since going round steps by only
    // 0.02.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
}

TEST_F(SynthesiserTest, NamesNoRecipeKnowsAreRefusedSilent) {
  // Each name just misses a recipe: a prefix without its number, number zero, a letter, a
  // negative, trailing text, or only the start of a known name.
  for (const char* name : {"", "shot_", "shot_0", "shot_x", "bolt_-2", "shot_3b", "upgrade_", "menu"}) {
    SCOPED_TRACE(name);
    // Filled with ones, so the zero loudness below proves that Render cleared the buffer and did
    // not merely leave it alone.
    std::vector<float> s(100, 1.0f);
    EXPECT_FALSE(Synthesiser::Knows(name));
    EXPECT_FALSE(Synthesiser::Render(name, s));
    EXPECT_EQ(Rms(s), 0.0f);
  }
  SoundBank bank({});
  EXPECT_EQ(bank.Get("trumpet"), nullptr);
  EXPECT_TRUE(Logged("trumpet"));
  // The bank was built from an empty list, so Get has to make this clip on request.
  EXPECT_NE(bank.Get("shot_12"), nullptr) << "a gun added later still gets its sound";
}

TEST_F(SynthesiserTest, AClipSetFarTooLongIsMadeAtTheLongestLength) {
  // At 48000 samples a second this length would ask for 4.8e13 samples. It must be set before the
  // bank is built, because the bank reads lengths as it makes its clips.
  Settings::Set("audio.clipLengths", {{"wind", 1e9}});
  SoundBank bank({"wind"});
  ASSERT_NE(bank.Find("wind"), nullptr);
  EXPECT_EQ(bank.Find("wind")->samples.size(), static_cast<std::size_t>(SoundBank::kLongestClip * 48000));
  EXPECT_TRUE(Logged("wind"));
}

// A clip is kept in 16-bit steps: each value within half a step, full scale at the limits, and what the
// steps cannot hold (beyond full scale, no number at all) clipped or silent rather than wrapped round.
TEST(SoundClipTest, SamplesAreKeptToTheNearestStepAndNeverWrap) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> rendered = {0.0f, 0.5f, -0.5f, 0.9f, 1.0f, -1.0f, 1.7f, -3.0f, kNaN, 1e-6f};
  const std::vector<float> kept = {0.0f, 0.5f, -0.5f, 0.9f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f};
  audio::SoundClip clip;
  clip.Store(rendered);
  ASSERT_EQ(clip.samples.size(), rendered.size());
  // Half a step is the most that rounding to the nearest can cost. The input 1e-6 is only about
  // 0.03 of a step, so it is kept as 0.
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_NEAR(clip.samples[i] * audio::SoundClip::kScale, kept[i], 0.5f / 32767) << "value " << i;
}

}  // namespace
}  // namespace hunt::test
