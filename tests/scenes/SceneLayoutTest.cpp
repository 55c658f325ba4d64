// Every scene's buttons, laid out: big enough for a finger and on the screen, at the reference size and
// at a 4:3 window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hunt/GameManger.h"
#include "hunt/UI_Manager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/UiDrawList.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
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

namespace hunt::test {
namespace {

// The HUD's controls, in the hunt and through the scope, each have a place of their own at every window
// size: no two of them overlap, and the side-step arrows (which come back when the scope is lowered) and
// the tutorial's rings around them keep clear of hold-breath too.
class HudLayoutTest : public TestWorld {};

TEST_F(HudLayoutTest, NoTwoControlsOverlapInEitherView) {
  PlayerPrefs::SetInt(keys::kLevelNo, 4);  // night vision through the scope
  ASSERT_TRUE(SceneManager::LoadScene("Gameplay"));
  Frame();
  Frame();
  Scene& scene = SceneManager::GetActiveScene();
  scene.FindByPath("Canvas/InstructionPanel")->SetActive(false);
  UI_Manager* hud = UI_Manager::instance;
  ASSERT_NE(hud, nullptr);
  auto controls = [&] {
    std::vector<GameObject*> shown;
    for (const auto& object : scene.objects())
      if (object->activeInHierarchy() && object->GetComponent<Selectable>() &&
          object->Path().starts_with("Canvas/ControlsPanel/"))
        shown.push_back(object.get());
    return shown;
  };
  for (const bool scoped : {false, true}) {
    if (scoped) hud->zoomingIn();
    std::vector<GameObject*> shown = controls();
    const std::vector<std::string> expected =
        scoped ? std::vector<std::string>{"Breath", "NightVisionBtn", "Zominout", "FireBtn", "ScopeIn"}
               : std::vector<std::string>{"LeftBTn", "RightBtn", "FireBtn", "ScopeIn", "PauseBtn"};
    for (const std::string& name : expected)
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](GameObject* g) { return g->name() == name; }))
          << name << (scoped ? " scoped" : "");
    // Pairs that must keep apart: every two controls shown; through the scope also hold-breath and the
    // arrows, hold-breath and the first level's tutorial rings around the arrows' places, and the free
    // coins and the zoom.
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) pairs.emplace_back(shown[i], shown[j]);
    if (scoped) {
      GameObject* breath = hud->Breath.get();
      for (GameObject* g : {hud->LeftBTn.get(), hud->RightBtn.get(), hud->TutorialImg.at(5).get(), hud->TutorialImg.at(6).get()})
        pairs.emplace_back(breath, g);
      // The coins that free coins show at the top right stay clear of the zoom slider and its readout.
      GameObject* coins = GameManger::instance->Coins.get();
      pairs.emplace_back(coins, &hud->Zominout->gameObject());
      pairs.emplace_back(coins, &hud->ScopeValue->gameObject());
    }
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1920, 1080}}) {
      for (const auto& [first, second] : pairs) {
        const auto a = UiRectOf(*first, w, h), b = UiRectOf(*second, w, h);
        ASSERT_TRUE(a && b);
        const bool apart = a->x + a->width <= b->x + 0.5f || b->x + b->width <= a->x + 0.5f ||
                           a->y + a->height <= b->y + 0.5f || b->y + b->height <= a->y + 0.5f;
        EXPECT_TRUE(apart) << (scoped ? "scoped " : "") << w << "x" << h << ": " << first->name() << " and "
                           << second->name();
      }
    }
  }
}

}  // namespace
}  // namespace hunt::test
