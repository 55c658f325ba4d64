/*
 * Checks the device memory check through its public fields: whether the verdict follows from
 * system memory and need, who owns the shared Instance, and when the device is read again. Each
 * test sets the memory sizes on Application first, then makes a checker and runs a frame, because
 * the reading happens in Start. Later changes to the device show only after an explicit RamCheck.
 */
#include "menus/DeviceRamCheck.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class DeviceRamCheckTest : public TestWorld {
 protected:
  // The memory sizes and the Instance pointer are static, so without this reset they would carry
  // over into the next test.
  void TearDown() override {
    Application::Reset();
    DeviceRamCheck::Instance = nullptr;
    TestWorld::TearDown();
  }
  // The need can be set after AddComponent because Start, which judges it, waits for the next
  // frame.
  DeviceRamCheck& Make(int needed) {
    auto& c = GameObject::Create("RamCheck").AddComponent<DeviceRamCheck>();
    c.deviceMemNeeded = needed;
    return c;
  }
};

TEST_F(DeviceRamCheckTest, VerdictIsSystemMemoryAtLeastTheNeed) {
  // The bound is inclusive: 3072 against 3072 passes, while 3071 fails by a single megabyte.
  struct Case {
    int system, needed;
    bool ok;
  } cases[] = {{3072, 3072, true}, {3071, 3072, false}, {8192, 3072, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " MB against " << c.needed << " MB");
    Application::SetSystemMemorySize(c.system);
    Application::SetGraphicsMemorySize(512);
    DeviceRamCheck& check = Make(c.needed);
    Frame();  // Start runs in the first frame
    EXPECT_EQ(check.deviceMem, c.system);
    EXPECT_EQ(check.deviceGpu, 512);
    EXPECT_EQ(check.Ram_Ok, c.ok);
    // The frame after Destroy lets the removal take effect, so the next case starts without this
    // checker as the Instance.
    GameObject::Destroy(&check.gameObject());
    Frame();
  }
}

TEST_F(DeviceRamCheckTest, TheFirstToStartStaysTheInstanceUntilDestroyed) {
  Application::SetSystemMemorySize(2048);
  DeviceRamCheck& first = Make(1024);
  Frame();
  DeviceRamCheck& second = Make(4096);
  Frame();
  EXPECT_EQ(DeviceRamCheck::Instance, &first);
  EXPECT_TRUE(first.Ram_Ok);
  EXPECT_FALSE(second.Ram_Ok);  // a later checker still judges for itself

  GameObject::Destroy(&first.gameObject());
  Frame();
  EXPECT_EQ(DeviceRamCheck::Instance, nullptr);  // not handed to the later one: it had started already
}

TEST_F(DeviceRamCheckTest, RamCheckRecomputesFromTheDevice) {
  Application::SetSystemMemorySize(4096);
  DeviceRamCheck& check = Make(3072);
  Frame();
  EXPECT_TRUE(check.Ram_Ok);
  Application::SetSystemMemorySize(2048);
  EXPECT_TRUE(check.Ram_Ok);  // read once at start
  check.RamCheck();
  EXPECT_FALSE(check.Ram_Ok);
  EXPECT_EQ(check.deviceMem, 2048);
}

}  // namespace
}  // namespace hunt::test
