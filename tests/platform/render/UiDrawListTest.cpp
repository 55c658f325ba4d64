#include "platform/render/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

// The pixel rectangle a set of vertices covers.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vector2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool empty() const { return x1 < x0; }
};

class UiDrawListTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    canvas = &GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  Scene& scene() { return SceneManager::GetActiveScene(); }
  // A plain picture placed on the canvas.
  GameObject& Picture(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject& g = GameObject::Create(name, &parent.transform());
    RectTransform::Ensure(g).Place(anchor, at, size);
    g.AddComponent<Image>();
    return g;
  }
  // Every vertex the list has of the colour `c`'s exact alpha, boxed.
  static Box BoxOfAlpha(const UiDrawList& list, float alpha) {
    Box box;
    for (const UiVertex& v : list.vertices)
      if (std::abs(v.color.a - alpha) < 1e-4f) box.Add(v.position);
    return box;
  }

  GameObject* canvas = nullptr;
};

// A button in the bottom right corner, 48 units in, 220 units big, and one in the top left, at two window
// sizes of other shapes: the draw list puts it where its layout says, and the hit test finds it there.
TEST_F(UiDrawListTest, ButtonsSitWhereTheirLayoutSaysAtAnySize) {
  GameObject& fire = Picture("Fire", *canvas, {1, 0}, {-48, 48}, {220, 220});
  fire.AddComponent<Button>();
  fire.GetComponent<Image>()->SetAlpha(0.5f);
  GameObject& pause = Picture("Pause", *canvas, {0, 1}, {48, -48}, {120, 120});
  pause.GetComponent<Image>()->SetAlpha(0.25f);

  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{800, 600}, Case{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const float s = CanvasScale(c.w, c.h);
    UiDrawList list;
    BuildUiDrawList(scene(), c.w, c.h, list);
    const Box f = BoxOfAlpha(list, 0.5f), p = BoxOfAlpha(list, 0.25f);
    ASSERT_FALSE(f.empty());
    EXPECT_NEAR(f.x1, c.w - 48 * s, 0.01f);
    EXPECT_NEAR(f.y1, c.h - 48 * s, 0.01f);
    EXPECT_NEAR(f.x1 - f.x0, 220 * s, 0.01f);
    EXPECT_NEAR(f.y1 - f.y0, 220 * s, 0.01f);
    EXPECT_NEAR(p.x0, 48 * s, 0.01f);
    EXPECT_NEAR(p.y0, 48 * s, 0.01f);
    EXPECT_NEAR(p.x1 - p.x0, 120 * s, 0.01f);

    const Vector2 inFire{(f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2};
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, inFire), &fire);
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {f.x0 - 2, inFire.y}), nullptr) << "just left of it";
    EXPECT_EQ(UiHitTest(scene(), c.w, c.h, {p.x0 + 2, p.y0 + 2}), &pause);
  }
}

}  // namespace
}  // namespace hunt::test
