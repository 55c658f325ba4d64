/*
 * Tests decoding of PNG bytes into RGBA pixels, from memory with DecodeTexture and from disk with
 * LoadTexture. Images are encoded by the test itself, so the decoded pixels can be compared with
 * the exact input. The bad-input tests start from a valid PNG and cut or patch it, or use plain
 * text, and expect an error text and no pixels.
 */
#include "platform/media/Texture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/media/PngFixture.h"
#include "support/TestWorld.h"

namespace hunt::test {
namespace {

TEST(Texture, DecodesAPngIntoTopDownRgba) {
  const std::vector<std::uint8_t> rgba = PatternPixels(37, 21);
  const TextureResult r = DecodeTexture(EncodePng(37, 21, 4, rgba));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.texture.width, 37);
  EXPECT_EQ(r.texture.height, 21);
  EXPECT_EQ(r.texture.pixels, rgba);
  // (36, 20): the last pixel of the last row, to pin the row order and the channel order of At.
  EXPECT_EQ(r.texture.At(36, 20), (std::uint32_t{static_cast<std::uint8_t>(36 * 7)} << 24) |
                                      (std::uint32_t{static_cast<std::uint8_t>(20 * 13)} << 16) |
                                      (std::uint32_t{36 ^ 20} << 8) | std::uint32_t{255 - 56 % 64});
}

TEST(Texture, GreyAndRgbImagesGainAnOpaqueAlpha) {
  const TextureResult grey = DecodeTexture(EncodePng(2, 1, 1, {0x10, 0xf0}));
  ASSERT_TRUE(grey.ok()) << grey.error;
  // The one grey value is copied into red, green and blue, and alpha becomes 0xff.
  EXPECT_EQ(grey.texture.At(0, 0), 0x101010ffu);
  EXPECT_EQ(grey.texture.At(1, 0), 0xf0f0f0ffu);
  const TextureResult rgb = DecodeTexture(EncodePng(1, 1, 3, {1, 2, 3}));
  ASSERT_TRUE(rgb.ok()) << rgb.error;
  EXPECT_EQ(rgb.texture.At(0, 0), 0x010203ffu);
}

TEST(Texture, ChecksumIsFnv1aOfThePixels) {
  // FNV-1a 64 known answers (the algorithm's published offset basis, and its value for "a").
  Texture t;
  // With no pixels nothing is mixed in, so the result is the offset basis itself.
  EXPECT_EQ(t.checksum(), 0xcbf29ce484222325ull);
  t.pixels = {'a'};
  EXPECT_EQ(t.checksum(), 0xaf63dc4c8601ec8cull);

  const std::vector<std::uint8_t> rgba = PatternPixels(8, 8);
  std::vector<std::uint8_t> changed = rgba;
  // Index 255 is the alpha byte of the last pixel, so the checksum must cover the data to its very
  // end.
  changed[8 * 8 * 4 - 1] ^= 1;
  const auto a = DecodeTexture(EncodePng(8, 8, 4, rgba));
  const auto b = DecodeTexture(EncodePng(8, 8, 4, rgba));
  const auto c = DecodeTexture(EncodePng(8, 8, 4, changed));
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  EXPECT_EQ(a.texture.checksum(), b.texture.checksum());
  EXPECT_NE(a.texture.checksum(), c.texture.checksum()) << "one bit of one pixel changes the checksum";
}

// Sets the width in a PNG's header (IHDR: 8 bytes of signature, 8 of chunk length and type, then the width).
std::string WithWidth(std::string png, std::uint32_t width) {
  // PNG stores numbers with the highest byte first: i = 0 writes bits 24 to 31 at offset 16. The
  // chunk's own CRC is left as it was.
  for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
  return png;
}

TEST(Texture, BadBytesAreErrorsNotCrashes) {
  const std::string png = EncodePng(16, 16, 4, PatternPixels(16, 16));
  // `error` is a fragment that must occur in the message, not the whole text. The header-only case
  // keeps 33 bytes: the 8-byte signature and the 25-byte IHDR chunk (length 4, type 4, data 13,
  // CRC 4).
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"nothing", "", "no image bytes"},
      {"not an image", "this is a JSON descriptor, not a picture", "not a readable image"},
      {"the header only", png.substr(0, 33), "damaged"},
      {"cut in the middle of its pixels", png.substr(0, png.size() / 2), "damaged"},
      // At the largest side the header is read and only the pixels fail; one more and the header is refused.
      {"the largest side, its pixels missing", WithWidth(png, Texture::kMaxSide), "damaged"},
      {"a side over the largest", WithWidth(png, Texture::kMaxSide + 1), "not a readable image"},
      {"a side of two thousand million", WithWidth(png, 0x7fffffff), "not a readable image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextureResult r = DecodeTexture(c.bytes);
    EXPECT_FALSE(r.ok());
    // A failed decode must not hand back a half-filled texture.
    EXPECT_TRUE(r.texture.empty());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

TEST(Texture, LoadsFromAFileAndNamesTheFileItCannotRead) {
  TempDir dir;
  const std::string path = (dir.path() / "icon.png").string();
  const std::vector<std::uint8_t> rgba = PatternPixels(5, 3);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadTexture opens it.
  std::ofstream(path, std::ios::binary) << EncodePng(5, 3, 4, rgba);
  const TextureResult r = LoadTexture(path);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.texture.pixels, rgba);

  const std::string missing = (dir.path() / "missing.png").string();
  const TextureResult m = LoadTexture(missing);
  EXPECT_FALSE(m.ok());
  EXPECT_NE(m.error.find(missing), std::string::npos) << m.error;
  // Same path as the good image, so the load must read the file again and not return the earlier
  // result.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "garbage";
  const TextureResult g = LoadTexture(path);
  EXPECT_FALSE(g.ok());
  EXPECT_NE(g.error.find(path), std::string::npos) << g.error;
}

}  // namespace
}  // namespace hunt::test
