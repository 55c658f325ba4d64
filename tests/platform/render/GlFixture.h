#pragma once
// One offscreen GL ES 3.0 context (EGL on Mesa) and its effect shaders for every render test of the run,
// made at the first use: contexts are slow to make, and tests only draw into their own targets.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/Texture.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlEffects.h"
#include "platform/render/GlTarget.h"

namespace hunt::test {

struct Gl {
  std::unique_ptr<OffscreenGlContext> context;
  std::unique_ptr<GlEffects> effects;
  std::string error;

  // The run's context, current on this thread [fails the test when Mesa's EGL cannot make one].
  static Gl& Get();
  // A target of the given size; the test fails when GL refuses it.
  std::unique_ptr<GlTarget> Target(int width, int height, bool depth = true);
};

// An 8-bit RGBA pixel of a read-back frame.
struct Rgba {
  int r, g, b, a;
};
inline Rgba PixelAt(const Texture& image, int x, int y) {
  const std::uint32_t v = image.At(x, y);
  return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
          static_cast<int>(v & 0xFF)};
}

// Mean colour of the pixels in [x0, x1) x [y0, y1).
Rgba MeanColor(const Texture& image, int x0, int y0, int x1, int y1);

}  // namespace hunt::test
