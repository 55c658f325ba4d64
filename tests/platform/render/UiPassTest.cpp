#include "platform/render/UiPass.h"

#include <gtest/gtest.h>

#include "platform/render/GlFixture.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"

namespace hunt::test {
namespace {

// One quad over [x0, x1) x [y0, y1) [px] showing all of `uv` of `texture`, tinted by `color`, unclipped.
void AddQuad(UiDrawList& list, const Texture* texture, float x0, float y0, float x1, float y1, UvRect uv, Color color) {
  const auto base = static_cast<std::uint32_t>(list.vertices.size());
  list.vertices.push_back({{x0, y0}, {uv.u0, uv.v0}, color});
  list.vertices.push_back({{x1, y0}, {uv.u1, uv.v0}, color});
  list.vertices.push_back({{x1, y1}, {uv.u1, uv.v1}, color});
  list.vertices.push_back({{x0, y1}, {uv.u0, uv.v1}, color});
  UiBatch batch;
  batch.texture = texture;
  batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
  batch.indexCount = 6;
  batch.clipW = 64;
  batch.clipH = 64;
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  list.batches.push_back(batch);
}

Texture Solid(int width, int height, std::initializer_list<std::uint32_t> rgba) {
  Texture t;
  t.width = width;
  t.height = height;
  for (std::uint32_t v : rgba)
    for (int shift : {24, 16, 8, 0}) t.pixels.push_back(static_cast<std::uint8_t>(v >> shift));
  return t;
}

Texture Draw(UiPass& pass, const UiDrawList& list) {
  auto target = Gl::Get().Target(64, 64, false);
  target->Clear(Color::black());
  pass.Draw(*target, list);
  return target->ReadPixels();
}

// Grey pictures are kept as grey and alpha, coloured ones as they are: both draw their own colours,
// tinted by the vertices'.
TEST(UiPassTest, GreyAndColouredPicturesDrawTheirOwnColours) {
  Gl::Get();
  std::string error;
  auto pass = UiPass::Create(error);
  ASSERT_TRUE(pass) << error;
  const Texture grey = Solid(1, 1, {0x808080FFu});
  const Texture coloured = Solid(2, 1, {0xFF0000FFu, 0x0000FFFFu});
  const Texture halfClear = Solid(1, 1, {0xFFFFFF80u});
  UiDrawList list;
  AddQuad(list, &grey, 0, 0, 32, 32, {0, 0, 1, 1}, {1, 0.5f, 0.25f, 1});
  AddQuad(list, &coloured, 32, 0, 64, 32, {0, 0, 1, 1}, Color::white());
  AddQuad(list, &halfClear, 0, 32, 32, 64, {0, 0, 1, 1}, Color::white());
  const Texture frame = Draw(*pass, list);
  const Rgba tinted = PixelAt(frame, 16, 16), left = PixelAt(frame, 36, 16), right = PixelAt(frame, 60, 16),
             blended = PixelAt(frame, 16, 48);
  EXPECT_NEAR(tinted.r, 128, 2);
  EXPECT_NEAR(tinted.g, 64, 2);
  EXPECT_NEAR(tinted.b, 32, 2);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 60);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 60);
  EXPECT_NEAR(blended.g, 128, 3) << "white at half alpha over black";
}

// The shared atlas lets its CPU copy go once uploaded; another renderer paints it again, the same pixels,
// and draws from it as the first did.
TEST(UiPassTest, TheAtlasDrawsInEveryRendererThoughItsPixelsGoOnceUploaded) {
  Gl::Get();
  const UiAtlas& atlas = UiAtlas::Shared();
  atlas.RestorePixels();
  const std::uint64_t painted = atlas.texture().checksum();
  UiDrawList list;
  AddQuad(list, &atlas.texture(), 8, 8, 56, 56, atlas.White(), {0.2f, 0.9f, 0.3f, 1});
  std::string error;
  auto first = UiPass::Create(error);
  ASSERT_TRUE(first) << error;
  const Rgba once = PixelAt(Draw(*first, list), 32, 32);
  EXPECT_GT(once.g, 200);
  EXPECT_TRUE(atlas.texture().pixels.empty()) << "the CPU copy is let go after the upload";
  auto second = UiPass::Create(error);
  ASSERT_TRUE(second) << error;
  const Rgba again = PixelAt(Draw(*second, list), 32, 32);
  EXPECT_EQ(again.g, once.g);
  EXPECT_EQ(again.r, once.r);
  atlas.RestorePixels();
  EXPECT_EQ(atlas.texture().checksum(), painted);
}

}  // namespace
}  // namespace hunt::test
