/*
 * Makes PNG images in memory for the texture tests. PatternPixels computes RGBA bytes from the
 * pixel coordinates, and EncodePng hands such bytes to stb_image_write and collects the file in a
 * string.
 */
#include "platform/media/PngFixture.h"

// g++ sees the writer's filters read the row above the first one on paths the first row never takes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace hunt::test {

std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::string out;
  // The callback appends, so the output may come in pieces. The last argument is the row stride:
  // rows must be packed without padding.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), size); },
      &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

std::vector<std::uint8_t> PatternPixels(int width, int height) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &p[(static_cast<std::size_t>(y) * width + x) * 4];
      // The casts wrap at 256: x = 37 gives 259, stored as 3. Alpha stays between 192 and 255.
      px[0] = static_cast<std::uint8_t>(x * 7);
      px[1] = static_cast<std::uint8_t>(y * 13);
      px[2] = static_cast<std::uint8_t>(x ^ y);
      px[3] = static_cast<std::uint8_t>(255 - (x + y) % 64);
    }
  return p;
}

}  // namespace hunt::test
