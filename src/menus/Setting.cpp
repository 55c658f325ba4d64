/*
 * Edits sound, music, sensitivity and quality as pending choices that take effect on Save. The
 * buttons and slider handlers change only the members and what the panel shows; Save writes them
 * to the store and applies them to the audio sources and the quality level. Cancel drops them by
 * reading the store again, with the same helpers Start uses to fill the panel.
 */
#include "menus/Setting.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void Mute(const Ref<AudioSource>& source, bool muted) {
  if (AudioSource* s = source.get()) s->mute = muted;
}

// The "On" button of a channel shows while the channel is off, its "Off" button while it plays.
void ShowChannel(const Ref<GameObject>& onButton, const Ref<GameObject>& offButton, bool off) {
  Show(offButton, !off);
  Show(onButton, off);
}

// The store keeps "off" as 1, and any other value reads as on; Save writes the same encoding.
bool StoredOff(std::string_view key) { return PlayerPrefs::GetInt(key) == 1; }

// A slider's value as the whole number the store keeps: truncated toward zero, inside the int range.
int Truncated(const Ref<Slider>& slider, int current) {
  const Slider* s = slider.get();
  // With no slider to read, the pending value stays as it was.
  if (!s) return current;
  const double v = std::trunc(static_cast<double>(s->value()));
  // The test is written as a negation so that NaN, for which both comparisons are false, is
  // refused too. It must come before the cast, because converting a number outside the int range
  // is undefined. A value of 3.7 arrives here as 3.
  if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return current;
  return static_cast<int>(v);
}

void Open(const char* setting) { Application::OpenURL(Settings::GetString(setting, "")); }

}  // namespace

void Setting::Start() {
  QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(keys::kGameQuality));
  // The pending values start from the store, so a Save without a touched slider writes back what
  // was there.
  TempSensitivity = PlayerPrefs::GetInt(keys::kSensitivity);
  TempQuality = PlayerPrefs::GetInt(keys::kGameQuality);
  ShowStoredSliders();
  ShowBalance();
  ShowStoredChannels();
}

void Setting::ShowBalance() {
  if (Text* coins = Coins.get()) coins->text = std::to_string(PlayerPrefs::GetInt(keys::kCoins));
}

// Shared by Start and Cancel: it overwrites the pending flags with the stored ones and brings the
// buttons and the mutes into line with them.
void Setting::ShowStoredChannels() {
  MusicAudio = StoredOff(keys::kMusicAudio);
  ShowChannel(MusicOn, MusicOff, MusicAudio);
  Mute(MenuMusic, MusicAudio);
  SoundAudio = StoredOff(keys::kSoundAudio);
  ShowChannel(SoundOn, SoundOff, SoundAudio);
  Mute(clicksoundaudio, SoundAudio);
}

void Setting::ShowStoredSliders() {
  // Set without notification, so that moving the slider from code does not run its change handler
  // as if the player had dragged it.
  if (Slider* s = Sensitivity.get()) s->SetValueWithoutNotify(static_cast<float>(PlayerPrefs::GetInt(keys::kSensitivity)));
  if (Slider* s = GameQuality.get()) s->SetValueWithoutNotify(static_cast<float>(PlayerPrefs::GetInt(keys::kGameQuality)));
}

// Only the buttons and the pending flag change; the click sound is muted or unmuted when Save
// runs, and Cancel can still undo the press.
void Setting::SoundOFFFunc() {
  ShowChannel(SoundOn, SoundOff, true);
  SoundAudio = true;
}

void Setting::SoundOnFunc() {
  ShowChannel(SoundOn, SoundOff, false);
  SoundAudio = false;
}

void Setting::MusicOffFunc() {
  ShowChannel(MusicOn, MusicOff, true);
  MusicAudio = true;
}

void Setting::MusicOnFunc() {
  ShowChannel(MusicOn, MusicOff, false);
  MusicAudio = false;
}

// Stores nothing: the whole number waits in TempSensitivity until Save or Cancel.
void Setting::SensitivityFunc() { TempSensitivity = Truncated(Sensitivity, TempSensitivity); }

void Setting::GameQualityFunc() { TempQuality = Truncated(GameQuality, TempQuality); }

// Commits all four choices, whichever of them changed; an untouched one is written again with its
// loaded value.
void Setting::Save() {
  PlayerPrefs::SetInt(keys::kSoundAudio, SoundAudio ? 1 : 0);
  Mute(clicksoundaudio, SoundAudio);
  PlayerPrefs::SetInt(keys::kMusicAudio, MusicAudio ? 1 : 0);
  Mute(MenuMusic, MusicAudio);
  PlayerPrefs::SetInt(keys::kSensitivity, TempSensitivity);
  PlayerPrefs::SetInt(keys::kGameQuality, TempQuality);
  // The level is applied here and not while the slider moves, so dragging alone does not change
  // the graphics.
  QualitySettings::SetQualityLevel(TempQuality);
  // Must follow the writes, because it reads the sliders' positions back from the store. A slider
  // left at 3.7 moves to the 3 that was saved.
  ShowStoredSliders();
}

// The quality level needs no restoring, since the pending value was not applied. The pending
// numbers are reset along with the sliders, as the silent slider update would not do it; otherwise
// a later Save would store the abandoned choice.
void Setting::Cancel() {
  ShowStoredChannels();
  TempSensitivity = PlayerPrefs::GetInt(keys::kSensitivity);
  TempQuality = PlayerPrefs::GetInt(keys::kGameQuality);
  ShowStoredSliders();
}

void Setting::MoreGameBtn() { Open("links.moreGames"); }
void Setting::RateUSBtn() { Open("links.rateUs"); }
void Setting::PrivacyPolicyBtn() { Open("links.privacyPolicy"); }

// The pending flags and numbers are plain values and need no redirecting; a new object reference
// in this panel has to be added here, or a copy would keep pointing at the original's object.
void Setting::RemapRefs(const CloneMap& map) {
  Sensitivity.Remap(map);
  GameQuality.Remap(map);
  SoundOn.Remap(map);
  SoundOff.Remap(map);
  MusicOn.Remap(map);
  MusicOff.Remap(map);
  Coins.Remap(map);
  MenuMusic.Remap(map);
  clicksoundaudio.Remap(map);
}

HUNT_REFLECT(Setting) { ReflectSettingPanel(r); }

}  // namespace hunt
