// The tween library's UI starters on the engine's own widgets: the rectangle's anchored positions, the
// colour of a picture and of a text, a panel group's opacity, a picture's fill. Each tween belongs to
// its widget, so removing one widget stops its tween and no other.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

static_assert(AnchoredPositionTarget<RectTransform> && AnchoredPosition3DTarget<RectTransform>);
static_assert(ColorTarget<Image> && ColorTarget<Text> && FillTarget<Image>);
static_assert(AlphaTarget<CanvasGroup>);

class TweensOnWidgets : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    panel = &GameObject::Create("Panel");
    rect = &RectTransform::Ensure(*panel);
    image = &panel->AddComponent<Image>();
    text = &panel->AddComponent<Text>();
    group = &panel->AddComponent<CanvasGroup>();
  }
  GameObject* panel = nullptr;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
};

TEST_F(TweensOnWidgets, EachWidgetPropertyReachesItsEnd) {
  Tweens::AnchorPos(*rect, {40, -20}, 0.5f).SetEase(Ease::Linear);
  Tweens::Color(*image, {1, 0, 0, 1}, 0.5f);
  Tweens::Color(*text, {0, 0, 1, 0.5f}, 0.5f);
  Tweens::Fade(*group, 0, 0.5f);
  Tweens::Fill(*image, 0.25f, 0.5f);
  Advance(0.25);
  EXPECT_NEAR(rect->anchoredPosition().x, 20, 1.5f) << "half way along a linear slide";
  Advance(0.5);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(40, -20));
  EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(text->color(), Color(0, 0, 1, 0.5f));
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // The 3D anchored position is the local position, z included.
  Tweens::AnchorPos3D(*rect, {1, 2, 3}, 0.1f);
  Advance(0.2);
  EXPECT_EQ(panel->transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(TweensOnWidgets, RemovingAWidgetStopsOnlyItsTween) {
  Tweens::Color(*image, Color::black(), 1);
  TweenHandle onText = Tweens::Color(*text, Color::black(), 1);
  Advance(0.2);
  GameObject::Destroy(image);
  Advance(1.0);
  EXPECT_FALSE(onText.alive());
  EXPECT_EQ(text->color(), Color::black());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace hunt::test
