#include "menus/NetCheckerUser.h"

#include <gtest/gtest.h>

#include "ads/RemoteValues.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/InternetChecker.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

constexpr auto LAN = NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto Carrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto None = NetworkReachability::NotReachable;

class NetCheckerUserTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Settings::Reset();  // the checker is scripted
    rv = &GameObject::Create("RemoteValues").AddComponent<RemoteValues>();  // no services: nothing is fetched
    panel = &GameObject::Create("NoInternet");
    panel->SetActive(false);
    Switch(true, true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    Time::SetTimeScale(1);
    RemoteValues::Instance = nullptr;
    NetCheckerUser::Instance = nullptr;
    Application::Reset();
  }

  // The configuration's switch and the dispatcher's copy of it.
  void Switch(bool remoteSwitch, bool dispatcherFlag) {
    rv->LoadRemoteValues.Other_Varibles.Check_Device_Internet = remoteSwitch;
    rv->CheckInternet = dispatcherFlag;
  }
  NetCheckerUser& Watchdog(const char* name = "NetCheckerUser") {
    NetCheckerUser& w = GameObject::Create(name).AddComponent<NetCheckerUser>();
    w.NoInternet = panel;
    return w;
  }
  // The device's connection changes; the game sees it in the next frame.
  void Net(NetStatus status, NetworkReachability reachability) {
    InternetChecker::Current().SetScripted(status, reachability);
    Frame();
  }

  RemoteValues* rv = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(NetCheckerUserTest, StartRegistersAndStartsTheChecker) {
  NetCheckerUser& w = Watchdog();
  Frame();
  EXPECT_EQ(NetCheckerUser::Instance, &w);
  EXPECT_TRUE(InternetChecker::Current().checking());
  EXPECT_TRUE(w.InternetAccess);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(NetCheckerUserTest, OnlyAConnectedCheckerOnAReachableDeviceIsAConnection) {
  struct Case {
    NetStatus status;
    NetworkReachability reachability;
    bool present;
  } cases[] = {
      {NetStatus::Connected, LAN, true},           {NetStatus::Connected, Carrier, true},
      {NetStatus::Connected, None, false},         {NetStatus::WalledGarden, LAN, false},
      {NetStatus::NoDnsConnection, LAN, false},    {NetStatus::PendingCheck, Carrier, false},
  };
  NetCheckerUser& w = Watchdog();
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << NetStatusName(c.status) << " reachability " << static_cast<int>(c.reachability));
    Net(c.status, c.reachability);
    EXPECT_EQ(w.InternetAccess, c.present);
    EXPECT_EQ(panel->activeSelf(), !c.present);
    EXPECT_EQ(Time::timeScale(), c.present ? 1.0f : 0.0f);
    Net(NetStatus::Connected, LAN);  // back to normal between cases
    ASSERT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(NetCheckerUserTest, OfflinePausesBehindThePanelAndOnlineResumes) {
  NetCheckerUser& w = Watchdog();
  Frame();
  Net(NetStatus::NoDnsConnection, None);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(w.InternetAccess);
  Advance(2);
  EXPECT_EQ(Time::timeScale(), 0) << "still offline: still paused";

  Net(NetStatus::Connected, Carrier);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(w.InternetAccess);
}

// Regression: the watchdog set the clock to 1 in every connected frame, cancelling the pause menu, the
// offers, the attack slow motion and the bullet camera.
TEST_F(NetCheckerUserTest, TheClockOfSomeoneElseIsNeverRestarted) {
  Watchdog();
  Frame();
  Time::SetTimeScale(0.1f);  // an animal's attack
  Advance(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);

  Time::SetTimeScale(0);  // the pause menu, then the connection drops and comes back
  Net(NetStatus::NoDnsConnection, None);
  EXPECT_TRUE(panel->activeSelf());
  Net(NetStatus::Connected, LAN);
  Advance(1);
  EXPECT_EQ(Time::timeScale(), 0) << "the pause menu's pause is not the watchdog's to end";
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NetCheckerUserTest, WithTheSwitchOffConnectivityChangesNothing) {
  NetCheckerUser& w = Watchdog();
  Frame();
  Switch(false, false);
  w.InternetAccess = true;
  for (NetStatus s : {NetStatus::NoDnsConnection, NetStatus::WalledGarden, NetStatus::PendingCheck}) {
    SCOPED_TRACE(NetStatusName(s));
    Net(s, None);
    Advance(0.5);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(w.InternetAccess);
  }
}

TEST_F(NetCheckerUserTest, TheStatusEventFollowsTheDispatcherFlagAlone) {
  // The configuration's switch off stops the per-frame check; the event still acts on the dispatcher's flag.
  NetCheckerUser& w = Watchdog();
  Frame();
  Switch(false, true);
  Net(NetStatus::WalledGarden, LAN);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(w.InternetAccess);
  EXPECT_FALSE(panel->activeSelf()) << "only the per-frame check shows the panel";
  Net(NetStatus::Connected, LAN);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(w.InternetAccess);
}

TEST_F(NetCheckerUserTest, WithoutADispatcherTheWatchdogDoesNothing) {
  GameObject::Destroy(rv);
  Frame();
  ASSERT_EQ(RemoteValues::Instance, nullptr);
  NetCheckerUser& w = Watchdog();
  Frame();
  Net(NetStatus::NoDnsConnection, None);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(w.InternetAccess);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NetCheckerUserTest, ALaterWatchdogDestroysTheRegisteredOneAndStaysUnregistered) {
  NetCheckerUser& first = Watchdog("First");
  Frame();
  ASSERT_EQ(NetCheckerUser::Instance, &first);
  Ref<NetCheckerUser> firstRef(&first);
  NetCheckerUser& second = Watchdog("Second");
  Frame();  // the second starts and destroys the first at the end of the frame
  EXPECT_EQ(firstRef.get(), nullptr);
  EXPECT_EQ(NetCheckerUser::Instance, nullptr);

  // The second still watches, and the first's handler is gone with it.
  Net(NetStatus::NoDnsConnection, None);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(second.InternetAccess);
  Net(NetStatus::Connected, LAN);
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace hunt::test
