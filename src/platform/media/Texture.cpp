/*
 * Makes textures from encoded bytes, from files or from two colours, all as rows of four-byte RGBA
 * pixels with no padding. LoadTexture reads the whole file and leaves the decoding to
 * DecodeTexture, adding the path to any error that comes back. Callers check the result's error
 * before using the texture. At and checksum read the same byte layout.
 */
#include "platform/media/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/media/StbImageConfig.h"

namespace hunt {

std::uint32_t Texture::At(int x, int y) const {
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. x and y must lie
  // inside the picture.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  // Red lands in the top byte and alpha in the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF.
  return std::uint32_t{pixels[i]} << 24 | std::uint32_t{pixels[i + 1]} << 16 | std::uint32_t{pixels[i + 2]} << 8 |
         std::uint32_t{pixels[i + 3]};
}

// Mixes in one byte at a time, so order matters, and the unsigned product wraps by definition. The
// size is left out: a 2x8 and a 4x4 picture with equal bytes get equal sums.
std::uint64_t Texture::checksum() const {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : pixels) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TextureResult DecodeTexture(std::string_view bytes) {
  TextureResult r;
  if (bytes.empty()) {
    r.error = "no image bytes";
    return r;
  }
  // stb_image takes the length as an int, so a larger size must be turned away before the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    r.error = "the image is too large";
    return r;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size first: a header announcing a huge image allocates nothing.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    r.error = fmt::format("not a readable image ({})", stbi_failure_reason());
    return r;
  }
  if (w <= 0 || h <= 0 || w > Texture::kMaxSide || h > Texture::kMaxSide) {
    r.error = fmt::format("the image is {} x {}; the largest side read is {}", w, h, Texture::kMaxSide);
    return r;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    r.error = fmt::format("the image is damaged ({})", stbi_failure_reason());
    return r;
  }
  r.texture.width = w;
  r.texture.height = h;
  r.texture.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The texture has its own copy by now, and stb's buffer must go back through stb's own call.
  stbi_image_free(pixels);
  return r;
}

TextureResult LoadTexture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TextureResult r;
    r.error = fmt::format("cannot open {}: {}", path, std::strerror(errno));
    return r;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    TextureResult r;
    r.error = fmt::format("cannot read {}", path);
    return r;
  }
  TextureResult r = DecodeTexture(bytes);
  if (!r.ok()) r.error = fmt::format("{}: {}", path, r.error);
  return r;
}

}  // namespace hunt

namespace hunt {

Texture GradientTexture(int width, int height, Color from, Color to) {
  Texture t;
  t.width = std::clamp(width, 1, Texture::kMaxSide);
  t.height = std::clamp(height, 1, Texture::kMaxSide);
  t.pixels.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4);
  // The largest x + y in the picture, so the blend runs from the top left corner to the bottom
  // right. At 3x2 it is 3, and pixel (1, 1) gets k = 2/3. A single pixel gives 0, hence the test
  // before dividing.
  const float span = static_cast<float>(t.width + t.height - 2);
  // Rounds to the nearest step, so 0.5 becomes 128; the clamp keeps colours outside 0..1 from
  // wrapping in the byte.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::size_t i = 0;
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      const float k = span > 0 ? static_cast<float>(x + y) / span : 0.0f;
      t.pixels[i++] = byte(from.r + (to.r - from.r) * k);
      t.pixels[i++] = byte(from.g + (to.g - from.g) * k);
      t.pixels[i++] = byte(from.b + (to.b - from.b) * k);
      // Opaque throughout: the alpha of `from` and `to` is not used.
      t.pixels[i++] = 255;
    }
  }
  return t;
}

}  // namespace hunt
