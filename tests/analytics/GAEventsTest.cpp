/*
 * Checks that the GAEvents component initializes GameAnalytics once from the frame loop and can
 * send its test event. The component looks the service up through Services, where the fixture
 * places a recording fake, and the test event is called by name through reflection as well as
 * directly. Without a service, both steps are skipped.
 */
#include "analytics/GAEvents.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/services/GameAnalyticsFake.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace hunt {
namespace {

using nlohmann::json;

class GAEventsTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Services::Set(ga);
  }
  void TearDown() override {
    Services::Reset();
    TestWorld::TearDown();
  }
  std::shared_ptr<GameAnalyticsFake> ga = std::make_shared<GameAnalyticsFake>();
};

TEST_F(GAEventsTest, InitialisesOnItsFirstFrameAndSendsTheTestEvent) {
  GAEvents& events = GameObject::Create("GA").AddComponent<GAEvents>();
  EXPECT_TRUE(ga->events.empty());
  Frame();
  // A second frame shows that the initialization is not repeated: the list still holds one event.
  Frame();
  ASSERT_EQ(ga->events.size(), 1u);
  EXPECT_EQ(ga->events[0], (json{{"service", "GameAnalytics"}, {"type", "init"}}));

  const TypeInfo* type = Reflection::Find("GAEvents");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindOp("EventTest", 0), nullptr);
  // Calls the operation by its registered name with no arguments, so the registration is tested
  // together with the event it sends.
  EXPECT_TRUE(type->FindOp("EventTest", 0)->call(events, {}).ok);
  EXPECT_EQ(ga->events.back(),
            (json{{"service", "GameAnalytics"}, {"type", "design"}, {"eventId", "GA Is Working Properly"}}));
}

TEST_F(GAEventsTest, MissingServiceIsSkipped) {
  Services::Reset();
  GAEvents& events = GameObject::Create("GA").AddComponent<GAEvents>();
  Frame();
  events.EventTest();
  EXPECT_TRUE(ga->events.empty());
}

}  // namespace
}  // namespace hunt
