#pragma once
// A settings panel: sound and music on or off, look sensitivity and graphics quality, with Save and
// Cancel, and the links to the maker's other games, the store page and the privacy policy. The main
// menu's panel is this class; the level scene's is SettingGamePlay, the same panel with a second balance.
//
// Nothing is muted or stored until Save. The panel's pending choices (the toggle flags and the slider
// values not yet saved) start from the stored settings, so Save without a change stores what was there
// and Cancel puts buttons, mute states, flags and sliders back as they are stored. The sound channel is
// clicksoundaudio, the music channel MenuMusic (scene references).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace hunt {

class AudioSource;
class GameObject;
class Slider;
class Text;

class Setting : public Component {
  HUNT_COMPONENT(Setting)

 public:
  // ---- Lifecycle ----
  // The stored quality level applied, the sliders, the balance and both channels from the store.
  void Start() override;
  void RemapRefs(const CloneMap& map) override;

  // ---- Toggle buttons (each shows one button of its pair and sets the pending choice) ----
  void SoundOFFFunc();  // sound off: the "On" button shows
  void SoundOnFunc();
  void MusicOffFunc();  // music off: the "On" button shows
  void MusicOnFunc();
  // ---- The sliders' value-changed events: the value, truncated, becomes the pending one ----
  void SensitivityFunc();
  void GameQualityFunc();
  // ---- Save and Cancel ----
  void Save();    // stores the pending choices and applies them
  void Cancel();  // back to the stored settings
  // ---- Links (addresses from the settings) ----
  void MoreGameBtn();
  void RateUSBtn();
  void PrivacyPolicyBtn();

  // ---- Fields, in the design's order ----
  Ref<Slider> Sensitivity;
  Ref<Slider> GameQuality;
  Ref<GameObject> SoundOn;  // shown while the sound is off
  Ref<GameObject> SoundOff;
  Ref<GameObject> MusicOn;  // shown while the music is off
  Ref<GameObject> MusicOff;
  Ref<Text> Coins;          // balance
  bool SoundAudio = false;  // pending choice: sound off
  bool MusicAudio = false;  // pending choice: music off
  int TempSensitivity = 0;  // slider values not yet saved
  int TempQuality = 0;
  Ref<AudioSource> MenuMusic;        // the music channel
  Ref<AudioSource> clicksoundaudio;  // the sound channel

 protected:
  // Shows the balance ("coins") in the panel's balance texts.
  virtual void ShowBalance();

 private:
  // Buttons, mute states and pending flags as the store holds them.
  void ShowStoredChannels();
  // Both sliders at the stored values, telling nobody: the sliders' events are the player's.
  void ShowStoredSliders();
};

// The panel's fields and operations by their names: Setting's table, and the start of SettingGamePlay's.
template <class T>
void ReflectSettingPanel(Reflect<T>& r) {
  // The members are Setting's; T inherits them.
  auto own = []<class V>(V Setting::*member) -> V T::* { return member; };
  r.Field("Sensitivity", own(&Setting::Sensitivity))
      .Field("GameQuality", own(&Setting::GameQuality))
      .Field("SoundOn", own(&Setting::SoundOn))
      .Field("SoundOff", own(&Setting::SoundOff))
      .Field("MusicOn", own(&Setting::MusicOn))
      .Field("MusicOff", own(&Setting::MusicOff))
      .Field("Coins", own(&Setting::Coins))
      .Field("SoundAudio", own(&Setting::SoundAudio))
      .Field("MusicAudio", own(&Setting::MusicAudio))
      .Field("TempSensitivity", own(&Setting::TempSensitivity))
      .Field("TempQuality", own(&Setting::TempQuality))
      .Field("MenuMusic", own(&Setting::MenuMusic))
      .Field("clicksoundaudio", own(&Setting::clicksoundaudio));
  using Op = void (T::*)();
  r.Op("SoundOFFFunc", static_cast<Op>(&Setting::SoundOFFFunc))
      .Op("SoundOnFunc", static_cast<Op>(&Setting::SoundOnFunc))
      .Op("MusicOffFunc", static_cast<Op>(&Setting::MusicOffFunc))
      .Op("MusicOnFunc", static_cast<Op>(&Setting::MusicOnFunc))
      .Op("SensitivityFunc", static_cast<Op>(&Setting::SensitivityFunc))
      .Op("GameQualityFunc", static_cast<Op>(&Setting::GameQualityFunc))
      .Op("Save", static_cast<Op>(&Setting::Save))
      .Op("Cancel", static_cast<Op>(&Setting::Cancel))
      .Op("MoreGameBtn", static_cast<Op>(&Setting::MoreGameBtn))
      .Op("RateUSBtn", static_cast<Op>(&Setting::RateUSBtn))
      .Op("PrivacyPolicyBtn", static_cast<Op>(&Setting::PrivacyPolicyBtn));
}

}  // namespace hunt
