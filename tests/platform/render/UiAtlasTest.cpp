#include "platform/render/UiAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/render/Icons.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

using UiAtlasTest = TestWorld;

// Alpha of the texel at a fraction (u, v) of a part of the atlas.
int AlphaAt(const Texture& t, const UvRect& r, float u, float v) {
  const int x = static_cast<int>((r.u0 + (r.u1 - r.u0) * u) * t.width);
  const int y = static_cast<int>((r.v0 + (r.v1 - r.v0) * v) * t.height);
  return static_cast<int>(t.At(x, y) & 0xFF);
}

// Every icon is in the atlas, solid somewhere and clear in its corners (a shape, not a filled square);
// the scope's surround the other way round, solid in its corners and clear in the middle.
TEST_F(UiAtlasTest, EveryIconIsAShapeOnAClearGround) {
  const UiAtlas& atlas = UiAtlas::Shared();
  atlas.RestorePixels();  // a frame drawn earlier in the run lets them go
  for (std::string_view name : IconNames()) {
    SCOPED_TRACE(std::string(name));
    const auto uv = atlas.Icon(name);
    ASSERT_TRUE(uv.has_value());
    const int ground = name == "lens" ? 255 : 0;
    EXPECT_EQ(AlphaAt(atlas.texture(), *uv, 0.01f, 0.01f), ground);
    EXPECT_EQ(AlphaAt(atlas.texture(), *uv, 0.99f, 0.99f), ground);
    if (name == "lens") {
      EXPECT_EQ(AlphaAt(atlas.texture(), *uv, 0.5f, 0.5f), 0);
    }
    int solid = 0;
    for (int i = 1; i < 16; ++i)
      for (int j = 1; j < 16; ++j) solid += AlphaAt(atlas.texture(), *uv, i / 16.0f, j / 16.0f) == 255 ? 1 : 0;
    EXPECT_GT(solid, 10);
    EXPECT_LT(solid, 15 * 15);
  }
  EXPECT_FALSE(atlas.Icon("no such icon").has_value());
  const UvRect white = atlas.White();
  EXPECT_EQ(atlas.texture().At(static_cast<int>(white.u0 * atlas.texture().width),
                               static_cast<int>(white.v0 * atlas.texture().height)),
            0xFFFFFFFFu);
}

// Lines break at spaces before the right edge, '\n' breaks too, and alignment moves the lines in the box.
TEST_F(UiAtlasTest, TextWrapsInsideItsBoxAndAlignsThere) {
  const UiAtlas& atlas = UiAtlas::Shared();
  ASSERT_TRUE(atlas.HasFont(FontWeight::Regular));
  ASSERT_TRUE(atlas.HasFont(FontWeight::Bold));
  const std::string words = "Raise your scope, zoom in and shoot the deer before it runs";
  struct Case {
    const char* what;
    Vector2 align;
    float width;
  };
  for (const Case c : {Case{"left", {0, 1}, 400}, Case{"centre", {0.5f, 0.5f}, 400}, Case{"right", {1, 0}, 400},
                       Case{"wide", {0, 1}, 4000}}) {
    SCOPED_TRACE(c.what);
    std::vector<GlyphQuad> glyphs;
    atlas.LayoutText(words, FontWeight::Regular, 36, 1, 100, 200, c.width, 600, c.align, true, glyphs);
    ASSERT_FALSE(glyphs.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlyphQuad& g : glyphs) {
      x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
    }
    EXPECT_GE(x0, 100 - 2);
    EXPECT_LE(x1, 100 + c.width + 2);
    EXPECT_GE(y0, 200);
    EXPECT_LE(y1, 800);
    const bool oneLine = y1 - y0 < 2 * 36;
    EXPECT_EQ(oneLine, c.width > 1000) << "wraps only when it must";
    if (c.align.x == 0) {
      EXPECT_LT(x0, 100 + 6);
    }
    if (c.align.x == 1) {
      EXPECT_GT(x1, 100 + c.width - 6);
    }
    if (c.align.y == 1) {
      EXPECT_GT(y1, 800 - 12);
    }
    if (c.align.y == 0) {
      EXPECT_LT(y0, 200 + 12);
    }
  }
  std::vector<GlyphQuad> two;
  atlas.LayoutText("A\nB", FontWeight::Bold, 36, 1, 0, 0, 1000, 1000, {0, 1}, true, two);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_GT(two[0].y0, two[1].y1) << "B sits on the line below A";
  EXPECT_NEAR(two[0].x0, two[1].x0, 4);
}

