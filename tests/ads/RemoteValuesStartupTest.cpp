// The "Startup" scene with the real remote-configuration sandbox: the fetch's answer arrives on the
// sandbox's worker thread and is applied on the main loop; the long-lived objects survive scene loads.
// Also checks the shipped configuration source, data/remote_config.json.
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ads/CurrencyManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/MaxMediationController.h"
#include "ads/RemoteValues.h"
#include "analytics/FirebaseHandler.h"
#include "menus/DeviceRamCheck.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdMobFake.h"
#include "platform/services/AppMetricaFake.h"
#include "platform/services/FirebaseFake.h"
#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/MaxFake.h"
#include "platform/services/RemoteConfigSandbox.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using Json = nlohmann::json;

// Both the first suite and the sandbox fixture take the path from here, so they read the same
// file.
std::string ShippedSourcePath() { return Settings::DataFolder() + "/remote_config.json"; }

// Returns the inner RemoteJsonValues document rather than the whole file. Parsing runs with
// exceptions off, so a file that is absent or broken gives a discarded value. That is not an
// object, and the caller gets a null Json, which the ASSERT in the first test turns into a clear
// failure naming the path.
Json ShippedDocument() {
  std::ifstream in(ShippedSourcePath());
  std::stringstream text;
  text << in.rdbuf();
  Json source = Json::parse(text.str(), nullptr, false);
  return source.is_object() && source.contains("RemoteJsonValues") ? source["RemoteJsonValues"] : Json();
}

// Reads the shipped document through the same RemoteConfigRecords reader the game uses, then looks
// at the raw JSON for id shapes and networks.
TEST(RemoteValuesShippedConfiguration, ReadsCleanlyWithWellFormedIdsAndUsesBothNetworks) {
  const Json doc = ShippedDocument();
  ASSERT_TRUE(doc.is_object()) << ShippedSourcePath();
  RemoteValuesLoad records;
  // A report can hold several problems, but only the first is printed, and the empty check keeps
  // the index valid when there are none.
  const auto report = RemoteConfigRecords::Read(doc.dump(), records);
  EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems[0]);
  // Every key present: reading it over the fallback records changes each field the document sets.
  RemoteValuesLoad overFallback = RemoteConfigRecords::FallbackRecords();
  RemoteConfigRecords::Read(doc.dump(), overFallback);
  EXPECT_EQ(RemoteConfigRecords::Write(overFallback), RemoteConfigRecords::Write(records));

  // regex_match must cover the whole string, so one extra space or digit in an id fails here. The
  // key is streamed to show which entry is wrong.
  const std::regex admobId("ca-app-pub-[0-9]{16}/[0-9]{10}");
  const std::regex maxId("[0-9a-f]{16}");
  for (auto& [key, id] : doc["AdIds"]["AdmobIds"].items()) EXPECT_TRUE(std::regex_match(id.get<std::string>(), admobId)) << key;
  for (auto& [key, id] : doc["AdIds"]["MaxIds"].items()) EXPECT_TRUE(std::regex_match(id.get<std::string>(), maxId)) << key;

  // Only records that are switched on count: an "Admob" entry whose AdStatus is false adds
  // nothing. The document is const, so [] cannot add a missing key, and each group named here has
  // to exist in the file.
  std::set<std::string> networks;
  for (const char* group : {"Banner", "SquareBanner", "Interstitial", "Rewarded"})
    for (auto& [key, record] : doc[group].items())
      if (record["AdStatus"].get<bool>()) networks.insert(record["AdType"].get<std::string>());
  EXPECT_TRUE(networks.count("Admob"));
  EXPECT_TRUE(networks.count("MAX"));
}

// Startup runs with the real sandbox for remote configuration and fakes for the ad and analytics
// services. The test keeps its own pointer to the sandbox because it has to drive the latency by
// hand with Tick.
class RemoteValuesStartupTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The cache folder lies in the test's own directory, so a document cached by another run
    // cannot stand in for the download. The source is the shipped file itself, not a copy.
    RemoteConfigSandboxOptions options;
    options.source = ShippedSourcePath();
    options.latencySeconds = 0.5;
    options.cacheFolder = (dir.path() / "cache").string();
    config = std::make_shared<RemoteConfigSandbox>(options);
    Services::Set(config);
    Services::Set(std::make_shared<AdMobFake>());
    Services::Set(std::make_shared<MaxFake>());
    Services::Set(std::make_shared<GameAnalyticsFake>());
    Services::Set(std::make_shared<AppMetricaFake>());
    Services::Set(std::make_shared<FirebaseFake>());
  }
  // The world goes down first, while the services are still registered. The static Instance
  // pointers outlive a test, so they are cleared by hand; a stale one would make the next test
  // look at an object from this world.
  void TearDown() override {
    TestWorld::TearDown();
    Services::Reset();
    config.reset();
    RemoteValues::Instance = nullptr;
    GoogleAdMobController::Instance = nullptr;
    DeviceRamCheck::Instance = nullptr;
    FirebaseHandler::Instance = nullptr;
    CurrencyManager::Instance = nullptr;
  }
  std::shared_ptr<RemoteConfigSandbox> config;
};

