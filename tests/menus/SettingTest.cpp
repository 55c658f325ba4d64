// The settings panels: what opens shown and muted, what Save stores and Cancel puts back, the sliders'
// whole numbers, the links.
#include "menus/Setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuPanelsScene.h"
#include "menus/SettingGamePlay.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// SetUp only registers the scene and leaves loading to Open, because the panel takes its state
// from the stored values when it starts. A test therefore writes the store first and calls Open
// afterwards.
class SettingTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(Settings::Load());
    RegisterMenuPanelsScene();
  }
  // The quality level is reset too, since both starting the panel and saving change it for the
  // whole process.
  void TearDown() override {
    TestWorld::TearDown();
    QualitySettings::Reset();
    Application::Reset();
    Settings::Reset();
  }

  // Loads the panels' scene over the store as it is, and opens the settings panel.
  void Open() {
    // Each call loads the scene afresh and replaces the panel pointer, so a loop can store new
    // values and open again. A pointer kept from before the call belongs to the earlier scene. The
    // component sits on "Setting", while "SettingPanel" is the object that is shown and hidden.
    SceneManager::LoadScene(kMenuPanelsScene);
    Frame();
    Frame();
    ASSERT_NE(Named("Setting"), nullptr);
    panel = Named("Setting")->GetComponent<Setting>();
    ASSERT_NE(panel, nullptr);
    Named("SettingPanel")->SetActive(true);
  }
  void Tap(const std::string& button) {
    GameObject* b = GameObject::Find(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->GetComponent<Button>()->Press()) << button;
  }
  // Reads the object's own active flag, so the answer for a button does not depend on whether the
  // panel above it is showing.
  static bool Shown(const std::string& name) {
    GameObject* object = Named(name);
    EXPECT_NE(object, nullptr) << name;
    return object && object->activeSelf();
  }
  bool MusicMuted() const { return panel->MenuMusic->mute; }
  bool SoundMuted() const { return panel->clicksoundaudio->mute; }
  // For both channels a stored 1 means muted and 0 means audible, although the key names suggest
  // the reverse.
  void Store(int sound, int music, int sensitivity, int quality) {
    PlayerPrefs::SetInt(keys::kSoundAudio, sound);
    PlayerPrefs::SetInt(keys::kMusicAudio, music);
    PlayerPrefs::SetInt(keys::kSensitivity, sensitivity);
    PlayerPrefs::SetInt(keys::kGameQuality, quality);
  }
  // "sound music sensitivity quality" as stored.
  static std::string Stored() {
    return std::to_string(PlayerPrefs::GetInt(keys::kSoundAudio)) + " " +
           std::to_string(PlayerPrefs::GetInt(keys::kMusicAudio)) + " " +
           std::to_string(PlayerPrefs::GetInt(keys::kSensitivity)) + " " +
           std::to_string(PlayerPrefs::GetInt(keys::kGameQuality));
  }

  Setting* panel = nullptr;
};

TEST_F(SettingTest, OpensWithTheStoredChannelsShownAndMuted) {
  struct Case {
    int sound, music;
  };
  // All four combinations are tried, so a mix-up between the two channels shows in the cases where
  // they differ.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.music));
    Store(c.sound, c.music, 1, 1);
    Open();
    // A muted channel shows its "On" button.
    EXPECT_EQ(Shown("SoundOn"), c.sound == 1);
    EXPECT_EQ(Shown("SoundOff"), c.sound == 0);
    EXPECT_EQ(Shown("MusicOn"), c.music == 1);
    EXPECT_EQ(Shown("MusicOff"), c.music == 0);
    EXPECT_EQ(SoundMuted(), c.sound == 1);
    EXPECT_EQ(MusicMuted(), c.music == 1);
  }
}

TEST_F(SettingTest, StartAppliesTheStoredQualityAndShowsTheBalance) {
  Store(0, 0, 4, 2);
  PlayerPrefs::SetInt(keys::kCoins, 7250);
  Open();
  // Nothing has been saved here, so level 2 must have been applied when the panel started.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_FLOAT_EQ(panel->Sensitivity->value(), 4);
  EXPECT_FLOAT_EQ(panel->GameQuality->value(), 2);
  EXPECT_EQ(GameObject::Find("SettingCoins")->GetComponent<Text>()->text, "7250");
}

// Regression: Save straight away stored both channels as audible and sensitivity and quality as 0.
TEST_F(SettingTest, SaveRightAwayKeepsEveryStoredSetting) {
  Store(1, 1, 3, 2);
  Open();
  // The level is moved away after opening, so the 2 found below can only come from Save and not
  // from the panel's start.
  QualitySettings::SetQualityLevel(0);
  Tap("SettingSaveBtn");
  EXPECT_EQ(Stored(), "1 1 3 2");
  EXPECT_TRUE(SoundMuted());
  EXPECT_TRUE(MusicMuted());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_FALSE(Shown("SettingPanel"));
}

