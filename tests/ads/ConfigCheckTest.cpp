// The operator's check of a configuration document, and its agreement with the placements themselves.
#include "ads/ConfigCheck.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ads/RemoteValuesFixture.h"
#include "platform/app/Settings.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ::testing::ElementsAreArray;
using Json = nlohmann::json;

// The game's own configuration document: a clean one to spoil in small ways.
Json GameDocument() {
  // Reads the document afresh on each call from the settings' data folder, so these tests follow
  // the game's own file. A missing file leaves the stream unreadable and Json::parse throws, which
  // fails the test instead of handing back an empty document.
  std::ifstream in(Settings::DataFolder() + "/remote_config.json");
  return Json::parse(in);
}

// Linear search by the dotted record name, section first, as in "Banner.GamePlay_Banner". The
// pointer leads into the report's own list, so the report must outlive it. An unknown name gives
// nullptr, which callers assert against before they read a route.
const PlacementRoutes* Find(const ConfigCheckReport& r, const std::string& record) {
  for (const PlacementRoutes& p : r.placements)
    if (p.record == record) return &p;
  return nullptr;
}

// Runs a table of spoilt documents through the check and compares the error lines whole, so a
// change of wording in the check has to be made here too. Paths in the messages leave out the
// RemoteJsonValues level.
TEST(ConfigCheck, ListsEveryErrorOfADocument) {
  struct Case {
    std::string what;
    // A function rather than a string, so that a case's document is read and edited when its turn
    // comes.
    std::function<std::string()> text;
    std::vector<std::string> errors;
  };
  // Turns an edit into a maker of text. The returned lambda parses its own copy of the document,
  // so one case's damage cannot reach the next, and it holds the edit by value because it outlives
  // this call.
  const auto edited = [](std::function<void(Json&)> edit) {
    return [edit] {
      Json doc = GameDocument();
      edit(doc);
      return doc.dump();
    };
  };
  // As many closing brackets as opening ones, so the depth is the one thing wrong with the text.
  // It is joined in as plain text below; in the "as text" case it sits inside a string value, so
  // the outer document itself stays shallow.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::vector<Case> cases = {
      {"the game's own", edited([](Json&) {}), {}},
      {"unknown keys",
       edited([](Json& d) {
         // Added beside the real RemoteJsonValues, which stays in place, so the rest of the
         // document is still checked.
         d["RemoteJsonValue"] = 1;
         // A valid record copied under a misspelt key: the key alone must be reported, not the
         // contents.
         d["RemoteJsonValues"]["Banner"]["GamePlay_Baner"] = d["RemoteJsonValues"]["Banner"]["GamePlay_Banner"];
         d["RemoteJsonValues"]["Other_Varibles"]["Check_Device_Internet2"] = true;
         // Unlike the three near misspellings above, this key is expected without a suggestion.
         d["RemoteJsonValues"]["Sound"] = Json::object();
       }),
       {"unknown key RemoteJsonValue (did you mean RemoteJsonValues?)",
        "unknown key Banner.GamePlay_Baner (did you mean Banner.GamePlay_Banner?)",
        "unknown key Other_Varibles.Check_Device_Internet2 (did you mean Other_Varibles.Check_Device_Internet?)",
        "unknown key Sound"}},
      {"bad ids",
       edited([](Json& d) {
         // A hyphen stands where the slash belongs.
         d["RemoteJsonValues"]["AdIds"]["AdmobIds"]["AdmobBannerId2"] = "ca-app-pub-9542555034910654-4053235269";
         // The part before the slash has 15 digits instead of 16.
         d["RemoteJsonValues"]["AdIds"]["AdmobIds"]["AdmobAppOpenId"] = "ca-app-pub-954255503491065/4053235269";
         // The length is right at 16 digits; the capitals make it wrong.
         d["RemoteJsonValues"]["AdIds"]["MaxIds"]["MaxRewardedId"] = "E1F037860CF29AE3";
         // An empty id is reported like a malformed one, not passed over as unset.
         d["RemoteJsonValues"]["AdIds"]["MaxIds"]["MaxMRecId"] = "";
       }),
       {"AdIds.AdmobIds.AdmobAppOpenId \"ca-app-pub-954255503491065/4053235269\" is not an AdMob ad unit id "
        "(ca-app-pub-<16 digits>/<10 digits>)",
        "AdIds.AdmobIds.AdmobBannerId2 \"ca-app-pub-9542555034910654-4053235269\" is not an AdMob ad unit id "
        "(ca-app-pub-<16 digits>/<10 digits>)",
        "AdIds.MaxIds.MaxMRecId \"\" is not a MAX ad unit id (16 hexadecimal digits, lower case)",
        "AdIds.MaxIds.MaxRewardedId \"E1F037860CF29AE3\" is not a MAX ad unit id (16 hexadecimal digits, lower case)"}},
      {"wrong type and unknown network",
       edited([](Json& d) {
         d["RemoteJsonValues"]["Banner"]["GamePlay_Banner"]["AdStatus"] = "yes";
         // The network name is matched with its case: "admob" is not "Admob".
         d["RemoteJsonValues"]["Rewarded"]["Revive_Rewarded"] = {{"AdStatus", true}, {"AdType", "admob"}};
         // The routes test below sends an interstitial with this value to the timer; on a rewarded
         // placement it is reported as no network name.
         d["RemoteJsonValues"]["Rewarded"]["PauseRestart_Rewarded"] = {{"AdStatus", true}, {"AdType", "TimerAd"}};
       }),
       {"Banner.GamePlay_Banner.AdStatus must be a boolean, not string (record Banner.GamePlay_Banner kept as it was)",
        "Rewarded.PauseRestart_Rewarded.AdType \"TimerAd\" is not a network name (\"Admob\" or \"MAX\"); the placement "
        "takes the MAX path",
        "Rewarded.Revive_Rewarded.AdType \"admob\" is not a network name (\"Admob\" or \"MAX\"); the placement takes "
        "the MAX path"}},
      // Regression: a document nested 50,000 deep crashed the reader.
      {"too deep", [&] { return "{\"RemoteJsonValues\": {\"Banner\": " + deep + "}}"; },
       {"the document is nested deeper than 64 levels"}},
      {"too deep as text", [&] { return Json({{"RemoteJsonValues", "{\"Banner\": " + deep + "}"}}).dump(); },
       {"RemoteJsonValues: the text is nested deeper than 64 levels; the game would apply its fallback document",
        "AdIds.AdmobIds.AdmobBannerId1 \"0001\" is not an AdMob ad unit id (ca-app-pub-<16 digits>/<10 digits>)"}},
      {"not JSON", [] { return std::string("{\"RemoteJsonValues\": {"); },
       {"the document is not valid JSON (line 1, column 23)"}},
      {"not an object", [] { return std::string("[1]"); }, {"the document must be a JSON object, not array"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConfigCheckReport report = ConfigCheck::Check(c.text());
    // Both lists are sorted before they are compared, so the order in which the check finds errors
    // is left open while their number and text are not.
    std::vector<std::string> errors = report.errors;
    std::sort(errors.begin(), errors.end());
    std::vector<std::string> wanted = c.errors;
    std::sort(wanted.begin(), wanted.end());
    // The fallback's placeholder ids are all wrong; one stands for them in the table.
    if (c.what == "too deep as text") std::erase_if(errors, [&](const std::string& e) {
        return e.starts_with("AdIds.") && e.find("AdmobBannerId1") == std::string::npos;
      });
    EXPECT_THAT(errors, ElementsAreArray(wanted));
    // Compared with the wanted list, so the game's own document must come out clean and the spoilt
    // ones must not.
    EXPECT_EQ(report.clean(), c.errors.empty());
  }
}

// Covers what decides a route: the AdStatus switch, the AdType, the memory check and removed ads.
TEST(ConfigCheck, RoutesFollowTheMemoryCheckAndRemovedAds) {
  Json doc = GameDocument();
  Json& v = doc["RemoteJsonValues"];
  v["Banner"]["GamePlay_Banner"] = {{"AdStatus", true}, {"AdType", "MAX"}};
  // Switched off outranks the rest: the route reads "off" even where ads are removed.
  v["Banner"]["GameFail_Banner"] = {{"AdStatus", false}, {"AdType", "MAX"}};
  // The timer gets the choice only while memory is fine; on low memory this interstitial goes to
  // AdMob like the others.
  v["Interstitial"]["PauseHome_Interstitial"] = {{"AdStatus", true}, {"AdType", "TimerAd"}};
  v["Rewarded"]["Revive_Rewarded"] = {{"AdStatus", true}, {"AdType", "MAX"}};
  v["AppOpen"]["RateUs_AppOpen"] = {{"AdStatus", true}, {"AdType", "MAX"}};
  const ConfigCheckReport report = ConfigCheck::Check(doc.dump());
  // [memory ok][ads kept], [memory low][ads kept], [memory ok][removed], [memory low][removed]
  struct Case {
    const char* record;
    const char* routes[4];
  } cases[] = {
      {"Banner.GamePlay_Banner", {"MAX", "AdMob", "removed", "removed"}},
      {"Banner.GameFail_Banner", {"off", "off", "off", "off"}},
      {"Interstitial.PauseHome_Interstitial", {"timer", "AdMob", "removed", "removed"}},
      {"Rewarded.Revive_Rewarded", {"MAX", "AdMob", "MAX", "AdMob"}},  // removed ads keep rewarded videos
      {"AppOpen.RateUs_AppOpen", {"AdMob", "AdMob", "removed", "removed"}},  // there is no MAX app-open ad
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const PlacementRoutes* p = Find(report, c.record);
    ASSERT_NE(p, nullptr);
    // The first index is the memory check (1: passed), the second is removed ads (1: removed). The
    // table's columns run in another order, so column 1, low memory with ads kept, is route[0][0].
    EXPECT_EQ(p->route[1][0].network, c.routes[0]);
    EXPECT_EQ(p->route[0][0].network, c.routes[1]);
    EXPECT_EQ(p->route[1][1].network, c.routes[2]);
    EXPECT_EQ(p->route[0][1].network, c.routes[3]);
    // Made a std::string first, because comparing two char pointers would compare addresses.
    EXPECT_EQ(p->route[1][0].on, std::string(c.routes[0]) != "off");
  }
}

TEST(ConfigCheck, RunPrintsTheReportAndExitsOneOnAnyError) {
  TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(ConfigCheck::Run(Settings::DataFolder() + "/remote_config.json", out), 0);
  EXPECT_NE(out.str().find("Banner.GamePlay_Banner"), std::string::npos);
  EXPECT_TRUE(out.str().ends_with("clean\n")) << out.str();

  const std::string bad = (dir.path() / "bad.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before Run
  // reads it.
  std::ofstream(bad) << R"({"RemoteJsonValues": {"Banner": {"GamePlay_Banner": {"AdStatus": 1}}}})";
  // Empties the buffer; otherwise the search below would also look through the first report.
  out.str("");
  EXPECT_EQ(ConfigCheck::Run(bad, out), 1);
  EXPECT_NE(out.str().find("error: Banner.GamePlay_Banner.AdStatus must be a boolean"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(ConfigCheck::Run((dir.path() / "absent.json").string(), out), 1);
  EXPECT_EQ(out.str(), "error: " + (dir.path() / "absent.json").string() + " cannot be read\n");
}

// The routes the check prints are the ones the placements take: each placement is played on the game's
// document with the memory check passed and failed, and the network of its ad event is compared.
TEST_F(RemoteValuesTest, TheConfigChecksRoutesAreThePlacementsOwn) {
  Json doc = GameDocument();
  Json& v = doc["RemoteJsonValues"];
  v["SquareBanner"]["Gameplay_SquareBanner"] = {{"AdStatus", true}, {"AdType", "MAX"}, {"SqaureBannerPosition", "TopLeft"}};
  // A name that is no network is meant to end on the MAX path, so the check and the placement must
  // agree on that fallback too.
  v["Rewarded"]["GameFailedRestart_Rewarded"] = {{"AdStatus", true}, {"AdType", "Unity"}};
  const ConfigCheckReport report = ConfigCheck::Check(doc.dump());
  // The placements take the inner object while the check takes the whole document; both come from
  // the same edited copy, without which the comparison would mean nothing.
  Apply(v);
  // Pairs a record with the call that plays it. The record name counts:
  // GameFailedRestart_Interstitial_Ad belongs to a Rewarded record.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"Banner.MainMenuScreen_Banner", [&] { rv->Show_MainMenuScreen_Banner_Ad(); }},
      {"Banner.GamePlay_Banner", [&] { rv->Show_GamePlay_Banner_Ad(); }},
      {"SquareBanner.Gameplay_SquareBanner", [&] { rv->Show_Gameplay_SquareBanner_Ad(); }},
      {"SquareBanner.ExitPanel_SquareBanner", [&] { rv->Show_ExitPanel_SquareBanner_Ad(); }},
      {"Interstitial.ModeSelection_Interstitial", [&] { rv->ModeSelection_Interstitial_Ad(); }},
      {"Interstitial.PauseButton_Interstitial", [&] { rv->PauseButton_Interstitial_Ad(); }},
      {"Interstitial.MainMenuPlay_Interstitial", [&] { rv->MainMenuPlay_Interstitial_Ad(); }},
      {"Rewarded.GameFailedRestart_Rewarded", [&] { rv->GameFailedRestart_Interstitial_Ad(); }},
      {"Rewarded.Revive_Rewarded", [&] { rv->Revive_Rewarded_Ad([] {}); }},
      {"Rewarded.UnlockMission_Rewarded", [&] { rv->UnlockMission_Rewarded_Ad([] {}); }},
      {"AppOpen.OnPause_AppOpen", [&] { rv->OnPause_AppOpen_Ad(); }},
      {"AppOpen.CrossPromo_AppOpen", [&] { rv->CrossPromo_AppOpen_Ad(); }},
  };
  for (const bool ramOk : {true, false}) {
    ram->Ram_Ok = ramOk;
    for (const auto& [record, play] : cases) {
      SCOPED_TRACE(std::string(record) + (ramOk ? ", memory ok" : ", memory low"));
      const PlacementRoutes* p = Find(report, record);
      ASSERT_NE(p, nullptr);
      // Must come before the play, since the count below expects this placement's event alone.
      Clear();
      play();
      const std::vector<std::string> events = AdEvents();
      // A placement that shows logs one event, named for its network; one that is off, or hands the choice
      // to the interstitial timer, logs none.
      const std::string& routed = p->route[ramOk][0].network;
      // "removed" cannot turn up here, as the second index stays 0: ads kept.
      if (routed == "off" || routed == "timer") {
        EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
      } else {
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(events.size(), 1u);
        // Names that do not begin with "Max_" count as AdMob.
        EXPECT_EQ(events[0].starts_with("Max_") ? "MAX" : "AdMob", routed) << events[0];
      }
    }
  }
}

}  // namespace
}  // namespace hunt::test
