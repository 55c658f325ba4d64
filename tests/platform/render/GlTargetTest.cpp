/*
 * Checks offscreen targets on a real GL context, mostly by comparing the pixels read back. Each
 * test calls Gl::Get first, so the context is current before a target is tried. Sizes, clearing,
 * effect positions and blits that must change nothing are covered.
 */
#include <gtest/gtest.h>

#include "platform/media/HeadlessRenderTarget.h"
#include "platform/render/GlFixture.h"

namespace hunt::test {
namespace {

TEST(GlTarget, ClearedOffscreenFrameReadsBackEveryPixel) {
  Gl& gl = Gl::Get();
  auto target = gl.Target(64, 48);
  ASSERT_TRUE(target);
  target->Clear({1.0f, 0.5f, 0.0f, 1.0f});
  const Texture image = target->ReadPixels();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  // Red is the top byte and alpha the lowest; 0.5 is 127.5 of 255, expected here as 0x80.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(image.At(x, y), 0xFF8000FFu) << x << "," << y;
}

TEST(GlTarget, RefusesSizesOutsideItsLimits) {
  Gl& gl = Gl::Get();
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {Texture::kMaxSide + 1, 4}}) {
    std::string error;
    EXPECT_FALSE(GlTarget::Create(*gl.effects, w, h, false, error)) << w << "x" << h;
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
  }
}

// A glow asked for at the top left lands at the top left of the picture read back: the effects and the
// read-back agree on which way is up.
TEST(GlTarget, EffectPositionsAreMeasuredFromTheTopLeft) {
  Gl& gl = Gl::Get();
  auto source = gl.Target(80, 60), destination = gl.Target(80, 60);
  ASSERT_TRUE(source && destination);
  source->Clear(Color::black());
  BlitPass glow{"Glow", {{"x", 10.0f}, {"y", 10.0f}, {"radius", 6.0f}}, {{"color", Color(1, 1, 1, 1)}}};
  destination->Blit(*source, glow);
  const Texture image = destination->ReadPixels();
  EXPECT_GT(PixelAt(image, 10, 10).r, 200);
  // With y flipped the glow would land near 60 - 10 = 50, so this point must stay dark.
  EXPECT_LT(PixelAt(image, 10, 50).r, 10);
  EXPECT_LT(PixelAt(image, 70, 10).r, 10);
}

TEST(GlTarget, BlitFromATargetWithNoPictureLeavesTheFrame) {
  Gl& gl = Gl::Get();
  auto destination = gl.Target(16, 16);
  ASSERT_TRUE(destination);
  destination->Clear({0, 0, 1, 1});
  HeadlessRenderTarget recorder("recorder", 16, 16);
  destination->Blit(recorder, BlitPass{});
  // A target as its own source must also change nothing: GL leaves sampling a texture while
  // drawing into it undefined.
  destination->Blit(*destination, BlitPass{});
  EXPECT_EQ(destination->ReadPixels().At(8, 8), 0x0000FFFFu);
}

}  // namespace
}  // namespace hunt::test
