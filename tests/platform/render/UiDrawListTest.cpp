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
#include "platform/media/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"
#include "support/VideoClip.h"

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

// Sum of the areas of the triangles whose vertices have alpha `alpha` [px^2].
float AreaOfAlpha(const UiDrawList& list, float alpha) {
  float area = 0;
  for (std::size_t k = 0; k + 2 < list.indices.size(); k += 3) {
    const UiVertex& a = list.vertices[list.indices[k]];
    const UiVertex& b = list.vertices[list.indices[k + 1]];
    const UiVertex& c = list.vertices[list.indices[k + 2]];
    if (std::abs(a.color.a - alpha) > 1e-4f) continue;
    area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x)) / 2;
  }
  return area;
}

// Panel groups multiply down the hierarchy into the vertex colours; a disabled group counts for nothing;
// a control that takes no taps is drawn at 40 %, whether its own switch or a group above locks it.
TEST_F(UiDrawListTest, GroupAlphaAndTheDisabledLookReachTheVertexColours) {
  GameObject& panel = Picture("Panel", *canvas, {0.5f, 0.5f}, {0, 0}, {800, 600});
  panel.GetComponent<Image>()->SetAlpha(0.8f);
  CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
  GameObject& inner = GameObject::Create("Inner", &panel.transform());
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  GameObject& ok = Picture("Ok", inner, {0.5f, 0.5f}, {0, 0}, {300, 120});
  Button& button = ok.AddComponent<Button>();

  struct Case {
    const char* what;
    float outerAlpha, innerAlpha;
    bool innerEnabled, interactable, innerLocks;
    float panelAlpha, buttonAlpha;
  };
  const Case cases[] = {
      {"no fading", 1, 1, true, true, false, 0.8f, 1},
      {"outer half", 0.5f, 1, true, true, false, 0.4f, 0.5f},
      {"both", 0.5f, 0.5f, true, true, false, 0.4f, 0.25f},
      {"inner group disabled", 0.5f, 0.1f, false, true, false, 0.4f, 0.5f},
      {"button switched off", 1, 1, true, false, false, 0.8f, 0.4f},
      {"group locks the button", 1, 0.5f, true, true, true, 0.8f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outer.SetAlpha(c.outerAlpha);
    innerGroup.SetAlpha(c.innerAlpha);
    innerGroup.SetEnabled(c.innerEnabled);
    innerGroup.interactable = !c.innerLocks;
    button.interactable = c.interactable;
    UiDrawList list;
    BuildUiDrawList(scene(), 1280, 720, list);
    const float s = CanvasScale(1280, 720);
    EXPECT_NEAR(AreaOfAlpha(list, c.panelAlpha) - (c.panelAlpha == c.buttonAlpha ? 300 * 120 * s * s : 0),
                800 * 600 * s * s, 1);
    EXPECT_NEAR(AreaOfAlpha(list, c.buttonAlpha) - (c.panelAlpha == c.buttonAlpha ? 800 * 600 * s * s : 0),
                300 * 120 * s * s, 1);
  }
  outer.SetAlpha(0);
  UiDrawList list;
  BuildUiDrawList(scene(), 1280, 720, list);
  EXPECT_TRUE(list.vertices.empty()) << "a fully faded panel draws nothing";
  EXPECT_EQ(UiHitTest(scene(), 1280, 720, {640, 360}), &ok) << "but still catches taps, as a group that blocks does";
  outer.blocksRaycasts = false;
  EXPECT_EQ(UiHitTest(scene(), 1280, 720, {640, 360}), nullptr);
}

// A modal card dims the whole window behind it and takes every tap there; its own buttons keep theirs.
TEST_F(UiDrawListTest, AModalCardCoversTheWindowAndTakesItsTaps) {
  GameObject& fire = Picture("Fire", *canvas, {1, 0}, {-48, 48}, {220, 220});
  GameObject& card = Picture("Dialog", *canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
  GameObject& yes = Picture("Yes", card, {0.5f, 0}, {0, 40}, {300, 120});
  yes.AddComponent<Button>();
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {1800, 1000}), &fire) << "no backdrop yet";
  card.GetComponent<Image>()->backdrop = {0, 0, 0, 0.55f};
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {1800, 1000}), &card);
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {10, 10}), &card);
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {960, 540 + 200 - 100}), &yes);
  UiDrawList list;
  BuildUiDrawList(scene(), 1920, 1080, list);
  const Box dim = BoxOfAlpha(list, 0.55f);
  EXPECT_EQ(dim.x0, 0);
  EXPECT_EQ(dim.y0, 0);
  EXPECT_EQ(dim.x1, 1920);
  EXPECT_EQ(dim.y1, 1080);
  card.SetActive(false);
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {1800, 1000}), &fire) << "gone with its card";
}