// Broken UTF-8 and characters the fonts lack draw as '?', never past the end of the text.
TEST_F(UiAtlasTest, BrokenOrUnknownCharactersDrawAsQuestionMarks) {
  const UiAtlas& atlas = UiAtlas::Shared();
  std::vector<GlyphQuad> question, odd;
  atlas.LayoutText("?", FontWeight::Regular, 36, 1, 0, 0, 1000, 100, {0, 1}, false, question);
  for (const char* text : {"\xE2\x82", "\xFF", "\xF0\x9F\xA6\x8C"}) {  // cut short, never UTF-8, a deer emoji
    SCOPED_TRACE(text);
    odd.clear();
    atlas.LayoutText(text, FontWeight::Regular, 36, 1, 0, 0, 1000, 100, {0, 1}, false, odd);
    ASSERT_GE(odd.size(), 1u);
    EXPECT_FLOAT_EQ(odd[0].uv.u0, question[0].uv.u0);
  }
}

// A font file that is not there: one error line, icons still drawn, texts draw nothing.
TEST_F(UiAtlasTest, AMissingFontIsAnErrorLineAndTextsDrawNothing) {
  const UiAtlas atlas((dir.path() / "NoSuchFont.ttf").string(), (dir.path() / "NoSuchBold.ttf").string());
  EXPECT_TRUE(Logged("NoSuchFont.ttf' is missing"));
  EXPECT_FALSE(atlas.HasFont(FontWeight::Regular));
  EXPECT_TRUE(atlas.Icon("coin").has_value());
  std::vector<GlyphQuad> glyphs;
  atlas.LayoutText("Hello", FontWeight::Regular, 36, 1, 0, 0, 500, 100, {0, 1}, true, glyphs);
  EXPECT_TRUE(glyphs.empty());
  EXPECT_EQ(atlas.LineWidth("Hello", FontWeight::Bold, 36, 1), 0);

  const auto junk = dir.path() / "Junk.ttf";
  { std::ofstream(junk) << "not a font at all"; }
  const UiAtlas withJunk(junk.string(), (dir.path() / "NoSuchBold.ttf").string());
  EXPECT_TRUE(Logged("Junk.ttf' is no font file"));
  EXPECT_FALSE(withJunk.HasFont(FontWeight::Regular));
}

// The atlas is only as tall as the glyphs need (the GL copy keeps every row): both fonts at both baked
// sizes still fit whole, the last characters baked (symbols) included, under the icons' rows.
TEST_F(UiAtlasTest, EveryBakedCharacterOfBothFontsFitsItsRows) {
  const std::string folder = "/usr/share/fonts/truetype/dejavu/";
  const UiAtlas atlas(folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf");
  ASSERT_TRUE(atlas.HasFont(FontWeight::Regular) && atlas.HasFont(FontWeight::Bold));
  EXPECT_FALSE(Logged("glyph atlas is full"));
  const float glyphTop = static_cast<float>(2 * UiAtlas::kIconCell) / UiAtlas::kHeight;
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    for (float pixels : {20.0f, 64.0f}) {  // the small bake and the large one
      SCOPED_TRACE(pixels);
      std::vector<GlyphQuad> question, symbols;
      atlas.LayoutText("?", weight, pixels, 1, 0, 0, 1000, 100, {0, 1}, false, question);
      atlas.LayoutText("\xC3\xBF\xE2\x82\xAC\xE2\x98\x85\xE2\x98\x86", weight, pixels, 1, 0, 0, 1000, 100, {0, 1}, false,
                       symbols);  // ÿ € ★ ☆
      ASSERT_EQ(question.size(), 1u);
      ASSERT_EQ(symbols.size(), 4u);
      for (const GlyphQuad& g : symbols) {
        EXPECT_NE(g.uv.u0, question[0].uv.u0) << "drawn as '?'";
        EXPECT_GE(g.uv.v0, glyphTop);
        EXPECT_LE(g.uv.v1, 1.0f);
      }
    }
  }
}

}  // namespace
}  // namespace hunt::test
