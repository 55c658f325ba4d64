#include "scenes/GameplayHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hunt/UI_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "progress/Keys.h"
#include "support/TestWorld.h"
#include "support/UiRaster.h"

namespace hunt::test {
namespace {

class GameplayHudTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::SetInt(keys::kLevelNo, 0);
    ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
    Frame();
    Frame();
  }
  Scene& scene() { return SceneManager::GetActiveScene(); }
  GameObject* Find(const char* path) { return scene().FindByPath(path); }
};

// The HUD's corner controls sit in their corners, 48 units in, at any window size: a tap there reaches
// them (their icons catch no taps of their own), a tap just outside does not.
TEST_F(GameplayHudTest, CornerControlsAreWhereTheLayoutPutsThemAtAnyWindowSize) {
  GameObject* pause = Find("Canvas/ControlsPanel/PauseBtn");
  GameObject* fire = Find("Canvas/ControlsPanel/FireBtn");
  GameObject* left = Find("Canvas/ControlsPanel/LeftBTn");
  ASSERT_TRUE(pause && fire && left);
  Find("Canvas/InstructionPanel")->SetActive(false);
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{800, 600}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const float s = CanvasScale(c.w, c.h);
    const float in = 48 * s;
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {in + 60 * s, in + 60 * s}), pause) << "middle of the 120 pause button";
    EXPECT_NE(UiHitTest(scene(), c.w, c.h, {in - 4, in - 4}), pause) << "in the margin";
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {c.w - in - 110 * s, c.h - in - 110 * s}), fire);
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {in + 75 * s, c.h - in - 75 * s}), left);
    // The track pad takes the rest of the right half; the left half's empty middle catches nothing.
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {c.w * 0.75f, c.h * 0.5f}), Find("Canvas/ControlsPanel/TrackPad"));
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {c.w * 0.25f, c.h * 0.5f}), nullptr);
  }
}

// The level's instruction, typed out, is drawn as glyphs inside the instruction panel and nowhere else.
TEST_F(GameplayHudTest, TheInstructionTextIsDrawnInsideItsPanel) {
  Advance(8);
  Find("Canvas/ControlsPanel")->SetActive(false);  // only the panel's texts are left
  const int w = 1280, h = 720;
  UiDrawList list;
  BuildUiDrawList(scene(), w, h, list);
  const float s = CanvasScale(w, h);
  const float x0 = w / 2.0f - 600 * s, x1 = w / 2.0f + 600 * s, y0 = h / 2.0f - 320 * s, y1 = h / 2.0f + 320 * s;
  const float glyphTop = static_cast<float>(2 * UiAtlas::kIconCell) / UiAtlas::kHeight;
  int glyphVertices = 0;
  for (const UiVertex& v : list.vertices) {
    if (v.uv.y < glyphTop) continue;
    ++glyphVertices;
    EXPECT_TRUE(v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1)
        << v.position.x << ", " << v.position.y;
  }
  EXPECT_GT(glyphVertices, 4 * 40) << "the instruction is a sentence or two";
  // And it shows: light pixels in the panel's upper part, where the dark panel alone has none.
  const UiPixels pixels = RasteriseUi(list, w, h);
  int light = 0;
  for (int y = static_cast<int>(y0) + 10; y < static_cast<int>(h / 2.0f); ++y)
    for (int x = static_cast<int>(x0) + 10; x < static_cast<int>(x1) - 10; ++x)
      light += pixels.At(x, y).r > 0.7f ? 1 : 0;
  EXPECT_GT(light, 300);
}

// The pause menu covers the hunt: a tap where the fire button is lands on the menu's card, and the
// menu's own buttons take theirs.
TEST_F(GameplayHudTest, ModalPanelsTakeTheTapsMeantForTheHuntBelow) {
  Find("Canvas/InstructionPanel")->SetActive(false);
  GameObject* fire = Find("Canvas/ControlsPanel/FireBtn");
  const auto at = UiRectOf(*fire, 1280, 720);
  const Vector2 middle{at->x + at->width / 2, at->y + at->height / 2};
  ASSERT_EQ(UiHitTest(scene(), 1280, 720, middle), fire);
  ASSERT_TRUE(Find("Canvas/ControlsPanel/PauseBtn")->GetComponent<Button>()->Press());
  GameObject* pause = Find("Canvas/PausePanel");
  ASSERT_TRUE(pause && pause->activeSelf());
  EXPECT_EQ(UiHitTest(scene(), 1280, 720, middle), Find("Canvas/PausePanel/Window")) << "the menu's card";
  const auto resume = UiRectOf(*Find("Canvas/PausePanel/ResumeBtn"), 1280, 720);
  GameObject* hit = UiHitTest(scene(), 1280, 720, {resume->x + resume->width / 2, resume->y + resume->height / 2});
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->GetComponentInParent<Button>(), nullptr);
  EXPECT_EQ(hit->GetComponentInParent<Button>()->gameObject().name(), "ResumeBtn");
}

