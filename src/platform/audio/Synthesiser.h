#pragma once
// The game's sounds, made in code: every clip is a recipe of noise, oscillators, filters and envelopes,
// rendered once at start-up into mono samples at 48 kHz. A recipe is chosen by the clip's name: fixed
// names ("click", "wind", "deer_bleat", ...) and numbered families ("shot_3", "bolt_7", "upgrade_Power").
// Each clip draws its noise from a generator seeded by its own name, so a clip is the same on every run
// and whatever order the clips are made in.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hunt::audio {

inline constexpr int kSampleRate = 48000;

class Synthesiser {
 public:
  // True when a recipe makes `clip`.
  static bool Knows(std::string_view clip);
  // True for the clips the music switch governs (menu music, the charge's tense bed); the rest are sound.
  static bool IsMusic(std::string_view clip);
  // True for clips made to loop without a seam (their end runs into their start).
  static bool IsSeamless(std::string_view clip);
  // Renders `clip` into `out` (its whole length, [-1..1], peak at most 0.9). False, `out` silent, for a
  // clip no recipe knows.
  static bool Render(std::string_view clip, std::span<float> out);
  // Every clip the game plays, for the start-up bank: the guns' shot and bolt sounds (`guns` of each),
  // the animals' calls, the interface's sounds, the music and the ambience.
  static std::vector<std::string> GameClips(int guns = 10);
};

}  // namespace hunt::audio