// Follows one fetch from waking to application: the objects wake with the controllers off, the
// sandbox answers, and the next frame applies the answer and switches both controllers on.
TEST_F(RemoteValuesStartupTest, BootFetchesOnAWorkerAndAppliesTheShippedDocumentOnTheMainLoop) {
  ASSERT_TRUE(SceneManager::LoadScene("Startup"));
  Frame();  // the scene loads at the end of this frame and its objects wake
  Frame();  // Start
  RemoteValues* rv = RemoteValues::Instance;
  ASSERT_NE(rv, nullptr);
  ASSERT_NE(rv->AdmobManager.get(), nullptr);
  ASSERT_NE(rv->MAXManager.get(), nullptr);
  EXPECT_FALSE(rv->AdmobManager->enabled());
  EXPECT_FALSE(rv->MAXManager->enabled());
  EXPECT_EQ(GoogleAdMobController::Instance, rv->AdmobManager.get());  // woke, though kept across loads first
  EXPECT_NE(DeviceRamCheck::Instance, nullptr);
  EXPECT_NE(FirebaseHandler::Instance, nullptr);
  EXPECT_NE(CurrencyManager::Instance, nullptr);
  EXPECT_EQ(config->pendingFetches(), 1u);

  // The tick equals the 0.5 s latency set in SetUp, so the fetch completes here. The timer is
  // still off afterwards because the completion only waits in the main loop's queue until the next
  // Frame.
  config->Tick(0.5);  // the worker reads the file and posts the completion
  EXPECT_FALSE(rv->timerStarted);
  Frame();
  EXPECT_EQ(config->origin(), ConfigOrigin::NewDownload);
  EXPECT_TRUE(rv->timerStarted);
  EXPECT_TRUE(rv->AdmobManager->enabled());
  EXPECT_TRUE(rv->MAXManager->enabled());
  // The expected records start from default values while the live ones start from the scene's.
  // They can be compared as text because the shipped document sets each field, which the first
  // test in this file checks.
  RemoteValuesLoad expected;
  RemoteConfigRecords::Read(ShippedDocument().dump(), expected);
  EXPECT_EQ(RemoteConfigRecords::Write(rv->LoadRemoteValues), RemoteConfigRecords::Write(expected));
  // One id per network is enough to show that the ids were copied from the records into the
  // controllers, beyond being stored in LoadRemoteValues.
  EXPECT_EQ(rv->AdmobManager->Admob_Interstitial_Id, expected.AdIds.AdmobIds.AdmobIntersitialId1);
  EXPECT_EQ(rv->MAXManager->RewardedAdUnitId, expected.AdIds.MaxIds.MaxRewardedId);
}

// Takes the three pointers in the first scene and expects the same objects after another scene has
// replaced it. Equal pointers also show that no newcomer took over an Instance.
TEST_F(RemoteValuesStartupTest, TheLongLivedObjectsSurviveTheNextScene) {
  ASSERT_TRUE(SceneManager::LoadScene("Startup"));
  Frame();
  Frame();
  RemoteValues* rv = RemoteValues::Instance;
  DeviceRamCheck* ram = DeviceRamCheck::Instance;
  FirebaseHandler* firebase = FirebaseHandler::Instance;
  ASSERT_TRUE(rv && ram && firebase);
  ASSERT_TRUE(SceneManager::LoadScene("DriverTest"));
  Frame();
  Frame();
  EXPECT_EQ(RemoteValues::Instance, rv);
  EXPECT_EQ(DeviceRamCheck::Instance, ram);
  EXPECT_EQ(FirebaseHandler::Instance, firebase);
  // Compares the addresses of the two names, not their text, so it holds only if the object sits
  // in the very same scene object and not in one that happens to share the name.
  EXPECT_EQ(&rv->gameObject().scene()->name(), &SceneManager::dontDestroyOnLoadScene().name());
  EXPECT_NE(rv->AdmobManager.get(), nullptr);
  EXPECT_NE(GameObject::Find("DeviceRamCheck"), nullptr);
  EXPECT_NE(GameObject::Find("CurrencyManager"), nullptr);
}

}  // namespace
}  // namespace hunt::test