// Scoped, the screen is black all round a round lens, the middle clear; at 4:3 too.
TEST_F(GameplayHudTest, TheScopeViewIsBlackAllRoundItsLens) {
  Find("Canvas/InstructionPanel")->SetActive(false);
  Find("Canvas/ControlsPanel")->SetActive(false);
  Find("Canvas/Aim")->SetActive(true);
  struct Window {
    int w, h;
  };
  for (const Window win : {Window{1280, 720}, Window{800, 600}}) {
    SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
    UiDrawList list;
    BuildUiDrawList(scene(), win.w, win.h, list);
    const UiPixels pixels = RasteriseUi(list, win.w, win.h, {0.4f, 0.6f, 0.3f, 1});
    auto dark = [&](int x, int y) { return pixels.At(x, y).g < 0.05f; };
    for (auto [x, y] : {std::pair{2, 2}, std::pair{win.w - 3, 2}, std::pair{2, win.h - 3}, std::pair{win.w - 3, win.h - 3},
                        std::pair{win.w / 2, 1}, std::pair{2, win.h / 2}})
      EXPECT_TRUE(dark(x, y)) << x << ", " << y;
    EXPECT_FALSE(dark(win.w / 2 + win.h / 5, win.h / 2 + win.h / 5)) << "inside the lens, off the crosshair";
    EXPECT_FALSE(dark(win.w / 2 - win.h / 4, win.h / 2 + 9));
  }
  // The controls stay over it: the fire button is where it was, and drawn.
  Find("Canvas/ControlsPanel")->SetActive(true);
  UiDrawList list;
  BuildUiDrawList(scene(), 1280, 720, list);
  const UiPixels pixels = RasteriseUi(list, 1280, 720, {0.4f, 0.6f, 0.3f, 1});
  const auto fire = UiRectOf(*Find("Canvas/ControlsPanel/FireBtn"), 1280, 720);
  const Color middle = pixels.At(static_cast<int>(fire->x + fire->width / 2), static_cast<int>(fire->y + fire->height / 2));
  EXPECT_GT(middle.r, 0.5f) << "the red of the fire button";
}

// The fire button holds the trigger, the breath button the held-breath key, while a finger is on it
// (seen from the next frame, as all input).
TEST_F(GameplayHudTest, FireAndBreathHoldTheirInputWhileHeld) {
  Find("Canvas/ControlsPanel/Breath")->SetActive(true);  // shown with the scope
  struct Case {
    const char* button;
    std::function<bool()> held;
  };
  const Case cases[] = {{"Canvas/ControlsPanel/FireBtn", [] { return Input::GetButton("Fire1"); }},
                        {"Canvas/ControlsPanel/Breath", [] { return Input::GetKey(KeyCode::LeftShift); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Button* button = Find(c.button)->GetComponent<Button>();
    ASSERT_TRUE(button->PointerDown());
    Frame();
    EXPECT_TRUE(c.held());
    Frame();
    EXPECT_TRUE(c.held()) << "held";
    ASSERT_TRUE(button->PointerUp());
    Frame();
    EXPECT_FALSE(c.held());
  }
}

// The night-vision charge ring shows only with the toggle it rings: through the scope from level 3 on,
// never in the hunt's plain view and never on the first levels; where it shows it is drawn around the
// toggle.
TEST_F(GameplayHudTest, TheChargeRingShowsOnlyWhereNightVisionCanBeUsed) {
  const struct {
    int level;
    bool scoped, shown;
  } cases[] = {{0, false, false}, {0, true, false}, {4, false, false}, {4, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.scoped ? " scoped" : ""));
    PlayerPrefs::SetInt(keys::kLevelNo, c.level);
    ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
    Frame();
    Frame();
    UI_Manager* hud = UI_Manager::instance;
    ASSERT_TRUE(hud && hud->NVFilBar && hud->NightVisionBtn);
    if (c.scoped) hud->zoomingIn();
    GameObject& ring = hud->NVFilBar->gameObject();
    EXPECT_EQ(ring.activeInHierarchy(), c.shown);
    EXPECT_EQ(hud->NightVisionBtn->gameObject().activeInHierarchy(), c.shown);
    if (!c.shown) continue;
    const auto around = UiRectOf(ring, 1280, 720), toggle = UiRectOf(hud->NightVisionBtn->gameObject(), 1280, 720);
    EXPECT_NEAR(around->x + around->width / 2, toggle->x + toggle->width / 2, 0.5f);
    EXPECT_NEAR(around->y + around->height / 2, toggle->y + toggle->height / 2, 0.5f);
    EXPECT_GT(around->width, toggle->width);
    // Drawn: the ring's green shows between the toggle's edge and the ring's.
    UiDrawList list;
    BuildUiDrawList(scene(), 1280, 720, list);
    const UiPixels pixels = RasteriseUi(list, 1280, 720, {0, 0, 0, 1});
    int green = 0;
    for (int x = static_cast<int>(around->x); x < static_cast<int>(toggle->x); ++x) {
      const Color p = pixels.At(x, static_cast<int>(toggle->y + toggle->height / 2));
      green += p.g > 0.5f && p.r < 0.5f ? 1 : 0;
    }
    EXPECT_GT(green, 2);
  }
}

}  // namespace
}  // namespace hunt::test
