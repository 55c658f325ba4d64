// The cross-promotion's two panels: the home promotion and the loading screen's, from the apps cached in
// the data folder or the publisher's own account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/CrossPromoUtils.h"
#include "crosspromo/CrossPromotion.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/media/Texture.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/media/PngFixture.h"
#include "support/TestWorld.h"
#include "support/VideoClip.h"

namespace hunt::test {
namespace {

namespace fs = std::filesystem;
using PromoImage = CrossPromoUtils::ImageType;

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the module looks for the file.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A 2 by 2 picture with four channels takes 16 bytes, all set to the same shade. Different shades
// give different checksums, which is how the tests tell which picture a panel shows.
std::string Png(std::uint8_t shade) {
  return EncodePng(2, 2, 4, std::vector<std::uint8_t>(16, shade));
}

// Builds the module with its two panels by hand instead of loading a scene. The tests then set the
// lists, flags and cached files themselves and look at the widgets.
class CrossPromotionDisplayTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Application::Reset();
    // The cached pictures and videos are looked up under the persistent data path, so pointing it
    // at the test's directory keeps the files of one test away from others.
    Application::SetPersistentDataPath(dir.path().string());
    // The running app's own id. A listed app with this id must never be advertised, which two of
    // the tests rely on.
    Settings::Set("app.packageId", "com.example.self");
    GameObject& g = GameObject::Create("CrossPromotion");
    g.SetActive(false);  // laid out first, started by the test
    module = &g.AddComponent<CrossPromotion>();
    auto panel = [&](const char* name) -> GameObject& { return GameObject::Create(name, &g.transform()); };
    GameObject& home = panel("Home");
    GameObject& loading = panel("Loading");
    module->HomeCrossPromotionGameObject = &home;
    module->LoadingCrossPromotionGameObject = &loading;
    module->HomeVideoPlayer = &GameObject::Create("HomePlayer", &home.transform()).AddComponent<VideoPlayer>();
    module->LoadingVideoPlayer = &GameObject::Create("LoadingPlayer", &loading.transform()).AddComponent<VideoPlayer>();
    module->HomeImage = &GameObject::Create("HomeImage", &home.transform()).AddComponent<RawImage>();
    module->HomeGameNameText = &GameObject::Create("HomeName", &home.transform()).AddComponent<Text>();
    module->HomeButton = &GameObject::Create("HomeButton", &home.transform()).AddComponent<Button>();
    module->LoadingImage = &GameObject::Create("LoadingImage", &loading.transform()).AddComponent<RawImage>();
    module->LoadingScreenIcon = &GameObject::Create("LoadingIcon", &loading.transform()).AddComponent<RawImage>();
    module->LoadingGameNameText = &GameObject::Create("LoadingName", &loading.transform()).AddComponent<Text>();
    module->LoadingAccountText = &GameObject::Create("LoadingAccount", &loading.transform()).AddComponent<Text>();
    module->LoadingButton = &GameObject::Create("LoadingButton", &loading.transform()).AddComponent<Button>();
    g.SetActive(true);  // Start: no address, so the data side stays off; the panels are what is tested
    Frame();
    // Switched on again after the first frame, so that a home panel found hidden later was hidden
    // by the call being tested.
    module->HomeCrossPromotionGameObject->SetActive(true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    Application::Reset();
    Settings::Set("app.packageId", "");
  }
  // A descriptor of apps with these ids, made current.
  void List(const std::vector<std::string>& ids) {
    CrossPromotion::CrossPromoDescriptor d;
    for (const std::string& id : ids) d.Items.push_back({"Title " + id, "v", "i", "p", id, "Account " + id});
    // The count has to agree with the list. An item's position is also the index of its cached
    // files: the second app uses GetImagesPath(1, ...) and GetVideoPath(1).
    d.AppsCount = static_cast<int>(d.Items.size());
    module->_currentDesc = d;
  }
  // Returns the address opened by this press, or an empty string if none was. Clearing the record
  // first keeps an earlier tap from being taken for this one.
  std::string Tap(Ref<Button>& button) {
    Application::ClearOpenedURLs();
    button->Press();
    return Application::OpenedURLs().empty() ? "" : Application::OpenedURLs().back();
  }
  // Fills in what the account promotion needs. With icon false the module's AccountIcon is left as
  // it is, and only the name and address are set.
  void Account(bool icon = true) {
    if (icon) module->AccountIcon = std::make_shared<Texture>(DecodeTexture(Png(9)).texture);
    module->AccountName = "Studio";
    module->PlayAccountUrl = "https://play.google.com/store/apps/dev?id=1";
  }

