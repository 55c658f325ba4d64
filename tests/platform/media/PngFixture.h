#pragma once
// PNG images made by the tests themselves (stb_image_write, in PngFixture.cpp), never downloaded.
#include <cstdint>
#include <string>
#include <vector>

namespace hunt::test {

// `pixels`: width * height * channels bytes, rows from the top [channels: 1 grey .. 4 RGBA].
std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

// An RGBA image whose every pixel differs from its neighbours (a gradient with a pattern in alpha).
std::vector<std::uint8_t> PatternPixels(int width, int height);

}  // namespace hunt::test
