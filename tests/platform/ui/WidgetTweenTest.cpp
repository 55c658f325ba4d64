// The tween library's UI starters drive the real widgets (not stand-ins).
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using WidgetTweenTest = TestWorld;

TEST_F(WidgetTweenTest, StartersMoveFadeTintAndFillTheWidgets) {
  GameObject& canvas = GameObject::Create("Canvas");
  // The parent sits off the origin so that local and world positions differ: 50 + 120 gives the
  // world y of 170 expected below.
  canvas.transform().SetPosition({100, 50, 0});
  GameObject& banner = GameObject::Create("SpecialShot", &canvas.transform());
  RectTransform& rect = RectTransform::Ensure(banner);
  EXPECT_EQ(&RectTransform::Ensure(banner), &rect) << "one per object";
  // The z of 5 must survive the anchor tween, whose target has only x and y.
  rect.SetAnchoredPosition3D({0, -300, 5});
  Text& text = banner.AddComponent<Text>();
  Image& bar = banner.AddComponent<Image>();
  // The fill and the group's alpha start at 0, away from their targets, so the final checks cannot
  // pass unless the tweens ran.
  bar.SetFillAmount(0);
  CanvasGroup& group = banner.AddComponent<CanvasGroup>();
  group.SetAlpha(0);

  // The four tweens act on different components of one object and run together. Advancing 1 second
  // takes all of them past their 0.5 second length, so end values can be compared.
  Tweens::AnchorPos(rect, {0, 120}, 0.5f).SetEase(Ease::Linear);
  Tweens::Color(text, Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
  Tweens::Fill(bar, 1, 0.5f).SetEase(Ease::Linear);
  Tweens::Fade(group, 1, 0.5f).SetEase(Ease::Linear);
  Advance(1);

  EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 120));
  EXPECT_EQ(banner.transform().localPosition(), Vector3(0, 120, 5)) << "anchored position is the local position";
  EXPECT_EQ(banner.transform().position(), Vector3(100, 170, 5)) << "and composes through the parent";
  EXPECT_EQ(text.color(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
  EXPECT_FLOAT_EQ(group.alpha(), 1);

  // The move goes through the Transform and is read back through the rectangle, the reverse of the
  // anchor tween above.
  Tweens::LocalMove(banner.transform(), {10, 20, 0}, 0.5f);
  Advance(1);
  EXPECT_EQ(rect.anchoredPosition3D(), Vector3(10, 20, 0)) << "a Transform tween moves the rectangle too";
}

}  // namespace
}  // namespace hunt::test
