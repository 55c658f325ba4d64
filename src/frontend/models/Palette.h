#pragma once
// The game's colours, written as the art direction gives them (sRGB hex) and turned into the linear
// colours meshes carry.
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace hunt::models {

// An sRGB colour 0xRRGGBB as a linear colour.
inline Color Srgb(std::uint32_t hex, float alpha = 1) {
  auto channel = [](std::uint32_t byte) {
    const float c = static_cast<float>(byte & 0xFFu) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return {channel(hex >> 16), channel(hex >> 8), channel(hex), alpha};
}

// `c` made lighter (amount > 0, towards white) or darker (amount < 0, towards black) [amount: -1..1].
inline Color Shade(Color c, float amount) {
  const Color to = amount > 0 ? Color::white() : Color::black();
  Color out = Color::LerpUnclamped(c, to, std::fabs(amount));
  out.a = c.a;
  return out;
}

}  // namespace hunt::models
