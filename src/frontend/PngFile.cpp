/*
 * Turns an RGBA texture into a PNG file: the pixel count is checked, stb encodes into a string
 * through Append, and the string is written to disk.
 */
#include "frontend/PngFile.h"

#include <cstdio>
#include <system_error>

// stb's writer is compiled here alone, its functions private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace hunt {
namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool WritePng(const Texture& image, const std::filesystem::path& path, std::string& error) {
  // The encoder gets no buffer length, so a short one would be read past its end: 2 x 3 pixels
  // need exactly 24 values. Widening before multiplying avoids int overflow.
  if (image.empty() || image.width < 1 || image.height < 1 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = "there is no picture to write";
    return false;
  }
  // Encoded in memory first, so a failed encode leaves no half-written file behind.
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    error = "the PNG encoder failed";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing flushes buffered bytes, so a full disk may show only here; the file is closed even
  // after a short write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write " + path.string() + " (disk full?)";
    std::error_code ignored;
    // Removes the partial file; a failure to remove it doesn't replace the write error.
    std::filesystem::remove(path, ignored);
    return false;
  }
  return true;
}

}  // namespace hunt