TEST_F(SettingTest, TogglesChangeNothingUntilSaveAndSaveStoresAndMutes) {
  Store(0, 1, 1, 1);
  Open();
  // The visible button of each pair names the present state, and tapping it shows the other one.
  // Stored 0 for sound shows SoundOff, and stored 1 for music shows MusicOn.
  Tap("SoundOff");
  Tap("MusicOn");
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));
  EXPECT_TRUE(Shown("MusicOff"));
  EXPECT_FALSE(Shown("MusicOn"));
  // The taps change only the buttons and the panel's pending choice. The store and the audio
  // sources keep their old state until Save.
  EXPECT_EQ(Stored(), "0 1 1 1");
  EXPECT_FALSE(SoundMuted());
  EXPECT_TRUE(MusicMuted());

  Tap("SettingSaveBtn");
  // Sound goes from 0 to 1 and music from 1 to 0, while the untouched sliders write back their 1
  // and 1.
  EXPECT_EQ(Stored(), "1 0 1 1");
  EXPECT_TRUE(SoundMuted());
  EXPECT_FALSE(MusicMuted());
}

// Regression: Cancel put the buttons back but kept the toggled choices, which the next Save stored.
TEST_F(SettingTest, CancelAfterTogglingRestoresButtonsMutesFlagsAndSliders) {
  Store(0, 1, 5, 3);
  Open();
  Tap("SoundOff");
  Tap("MusicOn");
  // The sliders are moved as well, so that Cancel has four changed values to put back.
  panel->Sensitivity->SetValue(8.5f);
  panel->GameQuality->SetValue(0);
  Tap("SettingCancelBtn");

  EXPECT_FALSE(Shown("SoundOn"));
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_TRUE(Shown("MusicOn"));
  EXPECT_FALSE(Shown("MusicOff"));
  EXPECT_FALSE(SoundMuted());
  EXPECT_TRUE(MusicMuted());
  // These flags hold the pending choice that Save writes, so restoring the buttons alone would not
  // be enough.
  EXPECT_FALSE(panel->SoundAudio);
  EXPECT_TRUE(panel->MusicAudio);
  EXPECT_FLOAT_EQ(panel->Sensitivity->value(), 5);
  EXPECT_FLOAT_EQ(panel->GameQuality->value(), 3);

  // Saving after Cancel proves that no toggled choice was left behind. A leftover would store "1
  // 0" for the two channels instead of "0 1".
  panel->Save();
  EXPECT_EQ(Stored(), "0 1 5 3");
}

TEST_F(SettingTest, SliderValuesAreSavedTruncated) {
  struct Case {
    float sensitivity, quality;
    const char* stored;
  };
  // 2.7 is stored as 2 and 9.99 as 9, which rounding would have made 3 and 10. Each case starts
  // from 4 and 1, which no case expects, so a Save that wrote nothing would fail.
  for (const Case c : {Case{2.7f, 3, "0 0 2 3"}, Case{9.99f, 0, "0 0 9 0"}, Case{1, 5, "0 0 1 5"}}) {
    SCOPED_TRACE(c.stored);
    Store(0, 0, 4, 1);
    Open();
    panel->Sensitivity->SetValue(c.sensitivity);
    panel->GameQuality->SetValue(c.quality);
    Tap("SettingSaveBtn");
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(c.quality));
  }
}

TEST_F(SettingTest, TheQualitySliderSpansTheQualityLevels) {
  Open();
  EXPECT_FLOAT_EQ(panel->GameQuality->minValue(), 0);
  // Levels count from 0, so the maximum is one less than the number of names: six names would give
  // 5.
  EXPECT_FLOAT_EQ(panel->GameQuality->maxValue(), static_cast<float>(QualitySettings::names().size() - 1));
  EXPECT_TRUE(panel->GameQuality->wholeNumbers());
}

TEST_F(SettingTest, LinkButtonsOpenTheirSettingsAddresses) {
  Open();
  Tap("MoreGameBtn");
  Tap("RateUSBtn");
  Tap("PrivacyPolicyBtn");
  // The addresses must come out in the order of the taps. The fallback "-" has no scheme and would
  // be refused by OpenURL, so a missing setting fails the comparison instead of passing unnoticed.
  EXPECT_EQ(Application::OpenedURLs(),
            (std::vector<std::string>{Settings::GetString("links.moreGames", "-"), Settings::GetString("links.rateUs", "-"),
                                      Settings::GetString("links.privacyPolicy", "-")}));
}

TEST_F(SettingTest, TheLevelScenesPanelShowsTheBalanceTwice) {
  // The balance is stored before the panel is built and gets its first frame, so both texts can
  // show it from the start. This panel is made straight in the active scene, without Open.
  PlayerPrefs::SetInt(keys::kCoins, 320);
  GameObject& canvas = kit::Make(SceneManager::GetActiveScene(), "Canvas");
  SettingGamePlay& gameplay = kit::MakeGameplaySettingPanel(SceneManager::GetActiveScene(), canvas);
  Frame();
  EXPECT_EQ(gameplay.Coins->text, "320");
  EXPECT_EQ(gameplay.CoinsShop->text, "320");
}

}  // namespace
}  // namespace hunt::test
