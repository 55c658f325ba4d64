/*
 * Builds the context and effects the render tests share, makes targets from them and averages
 * read-back pixels for colour checks.
 */
#include "platform/render/GlFixture.h"

namespace hunt::test {

Gl& Gl::Get() {
  static Gl gl = [] {
    Gl made;
    made.context = OffscreenGlContext::Create(made.error);
    if (made.context) made.effects = GlEffects::Create(made.error);
    return made;
  }();
  // Runs on every call, outside the one-time initialiser, so the shared context is bound again
  // whatever was current before.
  if (gl.context) gl.context->MakeCurrent();
  EXPECT_TRUE(gl.context && gl.effects) << gl.error;
  return gl;
}

std::unique_ptr<GlTarget> Gl::Target(int width, int height, bool depth) {
  std::string why;
  auto target = effects ? GlTarget::Create(*effects, width, height, depth, why) : nullptr;
  EXPECT_TRUE(target) << why;
  return target;
}

Rgba MeanColor(const Texture& image, int x0, int y0, int x1, int y1) {
  long long sum[4] = {0, 0, 0, 0}, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba p = PixelAt(image, x, y);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a, ++n;
    }
  // An empty or reversed rectangle visits no pixel, and the means below would divide by zero.
  if (n == 0) return {0, 0, 0, 0};
  return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n),
          static_cast<int>(sum[3] / n)};
}

}  // namespace hunt::test
