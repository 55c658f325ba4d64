/*
 * Checks that a picture's fill stays between 0 and 1 whether it is set directly or through
 * reflection.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using ImageTest = TestWorld;

TEST_F(ImageTest, FillAmountIsClampedFromCodeAndFromTheDriver) {
  Image& bar = GameObject::Create("ChargeBar").AddComponent<Image>();
  const FieldInfo* fill = Reflection::Find("Image")->FindField("fillAmount");
  ASSERT_NE(fill, nullptr);
  struct Case {
    float set, kept;
  };
  // NaN fails every ordering comparison, so it needs its own row; it ends as 0.
  for (const Case c : {Case{0.4f, 0.4f}, Case{-0.2f, 0}, Case{1.5f, 1}, Case{std::nanf(""), 0}}) {
    SCOPED_TRACE(c.set);
    bar.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.kept);
  }
  // The last case left the fill at 0, so the 1 comes from this write.
  EXPECT_EQ(fill->set(bar, Json(3.0)), "");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
}

}  // namespace
}  // namespace hunt::test
