/*
 * Checks how the cross-promotion module caches its descriptor and media in the data folder, and
 * when it replaces or refetches them. The first fixture hands descriptor text straight to a module
 * on an inactive object, so no download interferes. The second points a module at a local server,
 * activates it and runs frames until the files have arrived. Both work in the test's own temporary
 * folder, which becomes the persistent data path before any module exists. Results are read from
 * the files, the module's fields, the captured log and the server's request counts.
 */
#include "crosspromo/CrossPromotion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <fstream>
#include <sstream>
#include <string>

#include "crosspromo/CrossPromoUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/net/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

namespace fs = std::filesystem;

// Builds a descriptor of the given version whose apps are numbered from 0. The same arguments give
// the same bytes, so a test can compare the cache file with a second call. The media addresses are
// just "-", since the tests using this text fetch nothing.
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

// A file that cannot be opened reads as "", so a missing cache shows up as a failed comparison.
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
  // Reverse order of SetUp: the world is taken down while the data path is still set.
  void TearDown() override {
    TestWorld::TearDown();
    Application::Reset();
  }
  // A module that has not started (its downloads are not what these tests are about).
  CrossPromotion& Module() {
    GameObject& g = GameObject::Create("CrossPromotion");
    // Must come before AddComponent: on an active object the module could start and begin its
    // downloads.
    g.SetActive(false);
    return g.AddComponent<CrossPromotion>();
  }
};

// File names carry the app's position in the list, not its Id. A file therefore belongs to an app
// only as long as the list it was fetched for stays current.
TEST_F(CrossPromotionTest, TheCacheIsNamedByPositionInTheDataFolder) {
  using Type = CrossPromoUtils::ImageType;
  const fs::path d = dir.path();
  EXPECT_EQ(CrossPromoUtils::GetSettingsFilePath(), (d / "GeneralCrossPromotion.json").string());
  EXPECT_EQ(CrossPromoUtils::GetVideoPath(3), (d / "CPVideo_3.mp4").string());
  EXPECT_EQ(CrossPromoUtils::GetImagesPath(0, Type::Icon), (d / "CPIcon_0.png").string());
  EXPECT_EQ(CrossPromoUtils::GetImagesPath(2, Type::Promo), (d / "CPPromo_2.png").string());
  // A value outside the enum gives an empty path, not a name built from the wrong type.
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
  // The last: a descriptor nested 50,000 deep, which used to overflow the stack.
  for (const std::string& bad : {std::string("not json"), std::string(R"({"AppsList-Android":[]})"),
                                std::string(R"({"Version":1,"AppsList-Android":{}})"),
                                std::string(R"({"Version":"1","AppsList-Android":[]})"),
                                std::string(R"({"Version":1,"AppsList-iOS":[]})"),
                                R"({"Version":1,"AppsList-Android":[)" + std::string(50000, '[') + std::string(50001, ']') + "}"}) {
    // Cleared for each input, so every bad descriptor has to log its own error and cannot pass on
    // an earlier one's.
    Log::ClearCapture();
    EXPECT_FALSE(CrossPromotion::parseResponse(bad).has_value()) << bad.substr(0, 60);
    EXPECT_TRUE(Logged("SelfCrossPromo: Json parse error")) << bad.substr(0, 60);
  }
}

// Only the version number decides. The second descriptor has the same version 2 but three apps
// instead of one, so an AppsCount still at 1 and an unchanged file show that it was ignored.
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

// The old list has three apps and the new one only one. Clearing by the new count would remove
// position 0 and leave the files of 1 and 2 behind, so the deletion has to cover the old list. The
// module is inactive, so nothing downloads the files again before the checks.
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

// With two apps the flags follow position 1. It has an icon but neither video nor promo image, and
// the video at position 0 does not count for it.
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
  // Module() leaves configFileUrl at its default, so this load has no address to ask.
  module.LoadJsonFile();
  EXPECT_FALSE(module.isCrossPromotionEnabled);
  EXPECT_TRUE(Logged("No or invalid cross promotion link, disabling cross promotions."));
  EXPECT_FALSE(fs::exists(CrossPromoUtils::GetSettingsFilePath()));
}

