#include "platform/render/GlEffects.h"

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTarget.h"

namespace hunt {
namespace {

// One triangle that covers the screen, made from the vertex index alone (no buffers).
constexpr const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kHeader = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSize;
out vec4 fragColor;
// The fragment's place in pixels from the top left, as the game measures the screen.
vec2 FromTopLeft() { return vec2(gl_FragCoord.x, uSize.y - gl_FragCoord.y); }
)";

constexpr const char* kCopy = R"(
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)";

constexpr const char* kNightVision = R"(
uniform float gain;
uniform float time;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float l = dot(c, vec3(0.299, 0.587, 0.114));
  // An intensifier tube: dark parts lifted most, highlights rolled off instead of clipped.
  l = 1.0 - exp(-l * gain);
  l = 0.06 + 0.94 * l;
  float grain = Hash(floor(gl_FragCoord.xy) + vec2(floor(time * 24.0) * 17.0, floor(time * 24.0) * 31.0)) - 0.5;
  l = clamp(l + grain * 0.14, 0.0, 1.0);
  float scan = 0.9 + 0.1 * step(0.5, fract(gl_FragCoord.y / 4.0));
  vec2 p = (gl_FragCoord.xy - uSize * 0.5) / uSize.y;
  float vignette = 1.0 - smoothstep(0.38, 0.75, length(p));
  fragColor = vec4(vec3(0.2235, 1.0, 0.4157) * l * scan * vignette, 1.0);
}
)";

constexpr const char* kScope = R"(
uniform float radius;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float px = 1.0 / uSize.y;
  // The reticle is drawn for a 720-line screen and scaled with it, never thinner than one pixel.
  float u = px * max(uSize.y / 720.0, 1.0);
  vec2 p = (gl_FragCoord.xy - uSize * 0.5) / uSize.y;
  float r = length(p);
  float rim = smoothstep(radius * 0.7, radius, r);
  c = mix(c, c * vec3(0.55, 0.62, 0.72), rim * 0.55);
  // Heavy posts from the rim inwards; the HUD's reticle draws the fine wires and marks between them.
  vec2 a = abs(p);
  float inner = radius * 0.45;
  float post = ((a.x < 3.0 * u && a.y > inner) || (a.y < 3.0 * u && a.x > inner)) ? 1.0 : 0.0;
  c = mix(c, vec3(0.02), post * (1.0 - step(radius, r)));
  float outside = smoothstep(radius, radius + 2.0 * px, r);
  fragColor = vec4(mix(c, vec3(0.0), outside), 1.0);
}
)";

constexpr const char* kGlow = R"(
uniform float x;
uniform float y;
uniform float radius;
uniform vec4 color;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float d = length(FromTopLeft() - vec2(x, y)) / max(radius, 1.0);
  float glow = exp(-d * d * 3.0) * color.a;
  fragColor = vec4(min(c + color.rgb * glow, vec3(1.0)), 1.0);
}
)";

constexpr const char* kStreak = R"(
uniform float x0;
uniform float y0;
uniform float x1;
uniform float y1;
uniform float width;
uniform vec4 color;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  vec2 a = vec2(x0, y0), b = vec2(x1, y1), p = FromTopLeft();
  vec2 ab = b - a;
  float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 1.0), 0.0, 1.0);
  float d = length(p - (a + ab * t));
  float line = (1.0 - smoothstep(width * 0.5, width * 0.5 + 1.5, d)) * t * color.a;
  fragColor = vec4(min(c + color.rgb * line, vec3(1.0)), 1.0);
}
)";

struct Default {
  const char* shader;
  const char* name;
  float value;
};
// Parameters a pass may leave out.
constexpr Default kDefaults[] = {{"NightVision", "gain", 3.0f}, {"Scope", "radius", 0.425f}, {"Glow", "radius", 24.0f},
                                 {"Streak", "width", 3.0f}};

}  // namespace

std::unique_ptr<GlEffects> GlEffects::Create(std::string& error) {
  std::unique_ptr<GlEffects> effects(new GlEffects());
  const std::pair<const char*, const char*> sources[] = {{"", kCopy},           {"NightVision", kNightVision},
                                                         {"Scope", kScope},     {"Glow", kGlow},
                                                         {"Streak", kStreak}};
  for (const auto& [name, body] : sources) {
    std::string why;
    auto program = GlProgram::Build(kFullScreenVertex, std::string(kHeader) + body, why);
    if (!program) {
      error = "the image effect \"" + std::string(name) + "\" does not build: " + why;
      return nullptr;
    }
    effects->programs_.emplace(name, std::move(program));
  }
  glGenVertexArrays(1, &effects->vertexArray_);
  return effects;
}

GlEffects::~GlEffects() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void GlEffects::Run(const GlTarget& source, const GlTarget& destination, const BlitPass& pass) {
  auto found = programs_.find(pass.shader);
  if (found == programs_.end()) {
    static LogOnce unknown;
    unknown.Warning("No image effect shader \"{}\"; the frame is copied unchanged", pass.shader);
    found = programs_.find("");
  }
  GlProgram& program = *found->second;
  destination.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  program.Set("uSource", 0);
  program.Set("uSize", Vector2(static_cast<float>(destination.width()), static_cast<float>(destination.height())));
  program.Set("time", clock_);
  for (const Default& d : kDefaults)
    if (pass.shader == d.shader) program.Set(d.name, d.value);
  for (const auto& [name, value] : pass.floats) program.Set(name, value);
  for (const auto& [name, value] : pass.colors) program.Set(name, value);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++blits_;
}

std::unique_ptr<GlTarget> GlEffects::Temporary(int width, int height, std::string& error) {
  return GlTarget::Create(*this, width, height, false, error);
}

}  // namespace hunt
