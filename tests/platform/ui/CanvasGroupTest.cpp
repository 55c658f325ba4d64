/*
 * Checks that the alpha an object shows is multiplied up through the enabled groups on itself and
 * its ancestors.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using CanvasGroupTest = TestWorld;

TEST_F(CanvasGroupTest, EffectiveAlphaIsTheProductOfEnabledGroupsUpTheHierarchy) {
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& panel = GameObject::Create("PausePanel", &canvas.transform());
  GameObject& label = GameObject::Create("Title", &panel.transform());
  Text& text = label.AddComponent<Text>();
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 1) << "no groups";

  canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
  panelGroup.SetAlpha(0.4f);
  // 0.5 from Canvas times 0.4 from PausePanel gives 0.2. Canvas itself reads 0.5, because groups
  // below an object don't count.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(canvas), 0.5f);

  panelGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.5f);
  text.SetAlpha(0.5f);
  // The text's own 0.5 times Canvas's 0.5; the disabled panel group no longer counts.
  EXPECT_FLOAT_EQ(text.visibleAlpha(), 0.25f);

  panelGroup.SetAlpha(7);
  EXPECT_FLOAT_EQ(panelGroup.alpha(), 1) << "clamped";
}

}  // namespace
}  // namespace hunt::test
