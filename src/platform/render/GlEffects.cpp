#include "platform/render/GlEffects.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTarget.h"
#include "platform/render/ImageShaders.h"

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
)";

constexpr const char* kCopy = R"(
void main() { fragColor = vec4(texture(uSource, vUv).rgb, 1.0); }
)";

constexpr const char* kNightVision = R"(
uniform float gain;
uniform float time;
void main() { fragColor = vec4(NightVision(texture(uSource, vUv).rgb, gain, time), 1.0); }
)";

// The lens's centre "x", "y" [px from the top left; negative: the middle], "radius" a share of the height.
constexpr const char* kScope = R"(
uniform float x;
uniform float y;
uniform float radius;
void main() {
  vec2 centre = vec2(x < 0.0 ? uSize.x * 0.5 : x, y < 0.0 ? uSize.y * 0.5 : y);
  fragColor = vec4(Lens(texture(uSource, vUv).rgb, centre, radius * uSize.y), 1.0);
}
)";

constexpr const char* kGlow = R"(
uniform float x;
uniform float y;
uniform float radius;
uniform vec4 color;
void main() { fragColor = vec4(AddGlow(texture(uSource, vUv).rgb, vec2(x, y), radius, color), 1.0); }
)";

constexpr const char* kStreak = R"(
uniform float x0;
uniform float y0;
uniform float x1;
uniform float y1;
uniform float width;
uniform vec4 color;
void main() { fragColor = vec4(AddStreak(texture(uSource, vUv).rgb, vec2(x0, y0), vec2(x1, y1), width, color), 1.0); }
)";

struct Default {
  const char* shader;
  const char* name;
  float value;
};
// Parameters a pass may leave out.
constexpr Default kDefaults[] = {{"NightVision", "gain", ImageEffectDefaults::kNightGain},
                                 {"Scope", "radius", ImageEffectDefaults::kScopeRadius},
                                 {"Scope", "x", -1},
                                 {"Scope", "y", -1},
                                 {"Glow", "radius", ImageEffectDefaults::kGlowRadius},
                                 {"Streak", "width", ImageEffectDefaults::kStreakWidth}};

// The shaders by name; each is compiled the first time a pass uses it (most frames fold their effects
// into the world pass, and a linked program holds some 2 MB of the GL driver's memory).
constexpr std::pair<const char*, const char*> kSources[] = {
    {"", kCopy}, {"NightVision", kNightVision}, {"Scope", kScope}, {"Glow", kGlow}, {"Streak", kStreak}};

}  // namespace

std::unique_ptr<GlEffects> GlEffects::Create(std::string& error) {
  std::unique_ptr<GlEffects> effects(new GlEffects());
  // The plain copy is made now: a context that cannot build it has no image effects at all.
  if (!effects->Program("", error)) return nullptr;
  glGenVertexArrays(1, &effects->vertexArray_);
  return effects;
}

GlEffects::~GlEffects() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

GlProgram* GlEffects::Program(std::string_view name, std::string& error) {
  if (auto found = programs_.find(name); found != programs_.end()) return found->second.get();
  const auto source = std::find_if(std::begin(kSources), std::end(kSources), [&](const auto& s) { return name == s.first; });
  if (source == std::end(kSources)) return nullptr;
  std::string why;
  auto program = GlProgram::Build(kFullScreenVertex, std::string(kHeader) + kImageFunctions + source->second, why);
  if (!program) {
    error = "the image effect \"" + std::string(name) + "\" does not build: " + why;
    // Asked once: a shader that does not build is not compiled again every frame.
    programs_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  return programs_.emplace(std::string(name), std::move(program)).first->second.get();
}

void GlEffects::Run(const GlTarget& source, const GlTarget& destination, const BlitPass& pass) {
  std::string error;
  GlProgram* shader = Program(pass.shader, error);
  if (!shader) {
    static LogOnce unknown;
    if (error.empty()) unknown.Warning("No image effect shader \"{}\"; the frame is copied unchanged", pass.shader);
    else unknown.Warning("{}; the frame is copied unchanged", error);
    shader = Program("", error);
  }
  GlProgram& program = *shader;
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