// A held button is drawn at 95 % about its middle, and back to full size once released.
TEST_F(UiDrawListTest, AHeldButtonIsDrawnSmaller) {
  GameObject& fire = Picture("Fire", *canvas, {1, 0}, {-48, 48}, {220, 220});
  Button& button = fire.AddComponent<Button>();
  auto box = [&] {
    UiDrawList list;
    BuildUiDrawList(scene(), 1920, 1080, list);
    return BoxOfAlpha(list, 1);
  };
  const Box up = box();
  ASSERT_TRUE(button.PointerDown());
  const Box down = box();
  EXPECT_NEAR(down.x1 - down.x0, 0.95f * (up.x1 - up.x0), 0.01f);
  EXPECT_NEAR((down.x0 + down.x1) / 2, (up.x0 + up.x1) / 2, 0.01f);
  EXPECT_NEAR((down.y0 + down.y1) / 2, (up.y0 + up.y1) / 2, 0.01f);
  button.PointerUp();
  EXPECT_NEAR(box().x1 - box().x0, up.x1 - up.x0, 0.01f);
}

// A filled picture covers the part of its rectangle its fill amount says, for every fill method (radial
// fills go by angle: the amounts are eighths of a turn, where angle and area agree on a square).
TEST_F(UiDrawListTest, FilledPicturesCoverTheirFillAmount) {
  GameObject& g = Picture("Bar", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
  Image& image = *g.GetComponent<Image>();
  image.type = Image::Type::Filled;
  image.SetAlpha(0.5f);
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {{M::Horizontal, 0, true, 0.3f}, {M::Horizontal, 1, true, 0.3f}, {M::Vertical, 0, true, 0.7f},
                        {M::Radial360, 0, true, 0.25f}, {M::Radial360, 2, false, 0.625f}, {M::Radial360, 1, true, 1},
                        {M::Radial180, 0, true, 0.5f},  {M::Radial90, 3, false, 0.5f},  {M::Radial360, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.amount);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    UiDrawList list;
    BuildUiDrawList(scene(), 1920, 1080, list);
    EXPECT_NEAR(AreaOfAlpha(list, 0.5f), 400 * 400 * c.amount, 400 * 400 * 0.002f);
  }
  // Origin 1 of a horizontal fill grows from the right edge.
  image.fillMethod = M::Horizontal;
  image.fillOrigin = 1;
  image.SetFillAmount(0.25f);
  UiDrawList list;
  BuildUiDrawList(scene(), 1920, 1080, list);
  const Box b = BoxOfAlpha(list, 0.5f);
  EXPECT_NEAR(b.x1, 960 + 200, 0.01f);
  EXPECT_NEAR(b.x0, 960 + 100, 0.01f);
}

// A mask clips what is under it to its rectangle, in the batch's clip and in the hit test.
TEST_F(UiDrawListTest, AMaskClipsDrawingAndTapsToItsRectangle) {
  GameObject& view = Picture("View", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 300});
  view.GetComponent<Image>()->SetAlpha(0.1f);
  view.GetComponent<Image>()->raycastTarget = false;
  view.AddComponent<RectMask2D>();
  GameObject& page = Picture("Page", view, {0.5f, 0.5f}, {300, 0}, {400, 300});  // half of it sticks out right
  UiDrawList list;
  BuildUiDrawList(scene(), 1920, 1080, list);
  const auto clipped = std::find_if(list.batches.begin(), list.batches.end(), [](const UiBatch& b) { return b.clipW < 1920; });
  ASSERT_NE(clipped, list.batches.end());
  EXPECT_EQ(clipped->clipX, 760);
  EXPECT_EQ(clipped->clipY, 390);
  EXPECT_EQ(clipped->clipW, 400);
  EXPECT_EQ(clipped->clipH, 300);
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {1100, 540}), &page) << "inside the view";
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {1300, 540}), nullptr) << "the part of the page outside the view";
}