  CrossPromotion* module = nullptr;
};

// Without a list or cached files the panels fall back to the publisher's account. If its icon is
// absent too, each panel logs its own message and hides itself.
TEST_F(CrossPromotionDisplayTest, WithNothingCachedBothPanelsShowThePublishersAccountOrHideWhenItIsIncomplete) {
  module->UpdateHomeScreen();
  module->ShowLoadingCrossPromotion();
  EXPECT_TRUE(Logged("Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion component. Home cross Promotion will not load now."));
  EXPECT_TRUE(Logged("Null Reference: Account icon is not assigned, assign a account icon in CrossPromotion component. loading cross Promotion will not load now."));
  EXPECT_FALSE(module->HomeCrossPromotionGameObject->activeSelf());
  EXPECT_FALSE(module->LoadingCrossPromotionGameObject->activeSelf());

  // The failed attempts switched the panels off, so they are switched on again before the second
  // half.
  module->HomeCrossPromotionGameObject->SetActive(true);
  module->LoadingCrossPromotionGameObject->SetActive(true);
  Account();
  // The promo picture uses shade 3 and the icon shade 9, so the checks below can tell that the
  // home panel took the icon and the loading panel the promo picture.
  module->AccountPromoImage = std::make_shared<Texture>(DecodeTexture(Png(3)).texture);
  module->UpdateHomeScreen();
  module->ShowLoadingCrossPromotion();
  EXPECT_EQ(module->HomeImage->checksum(), module->AccountIcon->checksum());
  EXPECT_EQ(module->HomeGameNameText->text, "Studio");
  EXPECT_EQ(Tap(module->HomeButton), "https://play.google.com/store/apps/dev?id=1");
  EXPECT_EQ(module->LoadingImage->checksum(), module->AccountPromoImage->checksum());
  // The account's name is not repeated in the separate account line, so that text is hidden in
  // this case.
  EXPECT_FALSE(module->LoadingAccountText->gameObject().activeSelf());
  EXPECT_EQ(Tap(module->LoadingButton), "https://play.google.com/store/apps/dev?id=1");
}

// Two apps are listed and both have pictures, but the first is the running one. Text, picture and
// button must all belong to the second.
TEST_F(CrossPromotionDisplayTest, CachedPicturesFillTheLoadingPromotionAndItsButtonOpensThatAppOnly) {
  List({"com.example.self", "com.example.other game"});
  for (int i = 0; i < 2; ++i) {
    WriteFile(CrossPromoUtils::GetImagesPath(i, PromoImage::Icon), Png(static_cast<std::uint8_t>(10 + i)));
    WriteFile(CrossPromoUtils::GetImagesPath(i, PromoImage::Promo), Png(static_cast<std::uint8_t>(20 + i)));
  }
  module->isIconAvailable = true;
  module->isPromoAvailable = true;
  // Asking five times makes it likely that a draw which wrongly included the running app would be
  // seen.
  for (int round = 0; round < 5; ++round) {  // the running app is never drawn
    module->ShowLoadingCrossPromotion();
    EXPECT_EQ(module->LoadingGameNameText->text, "Title com.example.other game");
    EXPECT_EQ(module->LoadingAccountText->text, "Account com.example.other game");
    // Shade 21 is 20 + 1, the promo picture written for index 1. The index must therefore still be
    // the position in the full list, even though the first app is left out of the draw.
    EXPECT_EQ(module->LoadingImage->checksum(), DecodeTexture(Png(21)).texture.checksum());
    // The space in the id has to appear as %20 in the address, so the id is escaped before it is
    // added.
    EXPECT_EQ(Tap(module->LoadingButton), "https://play.google.com/store/apps/details?id=com.example.other%20game");
  }
}

// An icon is cached and marked available, yet its only app is the running one, so PickApp has
// nothing to return and callers must handle the empty result.
TEST_F(CrossPromotionDisplayTest, AListOfOnlyTheRunningAppDrawsNothingAndTheAccountShows) {
  List({"com.example.self"});
  WriteFile(CrossPromoUtils::GetImagesPath(0, PromoImage::Icon), Png(1));
  module->isIconAvailable = true;
  Account();
  EXPECT_FALSE(module->PickApp().has_value());
  module->UpdateHomeScreen();  // the icon path draws nothing, so what was shown stays
  // With no picture marked available, the next update takes the account route, and the name shown
  // changes to "Studio".
  module->isIconAvailable = false;
  module->UpdateHomeScreen();
  EXPECT_EQ(module->HomeGameNameText->text, "Studio");
}

TEST_F(CrossPromotionDisplayTest, ACachedVideoLoopsOnTheHomePromotion) {
  List({"com.example.other"});
  std::string error;
  // Stores the clip under index 0, the only listed app. The last two numbers, 6 and 12, fit the
  // half second counted on below: 6 / 12 = 0.5. The assertion is fatal because nothing after it
  // makes sense without the file.
  ASSERT_TRUE(WriteVideoClip(CrossPromoUtils::GetVideoPath(0), {64, 36, 6, 12}, error)) << error;
  module->isVideoAvailable = true;
  module->UpdateHomeScreen();
  VideoPlayer& player = *module->HomeVideoPlayer;
  // The image must draw from the player itself, not from a still texture.
  EXPECT_EQ(module->HomeImage->video(), &player);
  EXPECT_EQ(Tap(module->HomeButton), "https://play.google.com/store/apps/details?id=com.example.other");
  // Gives the player a moment to get going before its frames are recorded.
  Advance(0.1);
  EXPECT_TRUE(player.isPlaying());
  std::vector<std::int64_t> frames;
  for (int i = 0; i < 90; ++i) {  // 1.5 s: the half-second clip three times
    Frame();
    frames.push_back(player.frame());
  }
  int restarts = 0;
  // A frame number lower than the one before means the clip began again. About three starts fit
  // into 1.5 s; asking for two leaves room for where in the clip the recording begins.
  for (std::size_t i = 1; i < frames.size(); ++i) restarts += frames[i] < frames[i - 1] ? 1 : 0;
  EXPECT_GE(restarts, 2);
  EXPECT_TRUE(player.isPlaying());
}

}  // namespace
}  // namespace hunt::test
