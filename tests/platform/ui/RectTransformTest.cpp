#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using RectTransformTest = TestWorld;

// The size and the pivot's place in the parent (from the parent's pivot) for a parent of 1000 x 500 with
// its pivot in the middle, for the layouts the scenes use.
TEST_F(RectTransformTest, SizeAndPivotFollowAnchorsPivotAndAnchoredPosition) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, at, size;
    Vector2 wantSize, wantPivot;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
      {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-48, 48}, {220, 220}, {220, 220}, {452, -202}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {48, -48}, {120, 120}, {120, 120}, {-452, 202}},
      {"stretched, inset 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {960, 460}, {0, 0}},
      {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {500, 500}, {250, 0}},
      {"stretched across, pivot at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {1000, 80}, {0, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& g = GameObject::Create("Widget");
    RectTransform& r = RectTransform::Ensure(g);
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.size;
    r.SetAnchoredPosition(c.at);
    EXPECT_EQ(r.SizeIn({1000, 500}), c.wantSize);
    EXPECT_EQ(r.PivotIn({1000, 500}, {0.5f, 0.5f}), c.wantPivot);
  }
}

// Place and Stretch write the anchored position through the Transform, as every other position write does.
TEST_F(RectTransformTest, PlaceAndStretchKeepTheAnchoredPositionTheLocalPosition) {
  GameObject& g = GameObject::Create("Widget");
  g.transform().SetLocalPosition({1, 2, 3});
  RectTransform& r = RectTransform::Ensure(g);
  r.Place({1, 0}, {-48, 48}, {220, 220});
  EXPECT_EQ(g.transform().localPosition(), (Vector3{-48, 48, 3})) << "z kept";
  EXPECT_EQ(r.pivot, (Vector2{1, 0}));
  r.Stretch({0, 0}, {1, 1}, 10);
  EXPECT_EQ(g.transform().localPosition(), (Vector3{0, 0, 3}));
  EXPECT_EQ(r.sizeDelta, (Vector2{-20, -20}));
}

}  // namespace
}  // namespace hunt::test
