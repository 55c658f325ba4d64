/*
 * Checks the Firebase sandbox in its two roles: writing analytics calls to the Recorder and a
 * file, and answering dependency checks after a delay in simulated time. Checks are queued by
 * CheckAndFixDependenciesAsync and answered from a worker thread during the Tick that reaches
 * their time, so the tests collect answers under a lock together with the thread they came on. The
 * fake is tested beside it because it answers on the calling thread instead. Settings and the
 * Recorder are shared state, which the tests using them reset or clear first.
 */
#include "platform/services/FirebaseSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/app/Settings.h"
#include "platform/services/FirebaseFake.h"
#include "platform/services/Recorder.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

TEST(FirebaseSandbox, RecordsEventsWithParametersInOrderAndTheCollectionSwitches) {
  test::TempDir dir;
  Recorder::AnalyticsEvents().Clear();
  {
    FirebaseSandbox sandbox(dir.path().string());
    sandbox.SetAnalyticsCollectionEnabled(true);
    sandbox.SetCrashlyticsCollectionEnabled(true);
    sandbox.LogEvent("Selected_Level_3");
    sandbox.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                       {"value", 0.0012},
                                       {"currency", std::string("USD")},
                                       {"count", 3LL}});
  }
  const char* lines[] = {
      R"({"service":"Firebase","type":"collection","analytics":true})",
      R"({"service":"Firebase","type":"collection","crashlytics":true})",
      R"({"service":"Firebase","type":"event","name":"Selected_Level_3"})",
      // Parameters in the order given, not sorted; a text stays text, a number a number.
      R"({"service":"Firebase","type":"event","name":"ad_impression","params":{"ad_platform":"AppLovin","value":0.0012,"currency":"USD","count":3}})",
  };
  auto recorded = Recorder::AnalyticsEvents().Take();
  ASSERT_EQ(recorded.size(), 4u);
  std::string expectedFile;
  for (int i = 0; i < 4; ++i) {
    // This comparison ignores key order, so the order of the parameters is proved by the file text
    // below.
    EXPECT_EQ(recorded[i], nlohmann::json::parse(lines[i]));
    expectedFile += std::string(lines[i]) + "\n";
  }
  std::ifstream in(dir.path() / "analytics" / "Firebase.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), expectedFile);
}

// Collects dependency answers that may arrive on another thread. Entries at the same index of got
// and threads belong to the same answer, since both are appended under one lock.
struct Answers {
  std::mutex mutex;
  std::vector<std::pair<int, DependencyStatus>> got;
  std::vector<std::thread::id> threads;
  // The callback keeps a pointer to this object, which must therefore stay alive until the
  // callback has run or been dropped. The tag tells which request an answer belongs to.
  std::function<void(DependencyStatus)> For(int tag) {
    return [this, tag](DependencyStatus s) {
      std::lock_guard lock(mutex);
      got.push_back({tag, s});
      threads.push_back(std::this_thread::get_id());
    };
  }
};

TEST(FirebaseSandbox, DependencyCheckAnswersOnItsWorkerOnlyAtTheTickThatReachesIt) {
  Settings::Reset();
  FirebaseSandbox sandbox("");
  sandbox.SetCheckSeconds(0.5);
  Answers answers;
  sandbox.CheckAndFixDependenciesAsync(answers.For(1));
  // The status is changed while the first check is still waiting. That check must keep the status
  // in force when it was asked, Available, and the second one gets UnavailableMissing.
  sandbox.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  sandbox.CheckAndFixDependenciesAsync(answers.For(2));

  sandbox.Tick(0.25);
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(sandbox.pendingChecks(), 2u);
  sandbox.Tick(0.25);  // reaches 0.5: both are answered before Tick returns, in the order asked
  ASSERT_EQ(answers.got.size(), 2u);
  EXPECT_EQ(answers.got[0], std::make_pair(1, DependencyStatus::Available));
  EXPECT_EQ(answers.got[1], std::make_pair(2, DependencyStatus::UnavailableMissing));
  EXPECT_NE(answers.threads[0], std::this_thread::get_id());
  EXPECT_EQ(sandbox.pendingChecks(), 0u);
}

TEST(FirebaseSandbox, StatusAndDelayComeFromTheSettings) {
  Settings::Reset();
  ASSERT_TRUE(Settings::Set("analytics.firebase.dependencyStatus", "UnavailableUpdaterequired"));
  ASSERT_TRUE(Settings::Set("analytics.firebase.checkSeconds", 2.0));
  FirebaseSandbox sandbox("");
  Answers answers;
  sandbox.CheckAndFixDependenciesAsync(answers.For(1));
  // 1.5 s is short of the 2 s taken from the settings; the further 0.5 s reaches it exactly.
  sandbox.Tick(1.5);
  EXPECT_TRUE(answers.got.empty());
  sandbox.Tick(0.5);
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0].second, DependencyStatus::UnavailableUpdaterequired);

  // The capture is emptied first so that the message found below comes from the unknown name set
  // here.
  Log::ClearCapture();
  Settings::Set("analytics.firebase.dependencyStatus", "Broken");
  FirebaseSandbox fallback("");
  EXPECT_TRUE(Log::Contains("\"Broken\" is not a dependency status"));
  Settings::Reset();
}

TEST(FirebaseSandbox, DestroyingDropsUnansweredChecks) {
  Answers answers;
  {
    // No Tick is given, so the check is still waiting when the sandbox is destroyed.
    FirebaseSandbox sandbox("");
    sandbox.CheckAndFixDependenciesAsync(answers.For(1));
  }
  EXPECT_TRUE(answers.got.empty());
}

TEST(FirebaseSandbox, StatusNamesRoundTrip) {
  const std::pair<DependencyStatus, const char*> names[] = {
      {DependencyStatus::Available, "Available"},
      {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
      {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
      {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
      {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
      {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
      {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
      {DependencyStatus::UnavailableOther, "UnavailableOther"},
  };
  for (const auto& [status, name] : names) {
    EXPECT_EQ(DependencyStatusName(status), name);
    EXPECT_EQ(ParseDependencyStatus(name), status);
  }
  // Parsing is case sensitive, and an unknown name gives no value instead of a default status.
  EXPECT_EQ(ParseDependencyStatus("available"), std::nullopt);
}

TEST(FirebaseSandbox, FakeAnswersOnTheCallersThreadAtOnceOrWhenTold) {
  FirebaseFake fake;
  Answers answers;
  fake.CheckAndFixDependenciesAsync(answers.For(1));
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.threads[0], std::this_thread::get_id());

  // From here the fake holds its answers until CompleteDependencyChecks is called, which lets a
  // test act between question and answer.
  fake.answerAtOnce = false;
  fake.status = DependencyStatus::UnavailableDisabled;
  fake.CheckAndFixDependenciesAsync(answers.For(2));
  EXPECT_EQ(answers.got.size(), 1u);
  fake.CompleteDependencyChecks();
  ASSERT_EQ(answers.got.size(), 2u);
  EXPECT_EQ(answers.got[1].second, DependencyStatus::UnavailableDisabled);

  fake.LogEvent("ad_impression", {{"value", 0.5}, {"ad_platform", std::string("AppLovin")}});
  ASSERT_EQ(fake.logged.size(), 1u);
  // The logged parameters are a list in the order given, so value comes first although it sorts
  // after ad_platform. The JSON entry is read by key instead.
  EXPECT_EQ(fake.logged[0].params[0].name, "value");
  EXPECT_EQ(fake.events.back()["params"]["ad_platform"], "AppLovin");
}

}  // namespace
}  // namespace hunt
