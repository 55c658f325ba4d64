#include "crosspromo/CrossPromotion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "crosspromo/CrossPromoUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

namespace fs = std::filesystem;

std::string Descriptor(int version, int apps) {
  std::string list;
  for (int i = 0; i < apps; ++i) {
    if (i) list += ",";
    list += R"({"AppTitle":"App )" + std::to_string(i) + R"(","VideoURL":"-","IconURL":"-","LoadingImageURL":"-",)" +
            R"("Id":"com.example.app)" + std::to_string(i) + R"(","AccountName":"Example"})";
  }
  return R"({"Version":)" + std::to_string(version) + R"(,"AppsList-Android":[)" + list + "]}";
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CrossPromotionTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Application::SetPersistentDataPath(dir.path().string());
  }
  void TearDown() override {
    TestWorld::TearDown();
    Application::Reset();
  }
  // A module that has not started (its downloads are not what these tests are about).
  CrossPromotion& Module() {
    GameObject& g = GameObject::Create("CrossPromotion");
    g.SetActive(false);
    return g.AddComponent<CrossPromotion>();
  }
};

TEST_F(CrossPromotionTest, TheCacheIsNamedByPositionInTheDataFolder) {
  using Type = CrossPromoUtils::ImageType;
  const fs::path d = dir.path();
  EXPECT_EQ(CrossPromoUtils::GetSettingsFilePath(), (d / "GeneralCrossPromotion.json").string());
  EXPECT_EQ(CrossPromoUtils::GetVideoPath(3), (d / "CPVideo_3.mp4").string());
  EXPECT_EQ(CrossPromoUtils::GetImagesPath(0, Type::Icon), (d / "CPIcon_0.png").string());
  EXPECT_EQ(CrossPromoUtils::GetImagesPath(2, Type::Promo), (d / "CPPromo_2.png").string());
  EXPECT_EQ(CrossPromoUtils::GetImagesPath(2, static_cast<Type>(7)), "");
}

TEST_F(CrossPromotionTest, ADescriptorParsesIntoItsAppsInOrderAndAnythingElseIsAParseError) {
  const auto d = CrossPromotion::parseResponse(Descriptor(4, 2));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Version, 4);
  EXPECT_EQ(d->AppsCount, 2);
  ASSERT_EQ(d->Items.size(), 2u);
  EXPECT_EQ(d->Items[1].AppTitle, "App 1");
  EXPECT_EQ(d->Items[1].Id, "com.example.app1");
  for (const char* bad : {"not json", R"({"AppsList-Android":[]})", R"({"Version":1,"AppsList-Android":{}})",
                          R"({"Version":"1","AppsList-Android":[]})", R"({"Version":1,"AppsList-iOS":[]})"}) {
    Log::ClearCapture();
    EXPECT_FALSE(CrossPromotion::parseResponse(bad).has_value()) << bad;
    EXPECT_TRUE(Logged("SelfCrossPromo: Json parse error")) << bad;
  }
}

TEST_F(CrossPromotionTest, TheFirstDescriptorIsCachedAndAnOlderOrEqualOneChangesNothing) {
  CrossPromotion& module = Module();
  module.DownloadData(Descriptor(2, 1));
  EXPECT_TRUE(Logged("SelfCrossPromo: First time file load"));
  EXPECT_EQ(Read(CrossPromoUtils::GetSettingsFilePath()), Descriptor(2, 1));
  ASSERT_TRUE(module._currentDesc.has_value());

  module.DownloadData(Descriptor(2, 3));
  EXPECT_TRUE(Logged("SelfCrossPromo: Downloaded version is not new."));
  EXPECT_EQ(module._currentDesc->AppsCount, 1);
  EXPECT_EQ(Read(CrossPromoUtils::GetSettingsFilePath()), Descriptor(2, 1));

  Log::ClearCapture();
  module.DownloadData("garbage");
  EXPECT_TRUE(Logged("SelfCrossPromo: Error parsing downloaded descriptor file"));
  EXPECT_EQ(module._currentDesc->Version, 2);
}

TEST_F(CrossPromotionTest, ANewerVersionDeletesEveryOldPositionsMediaAndReplacesTheCache) {
  CrossPromotion& module = Module();
  module.DownloadData(Descriptor(1, 3));
  for (int i = 0; i < 3; ++i) {
    Touch(CrossPromoUtils::GetVideoPath(i));
    Touch(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon));
    Touch(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo));
  }
  module.DownloadData(Descriptor(2, 1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(fs::exists(CrossPromoUtils::GetVideoPath(i))) << i;
    EXPECT_FALSE(fs::exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon))) << i;
    EXPECT_FALSE(fs::exists(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo))) << i;
  }
  EXPECT_EQ(module._currentDesc->Version, 2);
  EXPECT_EQ(Read(CrossPromoUtils::GetSettingsFilePath()), Descriptor(2, 1));
}

TEST_F(CrossPromotionTest, TheStatusFlagsDescribeTheLastListedApp) {
  CrossPromotion& module = Module();
  module.DownloadData(Descriptor(1, 2));
  Touch(CrossPromoUtils::GetVideoPath(0));  // only the first app has a video
  Touch(CrossPromoUtils::GetImagesPath(1, CrossPromoUtils::ImageType::Icon));
  module.CheckDataStatus();
  EXPECT_FALSE(module.isVideoAvailable);
  EXPECT_TRUE(module.isIconAvailable);
  EXPECT_FALSE(module.isPromoAvailable);
}

TEST_F(CrossPromotionTest, AnEmptyAddressSwitchesTheModuleOff) {
  CrossPromotion& module = Module();
  module.LoadJsonFile();
  EXPECT_FALSE(module.isCrossPromotionEnabled);
  EXPECT_TRUE(Logged("No or invalid cross promotion link, disabling cross promotions."));
  EXPECT_FALSE(fs::exists(CrossPromoUtils::GetSettingsFilePath()));
}

}  // namespace
}  // namespace hunt::test