// Canvases draw in sorting order, later on top; the hit test finds the top one; inactive objects and
// pictures that catch no taps are passed over.
TEST_F(UiDrawListTest, SortingOrderPutsACanvasOnTopForDrawingAndTaps) {
  GameObject& low = Picture("Low", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
  low.GetComponent<Image>()->SetAlpha(0.3f);
  GameObject& overlay = GameObject::Create("Overlay");
  overlay.AddComponent<Canvas>().sortingOrder = 5;
  GameObject& high = Picture("High", overlay, {0.5f, 0.5f}, {0, 0}, {200, 200});
  high.GetComponent<Image>()->SetAlpha(0.6f);
  auto firstVertexOfAlpha = [](const UiDrawList& list, float alpha) {
    for (std::size_t i = 0; i < list.vertices.size(); ++i)
      if (std::abs(list.vertices[i].color.a - alpha) < 1e-4f) return i;
    return list.vertices.size();
  };
  struct Case {
    int canvasOrder;
    GameObject* top;
  };
  for (const Case c : {Case{0, &high}, Case{10, &low}}) {
    SCOPED_TRACE(c.canvasOrder);
    canvas->GetComponent<Canvas>()->sortingOrder = c.canvasOrder;
    UiDrawList list;
    BuildUiDrawList(scene(), 1920, 1080, list);
    const bool highLater = firstVertexOfAlpha(list, 0.6f) > firstVertexOfAlpha(list, 0.3f);
    EXPECT_EQ(highLater, c.top == &high);
    EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {960, 540}), c.top);
  }
  canvas->GetComponent<Canvas>()->sortingOrder = 0;
  high.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {960, 540}), &low) << "a picture that catches no taps";
  low.SetActive(false);
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {960, 540}), nullptr) << "an inactive one";
}

// Canvases of several scenes sort together: the banner kept across loads (sorting order 100) is drawn
// over the level's canvas and takes the taps there, whichever scene comes first in the list.
TEST_F(UiDrawListTest, CanvasesOfSeveralScenesSortTogether) {
  GameObject& fire = Picture("Fire", *canvas, {0.5f, 1}, {0, -48}, {400, 120});
  fire.GetComponent<Image>()->SetAlpha(0.3f);
  GameObject& watchdog = GameObject::Create("NetCheckerUser");
  watchdog.AddComponent<Canvas>().sortingOrder = 100;
  GameObject& banner = Picture("NoInternet", watchdog, {0.5f, 1}, {0, -48}, {1300, 120});
  banner.GetComponent<Image>()->SetAlpha(0.6f);
  GameObject::DontDestroyOnLoad(&watchdog);
  Scene& kept = SceneManager::dontDestroyOnLoadScene();
  ASSERT_EQ(watchdog.scene(), &kept);
  for (const std::vector<const Scene*>& scenes : {std::vector<const Scene*>{&kept, &scene()},
                                                  std::vector<const Scene*>{&scene(), &kept, nullptr}}) {
    UiDrawList list;
    BuildUiDrawList(scenes, 1920, 1080, list);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.3f) << "the level's canvas first";
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.6f);
    EXPECT_EQ(UiHitTest(scenes, 1920, 1080, {960, 100}), &banner);
  }
  EXPECT_EQ(UiHitTest(scene(), 1920, 1080, {960, 100}), &fire) << "the level's scene alone";
}

