#pragma once
// The GLSL the image effects are made of, one copy shared by GlEffects' full-screen passes and the world
// pass, which lays the same effects over its own pixels as it draws them. Each function takes the colour
// so far (sRGB-encoded, 0..1, as a picture stores it) and returns the new one; places are pixels from
// the top left. Needs `uniform vec2 uSize` (the picture's size [px]) declared before it.

namespace hunt {

// What a pass leaves out takes these.
struct ImageEffectDefaults {
  static constexpr float kNightGain = 3, kScopeRadius = 0.425f, kGlowRadius = 24, kStreakWidth = 3;
};

inline constexpr const char* kImageFunctions = R"(
// The fragment's place in pixels from the top left, as the game measures the screen.
vec2 FromTopLeft() { return vec2(gl_FragCoord.x, uSize.y - gl_FragCoord.y); }

// A soft round light (the muzzle flash, a hit), its alpha the strength.
vec3 AddGlow(vec3 c, vec2 at, float radius, vec4 color) {
  float d = length(FromTopLeft() - at) / max(radius, 1.0);
  return min(c + color.rgb * (exp(-d * d * 3.0) * color.a), vec3(1.0));
}

// A line fading in from a to b (the bullet's trail).
vec3 AddStreak(vec3 c, vec2 a, vec2 b, float width, vec4 color) {
  vec2 p = FromTopLeft(), ab = b - a;
  float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 1.0), 0.0, 1.0);
  float d = length(p - (a + ab * t));
  float line = (1.0 - smoothstep(width * 0.5, width * 0.5 + 1.5, d)) * t * color.a;
  return min(c + color.rgb * line, vec3(1.0));
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// Luminance to green with grain, scan lines and a round vignette.
vec3 NightVision(vec3 c, float gain, float time) {
  float l = dot(c, vec3(0.299, 0.587, 0.114));
  // An intensifier tube: dark parts lifted most, highlights rolled off instead of clipped.
  l = 1.0 - exp(-l * gain);
  l = 0.06 + 0.94 * l;
  float grain = Hash(floor(gl_FragCoord.xy) + vec2(floor(time * 24.0) * 17.0, floor(time * 24.0) * 31.0)) - 0.5;
  l = clamp(l + grain * 0.14, 0.0, 1.0);
  float scan = 0.9 + 0.1 * step(0.5, fract(gl_FragCoord.y / 4.0));
  vec2 p = (gl_FragCoord.xy - uSize * 0.5) / uSize.y;
  float vignette = 1.0 - smoothstep(0.38, 0.75, length(p));
  return vec3(0.2235, 1.0, 0.4157) * l * scan * vignette;
}

// What the scope's glass does to the world behind it, in a lens about `centre` of `radius` [px]: a
// faint tint towards the rim and heavy posts from the rim inwards (the HUD draws the black surround and
// the fine wires).
vec3 Lens(vec3 c, vec2 centre, float radius) {
  vec2 d = FromTopLeft() - centre;
  float r = length(d);
  float rim = smoothstep(radius * 0.7, radius, r);
  c = mix(c, c * vec3(0.55, 0.62, 0.72), rim * 0.55);
  // The posts are drawn for a 720-line screen and scaled with it, never thinner than one pixel.
  float u = max(uSize.y / 720.0, 1.0);
  vec2 a = abs(d);
  float inner = radius * 0.45;
  float post = ((a.x < 3.0 * u && a.y > inner) || (a.y < 3.0 * u && a.x > inner)) ? 1.0 : 0.0;
  return mix(c, vec3(0.02), post * (1.0 - step(radius, r)));
}
)";

}  // namespace hunt
