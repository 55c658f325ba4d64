/*
 * Draws a UI draw list into a float image on the CPU. It fills the background, then takes the
 * batches and their triangles in list order, so later ones blend over earlier ones. For each
 * covered pixel it interpolates colour and texture position from the three corners, multiplies in
 * the texel and blends by alpha.
 */
#include "support/UiRaster.h"

#include <algorithm>
#include <cmath>

namespace hunt::test {

UiPixels RasteriseUi(const UiDrawList& list, int width, int height, Color background) {
  UiPixels out{width, height, {}};
  out.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
    out.rgb[i] = background.r;
    out.rgb[i + 1] = background.g;
    out.rgb[i + 2] = background.b;
  }
  for (const UiBatch& batch : list.batches) {
    const int cx0 = std::max(0, batch.clipX), cy0 = std::max(0, batch.clipY);
    const int cx1 = std::min(width, batch.clipX + batch.clipW), cy1 = std::min(height, batch.clipY + batch.clipH);
    // The bound skips an incomplete last triangle: with 7 indices from 0, k takes 0 and 3, and 6
    // is refused.
    for (std::uint32_t k = batch.firstIndex; k + 2 < batch.firstIndex + batch.indexCount; k += 3) {
      const UiVertex& a = list.vertices[list.indices[k]];
      const UiVertex& b = list.vertices[list.indices[k + 1]];
      const UiVertex& c = list.vertices[list.indices[k + 2]];
      const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (b.position.y - a.position.y) * (c.position.x - a.position.x);
      // A triangle without area covers nothing, and the weights below divide by the area.
      if (std::abs(area) < 1e-9f) continue;
      // The box is cut to the clip rectangle, itself already cut to the image, so no pixel outside
      // rgb is written.
      const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
      const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
      const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
      const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          // Just off the pixel centre, so a pixel on the edge two triangles share is filled once.
          const float px = x + 0.5f + 1e-3f, py = y + 0.5f + 3e-4f;
          // Dividing by the signed area makes the weights of inside points positive for either
          // winding. For corners a (0,0), b (4,0), c (0,4) the area is 16, and pixel (0,0) gets
          // about 0.75, 0.125 and 0.125.
          auto edge = [&](const UiVertex& p, const UiVertex& q) {
            return ((q.position.x - p.position.x) * (py - p.position.y) - (q.position.y - p.position.y) * (px - p.position.x)) / area;
          };
          const float wa = edge(b, c), wb = edge(c, a), wc = edge(a, b);
          if (wa < 0 || wb < 0 || wc < 0) continue;
          Color col{a.color.r * wa + b.color.r * wb + c.color.r * wc, a.color.g * wa + b.color.g * wb + c.color.g * wc,
                    a.color.b * wa + b.color.b * wb + c.color.b * wc, a.color.a * wa + b.color.a * wb + c.color.a * wc};
          if (const Texture* t = batch.texture; t && !t->empty()) {
            const float u = a.uv.x * wa + b.uv.x * wb + c.uv.x * wc, v = a.uv.y * wa + b.uv.y * wb + c.uv.y * wc;
            // At u = 1 the product equals the width, one past the last column, so it is clamped to
            // width - 1.
            const int tx = std::clamp(static_cast<int>(u * t->width), 0, t->width - 1);
            const int ty = std::clamp(static_cast<int>(v * t->height), 0, t->height - 1);
            const std::uint8_t* texel = &t->pixels[(static_cast<std::size_t>(ty) * t->width + tx) * 4];
            col = {col.r * texel[0] / 255.0f, col.g * texel[1] / 255.0f, col.b * texel[2] / 255.0f, col.a * texel[3] / 255.0f};
          }
          const float alpha = std::clamp(col.a, 0.0f, 1.0f);
          float* dst = &out.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
          dst[0] = dst[0] * (1 - alpha) + col.r * alpha;
          dst[1] = dst[1] * (1 - alpha) + col.g * alpha;
          dst[2] = dst[2] * (1 - alpha) + col.b * alpha;
        }
      }
    }
  }
  return out;
}

}  // namespace hunt::test