// A picture from a texture is its own batch with that texture, held by the list; what follows goes back
// to the atlas. A toggle's check mark shows only while it is on.
TEST_F(UiDrawListTest, TexturesAndCheckMarksDrawAsTheirStateSays) {
  GameObject& promo = GameObject::Create("Promo", &canvas->transform());
  RectTransform::Ensure(promo).Place({0.5f, 0.5f}, {0, 0}, {256, 256});
  auto picture = std::make_shared<Texture>();
  picture->width = picture->height = 2;
  picture->pixels.assign(16, 200);
  promo.AddComponent<RawImage>().SetTexture(picture);
  GameObject& sound = GameObject::Create("Sound", &canvas->transform());
  RectTransform::Ensure(sound).Place({0, 0}, {48, 48}, {120, 120});
  Toggle& toggle = sound.AddComponent<Toggle>();
  GameObject& box = Picture("Box", sound, {0.5f, 0.5f}, {0, 0}, {120, 120});
  box.GetComponent<Image>()->SetAlpha(0.3f);
  GameObject& check = Picture("Check", sound, {0.5f, 0.5f}, {0, 0}, {80, 80});
  check.GetComponent<Image>()->sprite = "check";
  check.GetComponent<Image>()->SetAlpha(0.7f);
  toggle.graphic = check.GetComponent<Image>();

  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    toggle.SetIsOn(on);
    UiDrawList list;
    BuildUiDrawList(scene(), 1920, 1080, list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, picture.get());
    EXPECT_EQ(list.batches[0].indexCount, 6u);
    EXPECT_EQ(list.batches[1].texture, &UiAtlas::Shared().texture());
    ASSERT_EQ(list.heldTextures.size(), 1u);
    EXPECT_EQ(list.heldTextures[0], picture);
    EXPECT_FALSE(BoxOfAlpha(list, 0.3f).empty()) << "the box shows either way";
    EXPECT_EQ(BoxOfAlpha(list, 0.7f).empty(), !on);
  }
}

// A video shows through its own texture, kept by the list from build to build: the same texture while the
// clip plays, its pixels copied and its version moved when the player shows a new frame.
TEST_F(UiDrawListTest, AVideoFrameIsATextureWhoseVersionFollowsThePlayer) {
  const auto clip = dir.path() / "promo.mp4";
  std::string error;
  ASSERT_TRUE(WriteVideoClip(clip, {64, 36, 12, 12}, error)) << error;
  GameObject& screen = GameObject::Create("PromoVideo", &canvas->transform());
  RectTransform::Ensure(screen).Place({0.5f, 0.5f}, {0, 0}, {640, 360});
  VideoPlayer& player = screen.AddComponent<VideoPlayer>();
  player.url = clip.string();
  screen.AddComponent<RawImage>().SetVideo(&player);
  UiDrawList list;
  BuildUiDrawList(scene(), 1920, 1080, list);
  EXPECT_TRUE(list.batches.empty()) << "nothing to show before the clip is prepared";

  player.Prepare();
  Frame();
  ASSERT_TRUE(player.isPrepared()) << player.error();
  BuildUiDrawList(scene(), 1920, 1080, list);
  ASSERT_EQ(list.batches.size(), 1u);
  const Texture* texture = list.batches[0].texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(list.batches[0].textureVersion, player.textureVersion());
  EXPECT_EQ(texture->pixels, player.pixels());
  const std::uint64_t first = list.batches[0].textureVersion;

  player.Play();
  Advance(0.5);
  BuildUiDrawList(scene(), 1920, 1080, list);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, texture) << "the same texture, refreshed";
  EXPECT_GT(list.batches[0].textureVersion, first);
  EXPECT_EQ(texture->pixels, player.pixels());

  screen.SetActive(false);
  BuildUiDrawList(scene(), 1920, 1080, list);
  EXPECT_TRUE(list.videoFrames.empty()) << "a frame no canvas shows is let go";
}

}  // namespace
}  // namespace hunt::test
