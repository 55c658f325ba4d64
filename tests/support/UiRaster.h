#pragma once
// A small software rasteriser for UI draw lists, so tests can look at what a canvas would put on screen
// without a GPU: triangles filled by their pixel centres, textures sampled at the nearest texel, straight
// alpha blended over an opaque background, each batch clipped to its rectangle.
#include <cstdint>
#include <vector>

#include "platform/render/UiDrawList.h"

namespace hunt::test {

struct UiPixels {
  int width = 0, height = 0;
  std::vector<float> rgb;  // width * height * 3, 0..1, rows from the top

  Color At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2], 1};
  }
};

UiPixels RasteriseUi(const UiDrawList& list, int width, int height, Color background = {0.2f, 0.4f, 0.2f, 1});

}  // namespace hunt::test
