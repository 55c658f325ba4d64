// net, app back and app opened: the internet, the back key and the addresses as a script sets and reads them.
#include <gtest/gtest.h>

#include <vector>

#include "driver/DriverSession.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/net/InternetChecker.h"

namespace hunt::test {
namespace {

class NetCommandsTest : public DriverSession {
 protected:
  // The driver goes first, then the opened addresses and the quit request, which Application holds
  // for the whole process. An override replaces the base TearDown, so it has to be called by name.
  void TearDown() override {
    DriverSession::TearDown();
    Application::Reset();
  }
};

TEST_F(NetCommandsTest, NetSetsTheStatusAndTheReachability) {
  EXPECT_EQ(Ok("net"), Json::parse(R"({"ok":true,"status":"connected","reachability":"lan","mode":"sandbox"})"));
  struct Case {
    const char* line;
    const char* status;
    const char* reachability;
    // Concerns the status alone: "net offline lan" after "net offline" moves the reachability from
    // none to lan and still answers false.
    bool changed;
  } cases[] = {
      {"net offline", "nodns", "none", true},
      {"net offline lan", "nodns", "lan", false},
      {"net nodns", "nodns", "lan", false},
      {"net walledgarden carrier", "walledgarden", "carrier", true},
      {"net pending none", "pending", "none", true},
      {"net connected", "connected", "lan", true},
      {"net connected carrier", "connected", "carrier", false},
  };
  // The rows run in order on one driver, and each "changed" is relative to the row before, so
  // reordering them changes the expected values. Given alone, offline also drops the reachability
  // to none, while nodns answers lan.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Json a = Ok(c.line);
    EXPECT_EQ(a["status"], c.status);
    EXPECT_EQ(a["reachability"], c.reachability);
    EXPECT_EQ(a["changed"], c.changed);
    // Read with no frame in between: the status changes at once, and only the event waits.
    EXPECT_EQ(NetStatusName(InternetChecker::Current().status()), c.status);
    EXPECT_EQ(Ok("net")["reachability"], c.reachability);
  }
}

TEST_F(NetCommandsTest, EachChangeReachesTheGameAtTheNextFrame) {
  std::vector<NetStatus> heard;
  // The list is captured by reference and records each event in the order it arrives.
  InternetChecker::Current().SubscribeStatusChanged([&](NetStatus s) { heard.push_back(s); });
  Ok("net offline");
  EXPECT_TRUE(heard.empty());
  Ok("frames 1");
  EXPECT_EQ(heard, std::vector<NetStatus>{NetStatus::NoDnsConnection});
  Ok("net offline carrier");  // the same status: no event
  Ok("net connected");
  Ok("frames 1");
  // The two commands before this frame add just one entry.
  EXPECT_EQ(heard, (std::vector<NetStatus>{NetStatus::NoDnsConnection, NetStatus::Connected}));
}

TEST_F(NetCommandsTest, NetRefusesWhatItDoesNotKnow) {
  Error("net online", "not an internet status");
  Error("net connected wifi", "not a reachability");
  // Both words are valid here, so only the argument count can refuse the line.
  Error("net connected lan extra", "net takes 0 to 2 arguments");
  EXPECT_EQ(Ok("net")["status"], "connected");  // nothing changed
}

TEST_F(NetCommandsTest, AppBackPressesTheBackKeyForOneFrame) {
  Ok("app back");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "seen from the next frame";
  Ok("frames 1");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Ok("frames 1");
  // The key is fully up again, not left held after the press.
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(NetCommandsTest, AppOpenedListsTheAddressesInOrderAndTheQuit) {
  EXPECT_EQ(Ok("app opened"), Json::parse(R"({"ok":true,"urls":[],"quit":false})"));
  Application::OpenURL("https://example.com/dev");
  Application::OpenURL("file:///etc/passwd");  // refused: never listed
  Application::OpenURL("market://details?id=com.example");
  // Execute keeps answering after a quit request, so the request can be read back as a flag.
  Application::Quit();
  EXPECT_EQ(Ok("app opened"),
            Json::parse(R"({"ok":true,"urls":["https://example.com/dev","market://details?id=com.example"],"quit":true})"));
  // The sentence lists the accepted words, so a new app action has to be added here too.
  Error("app sideways", "background, foreground, away, back, opened or files");
}

}  // namespace
}  // namespace hunt::test
