// Every scene's buttons, laid out: big enough for a finger and on the screen, at the reference size and
// at a 4:3 window.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/UiDrawList.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

class SceneLayoutTest : public TestWorld, public testing::WithParamInterface<const char*> {};

TEST_P(SceneLayoutTest, EveryButtonIsATouchTargetOnTheScreen) {
  PlayerPrefs::SetInt(keys::kLevelNo, 4);
  ASSERT_TRUE(SceneManager::LoadScene(GetParam()));
  Frame();
  Frame();
  int buttons = 0;
  for (const auto& object : SceneManager::GetActiveScene().objects()) {
    if (!object->GetComponent<Button>()) continue;
    SCOPED_TRACE(object->Path());
    const auto reference = UiRectOf(*object, 1920, 1080);
    ASSERT_TRUE(reference.has_value()) << "under a canvas";
    ++buttons;
    EXPECT_GE(std::min(reference->width, reference->height), 120 - 0.01f) << "a finger's size";
    struct Window {
      int w, h;
    };
    for (const Window win : {Window{1920, 1080}, Window{800, 600}}) {
      const auto r = UiRectOf(*object, win.w, win.h);
      EXPECT_TRUE(r->x >= -0.5f && r->y >= -0.5f && r->x + r->width <= win.w + 0.5f && r->y + r->height <= win.h + 0.5f)
          << win.w << "x" << win.h << ": " << r->x << ", " << r->y << " " << r->width << " x " << r->height;
    }
  }
  EXPECT_GE(buttons, 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLayoutTest, testing::Values("Startup", "MainMenu", "Gameover", "Gameplay"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace hunt::test