// A publisher's server on 127.0.0.1: the descriptor and each app's media, counting what is asked for.
class CrossPromotionServerTest : public CrossPromotionTest {
 protected:
  void SetUp() override {
    CrossPromotionTest::SetUp();
    // One route catches every path. The handler runs on the server's threads while the test reads
    // the counts, so both maps are touched only under the mutex. Requests are counted before the
    // lookup, so failed ones count too.
    http.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ++asked[req.path];
      const auto it = bodies.find(req.path);
      if (it == bodies.end()) {
        res.status = 500;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    http.Start();
  }
  // A descriptor of `apps` apps whose media all live on the server (and whose promo images are missing
  // when `promoFails`).
  void Serve(int version, int apps, bool promoFails = false) {
    std::string list;
    std::lock_guard lock(mutex);
    for (int i = 0; i < apps; ++i) {
      const std::string n = std::to_string(i);
      if (i) list += ",";
      list += R"({"AppTitle":"App )" + n + R"(","VideoURL":")" + http.Url("/v" + n) + R"(","IconURL":")" +
              http.Url("/i" + n) + R"(","LoadingImageURL":")" + http.Url("/p" + n) + R"(","Id":"com.example.)" + n +
              R"(","AccountName":"Example"})";
      bodies["/v" + n] = "video " + n;
      bodies["/i" + n] = "icon " + n;
      // Erased, not just skipped, so that a body from an earlier Serve call cannot answer. The
      // handler then replies 500.
      if (promoFails) bodies.erase("/p" + n);
      else bodies["/p" + n] = "promo " + n;
    }
    bodies["/descriptor"] = R"({"Version":)" + std::to_string(version) + R"(,"AppsList-Android":[)" + list + "]}";
  }
  // The address has to be in place before the module starts, so the object stays inactive until
  // configFileUrl is set. Call Serve first, or the descriptor request gets a 500.
  CrossPromotion& Started() {
    GameObject& g = GameObject::Create("CrossPromotion");
    g.SetActive(false);
    CrossPromotion& module = g.AddComponent<CrossPromotion>();
    module.configFileUrl = http.Url("/descriptor");
    g.SetActive(true);
    return module;
  }
  // Frames until the server has been quiet for a while.
  void Settle() {
    // A fixed wait of 200 frames with 2 ms of sleep each, so at least 400 ms of real time. Without
    // the sleeps the frames could run out before the server's threads had replied.
    for (int i = 0; i < 200; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  int Asked(const std::string& path) {
    std::lock_guard lock(mutex);
    // A path never requested is inserted with a count of 0, so it can be compared like the others.
    return asked[path];
  }

  LocalHttpServer http;
  std::mutex mutex;
  std::map<std::string, std::string> bodies;
  std::map<std::string, int> asked;
};

TEST_F(CrossPromotionServerTest, AFirstStartCachesTheDescriptorAndFetchesEveryMediaFileOnce) {
  Serve(1, 2);
  CrossPromotion& module = Started();
  Settle();
  EXPECT_TRUE(Logged("SelfCrossPromo: First time file load"));
  EXPECT_TRUE(module._updatesChecked);
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(Read(CrossPromoUtils::GetVideoPath(i)), "video " + n);
    EXPECT_EQ(Read(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Icon)), "icon " + n);
    EXPECT_EQ(Read(CrossPromoUtils::GetImagesPath(i, CrossPromoUtils::ImageType::Promo)), "promo " + n);
    EXPECT_EQ(Asked("/v" + n), 1);
    EXPECT_EQ(Asked("/i" + n), 1);
  }
  EXPECT_TRUE(module.isVideoAvailable && module.isIconAvailable && module.isPromoAvailable);
}

// The counts run on across both starts. The descriptor is asked for each time, giving 2. The video
// at position 1 was deleted in between and also reaches 2, while files still on disk stay at 1.
TEST_F(CrossPromotionServerTest, ALaterStartWithTheSameVersionFetchesOnlyWhatIsMissing) {
  Serve(1, 2);
  Started();
  Settle();
  GameObject::Destroy(GameObject::Find("CrossPromotion"));
  Frame();
  fs::remove(CrossPromoUtils::GetVideoPath(1));
  // The first start's messages are dropped, so the version message below has to come from the
  // second.
  Log::ClearCapture();
  Started();
  Settle();
  EXPECT_TRUE(Logged("SelfCrossPromo: Downloaded version is not new."));
  EXPECT_EQ(Asked("/descriptor"), 2);
  EXPECT_EQ(Asked("/v0"), 1);
  EXPECT_EQ(Asked("/v1"), 2);
  EXPECT_EQ(Asked("/i1"), 1);
}

// An app's promo image is fetched before its icon, and a failure there stops that app's icon from
// being requested, hence a count of 0 for /i0. No promo file may be left behind, since a later
// start would take it for a finished download.
TEST_F(CrossPromotionServerTest, AFailedPromoImageLeavesThatAppsIconForLater) {
  Serve(1, 1, /*promoFails=*/true);
  CrossPromotion& module = Started();
  Settle();
  EXPECT_TRUE(Logged("SelfCrossPromo - DownloadPromos: WWW error: "));
  EXPECT_TRUE(Logged("SelfCrossPromo: Failded to load image"));
  EXPECT_EQ(Asked("/i0"), 0);
  EXPECT_FALSE(module.isPromoAvailable);
  EXPECT_FALSE(fs::exists(CrossPromoUtils::GetImagesPath(0, CrossPromoUtils::ImageType::Promo)));
}

}  // namespace
}  // namespace hunt::test
