#pragma once
// An engine texture: an image decoded into 8-bit RGBA pixels, rows from the top, kept in memory for the
// front end to upload (headless runs only keep it). Decoded from PNG, JPEG, BMP, GIF (first frame) or TGA
// bytes; failures are values, never exceptions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

struct Texture {
  int width = 0;                      // [pixels]
  int height = 0;                     // [pixels]
  std::vector<std::uint8_t> pixels;   // width * height * 4 bytes, R G B A, rows from the top

  bool empty() const { return pixels.empty(); }
  // The colour at (x, y) as 0xRRGGBBAA [Limit: 0 <= x < width, 0 <= y < height].
  std::uint32_t At(int x, int y) const;
  // FNV-1a (64-bit) of the pixel bytes: equal pixels, equal checksum (for the driver and tests).
  std::uint64_t checksum() const;

  // The largest side decoded [pixels]; a larger image is refused before its pixels are allocated.
  static constexpr int kMaxSide = 8192;
};

// A decode's answer: the texture, or why there is none.
struct TextureResult {
  Texture texture;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// A picture drawn in code: a diagonal blend from `from` (top left) to `to` (bottom right), opaque.
Texture GradientTexture(int width, int height, Color from, Color to);

// Decodes image bytes (a downloaded icon, promo image).
TextureResult DecodeTexture(std::string_view bytes);
// Reads and decodes an image file.
TextureResult LoadTexture(const std::string& path);

}  // namespace hunt
