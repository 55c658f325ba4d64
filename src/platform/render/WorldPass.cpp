/*
 * Draws the 3D world, meshes first and then the sky in the pixels left over, and holds the camera
 * maths this needs. WorldPass::Draw uploads meshes on first sight, drops instances out of view,
 * groups the rest by mesh and handedness, and draws the groups nearest first from one shared
 * instance buffer; meshes in patches go instance by instance through GatherPatches, which picks
 * their detail. Full-screen effects are folded into the same shaders: WorldFinish::Add collects
 * them, FinishVariant picks the program and SetFinish fills its uniforms. Program needs variant 0,
 * which Create builds.
 */
#include "platform/render/WorldPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTarget.h"
#include "platform/render/ImageShaders.h"
#include "platform/render/MeshBuilder.h"

namespace hunt {
namespace {

// Meshes are flat-shaded (a triangle takes its last vertex's normal and colour), so the sun and the
// ambient light are the same all over a triangle: lit once a vertex, not once a pixel. The fog's distance
// comes from the pixel's own depth, so a triangle carries nothing else from its vertices.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec4 iScale;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uSkyAmbient;
uniform vec4 uGroundAmbient;
flat out vec3 vLit;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 world = iPosition.xyz + Rotate(iRotation, aPosition * iScale.xyz);
  // A normal scales inversely to its surface; a flattened axis keeps a usable normal.
  vec3 s = sign(iScale.xyz) * max(abs(iScale.xyz), vec3(1e-4));
  vec3 n = normalize(Rotate(iRotation, aNormal / s));
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
  vLit = aColor.rgb * (ambient + uSunColor.rgb * sun);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Light is worked out linear and raised to 1/2.2 only before Finish, so the effects act on display
// values. The fog eases in and out: with a start of 100 and an end of 300, a pixel at 150 has fog
// 0.25 and takes about 0.16 of the fog colour. The 1e-3 keeps an end equal to the start from
// dividing by zero.
constexpr const char* kMeshFragment = R"(
flat in vec3 vLit;
uniform vec4 uFogColor;
uniform vec2 uFog;
uniform vec2 uTanHalf;  // of half the view's width and height
void main() {
  vec3 lit = vLit;
  // The pixel's distance from the eye: its depth along the view (1 / w) times the length of its ray.
  vec2 across = (gl_FragCoord.xy / uSize * 2.0 - 1.0) * uTanHalf;
  float distance = length(vec3(across, 1.0)) / gl_FragCoord.w;
  float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  vec3 c = mix(lit, uFogColor.rgb, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(Finish(pow(max(c, vec3(0.0)), vec3(1.0 / 2.2))), 1.0);
}
)";

// The sky: a full-screen triangle at the far plane; each pixel's colour from the direction it looks.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// uSunDirection is the way the light travels, so the sun stands at its opposite. Rays below the
// horizon clamp to the horizon colour.
constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSunColor;
uniform vec3 uSunDirection;
void main() {
  vec3 ray = normalize(vRay);
  float up = clamp(ray.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon.rgb, uSkyTop.rgb, pow(up, 0.55));
  float toSun = max(dot(ray, -uSunDirection), 0.0);
  // The sun's disc and glow; more than 37 degrees off they add under a thousandth, so are left out there.
  if (toSun > 0.8) sky += uSunColor.rgb * (pow(toSun, 900.0) * 1.5 + pow(toSun, 24.0) * 0.18);
  fragColor = vec4(Finish(pow(clamp(sky, 0.0, 1.0), vec3(1.0 / 2.2))), 1.0);
}
)";

// What both of the world's fragment shaders begin with: the effects laid over the picture (WorldFinish).
// Each program is built in variants, each with only the effects a frame has compiled in, so a plain
// frame's pixels pay for none.
constexpr const char* kFragmentHeader = R"(
precision highp float;
out vec4 fragColor;
uniform vec2 uSize;
)";
// The order of light, night vision, lens is fixed here, and WorldFinish::Add accepts passes only
// if they keep it. The effect functions come from kImageFunctions, which has to stand before this
// text. The "on" components are not read: the variant's defines decide what runs.
constexpr const char* kFinish = R"(
uniform int uGlows;
uniform vec4 uGlow[4];         // x, y [px from the top left], radius [px]
uniform vec4 uGlowColor[4];
uniform int uStreaks;
uniform vec4 uStreak[2];       // from x, y to x, y [px from the top left]
uniform vec4 uStreakWidth[2];  // [px]
uniform vec4 uStreakColor[2];
uniform vec3 uNight;           // on, gain, time [s]
uniform vec4 uLens;            // on, centre x, y [px from the top left], radius [px]
vec3 Finish(vec3 c) {
  // As a picture stores it, before a full-screen pass would read it.
  c = clamp(c, 0.0, 1.0);
#ifdef LIGHT
  for (int i = 0; i < uGlows; ++i) c = AddGlow(c, uGlow[i].xy, uGlow[i].z, uGlowColor[i]);
  for (int i = 0; i < uStreaks; ++i) c = AddStreak(c, uStreak[i].xy, uStreak[i].zw, uStreakWidth[i].x, uStreakColor[i]);
#endif
#ifdef NIGHT
  c = NightVision(c, uNight.y, uNight.z);
#endif
#ifdef LENS
  c = Lens(c, uLens.yz, uLens.w);
#endif
  return c;
}
)";
static_assert(WorldFinish::kMaxGlows == 4 && WorldFinish::kMaxStreaks == 2, "the finish's arrays in kFinish");

// Bits that combine into the index of a program: light with a lens is 1 + 4 = 5, and 0 is the
// plain one.
constexpr int kLightVariant = 1, kNightVariant = 2, kLensVariant = 4;

// The order of the pieces matters: the version must be the first line, the defines must precede
// the #ifdefs in kFinish, and the body comes last because it calls Finish.
std::string FragmentShader(const char* body, int variant) {
  std::string source = "#version 300 es\n";
  if (variant & kLightVariant) source += "#define LIGHT 1\n";
  if (variant & kNightVariant) source += "#define NIGHT 1\n";
  if (variant & kLensVariant) source += "#define LENS 1\n";
  return source + kFragmentHeader + kImageFunctions + kFinish + body;
}

// Glows and streaks share one bit, so one glow under a scope gives 1 | 4 = 5.
int FinishVariant(const WorldFinish& finish) {
  return (finish.glowCount > 0 || finish.streakCount > 0 ? kLightVariant : 0) | (finish.nightVision ? kNightVariant : 0) |
         (finish.scope ? kLensVariant : 0);
}

// These must match the layout locations in kMeshVertex. The instance data takes three in a row
// from kInstance: 3, 4 and 5.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kInstance = 3;
constexpr int kInstanceFloats = 12;  // place (xyz, 1), rotation (xyzw), scale (xyz, 1)

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

bool Invert(const Matrix4& a, Matrix4& out);

}  // namespace

// Column-major: row r of column c is m[c * 4 + r]. The right-hand matrix acts first, so projection
// * view takes a world point through the view and then the projection.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

// Takes the point with w = 1 and leaves out[3] undivided, so the caller does the perspective
// division.
void Matrix4::Transform(Vector3 p, float out[4]) const {
  for (int row = 0; row < 4; ++row) out[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
}

// World to view space: the rows are the camera's own axes, and the last column moves the camera to
// the origin. View z grows ahead of the camera, not behind it as in the usual GL convention, so a
// point 10 m straight ahead gets z = 10. ProjectionMatrix and ViewVolume both count on that sign.
Matrix4 ViewMatrix(const ViewCamera& camera) {
  const Quaternion q = camera.rotation.normalized();
  const Vector3 right = q * Vector3::right(), up = q * Vector3::up(), forward = q * Vector3::forward();
  const Vector3 c = camera.position;
  Matrix4 v;
  const Vector3 axes[3] = {right, up, forward};
  for (int row = 0; row < 3; ++row) {
    v.m[row] = axes[row].x;
    v.m[4 + row] = axes[row].y;
    v.m[8 + row] = axes[row].z;
    // The camera's position measured along this axis, negated, so that the camera's own position
    // comes out as 0.
    v.m[12 + row] = -Vector3::Dot(axes[row], c);
  }
  return v;
}

// The field of view is vertical and in degrees; the width follows from the aspect. Inputs are
// clamped so that no division meets zero: the angle stays within 1 to 179, and the far plane stays
// a little beyond the near one.
Matrix4 ProjectionMatrix(const ViewCamera& camera, float aspect) {
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  const float n = std::max(camera.nearClip, 1e-4f), f = std::max(camera.farClip, n * 1.001f);
  // How strongly the picture is magnified: 60 degrees gives 1 / tan(30) = 1.73, and a wider angle
  // gives less.
  const float focal = 1.0f / std::tan(fov * 0.5f);
  Matrix4 p;
  p.m[0] = focal / std::max(aspect, 1e-4f);
  p.m[5] = focal;
  // View z looks forward: the near plane maps to -1, the far one to +1, and w is the distance ahead.
  p.m[10] = (f + n) / (f - n);
  // Copies view z into w, which gives the perspective division and lets the fog shader read the
  // depth back from gl_FragCoord.w.
  p.m[11] = 1;
  // With near 1 and far 3 the two terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
  // gives (6 - 3) / 3 = 1.
  p.m[14] = -2 * f * n / (f - n);
  p.m[15] = 0;
  return p;
}

// Pixels from the top left. A point at or behind the camera gives false and leaves `out` as it
// was; a point ahead but off to the side still gives true, with coordinates outside the window.
bool ProjectToScreen(const ViewCamera& camera, int width, int height, Vector3 world, Vector2& out) {
  const Matrix4 clip =
      ProjectionMatrix(camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1))) * ViewMatrix(camera);
  float c[4];
  clip.Transform(world, c);
  if (c[3] <= 1e-5f) return false;
  // From -1..1 to pixels, with y flipped: (0.5, 0.5) on 1920x1080 becomes (1440, 270).
  out = {(c[0] / c[3] * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - c[1] / c[3] * 0.5f) * static_cast<float>(height)};
  return true;
}

namespace {

// False for a matrix with a determinant near zero, with `out` untouched. The result is built in a
// local array and copied at the end, so `out` may be the same matrix as `a`.
bool Invert(const Matrix4& a, Matrix4& out) {
  // Cofactor expansion (the classic MESA gluInvertMatrix layout, column-major).
  const float* m = a.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // inv holds the transposed cofactors at this point, so the first column of m times their first
  // row gives the determinant, which the loop below divides by.
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (std::fabs(det) < 1e-20f) return false;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

}  // namespace

namespace {

// The first entry with the name wins; a pass without it gets the fallback.
float Param(const BlitPass& pass, std::string_view name, float fallback) {
  for (const auto& [key, value] : pass.floats)
    if (key == name) return value;
  return fallback;
}

// A missing colour reads as black with zero alpha.
Color ColorParam(const BlitPass& pass, std::string_view name) {
  for (const auto& [key, value] : pass.colors)
    if (key == name) return value;
  return {0, 0, 0, 0};
}

}  // namespace

// Tries to take a full-screen pass into the world's own shaders. True means nothing is left to do
// for it; false means it does not fit here, and the finish is unchanged. A pass fits only if its
// effect comes no earlier than those already taken, in the order Finish applies them: a glow after
// a scope is refused, and so is a glow beyond kMaxGlows.
bool WorldFinish::Add(const BlitPass& pass) {
  if (pass.shader.empty()) return true;  // a plain copy
  // Light is added to the world before night vision sees it, and the lens comes last.
  const bool lightFits = !nightVision && !scope;
  if (pass.shader == "Glow") {
    if (!lightFits || glowCount == kMaxGlows) return false;
    glows[static_cast<std::size_t>(glowCount++)] = {Param(pass, "x", 0), Param(pass, "y", 0),
                                                    Param(pass, "radius", ImageEffectDefaults::kGlowRadius),
                                                    ColorParam(pass, "color")};
    return true;
  }
  if (pass.shader == "Streak") {
    if (!lightFits || streakCount == kMaxStreaks) return false;
    streaks[static_cast<std::size_t>(streakCount++)] = {
        Param(pass, "x0", 0), Param(pass, "y0", 0), Param(pass, "x1", 0), Param(pass, "y1", 0),
        Param(pass, "width", ImageEffectDefaults::kStreakWidth), ColorParam(pass, "color")};
    return true;
  }
  if (pass.shader == "NightVision") {
    // A second night vision is refused, and so is one after the scope, since Finish would run it
    // before the lens.
    if (nightVision || scope) return false;
    nightVision = true;
    gain = Param(pass, "gain", ImageEffectDefaults::kNightGain);
    // A pass that names no time runs on the finish's own clock.
    time = Param(pass, "time", clock);
    return true;
  }
  if (pass.shader == "Scope") {
    if (scope) return false;
    scope = true;
    // A negative centre stands for the middle of the target; SetFinish and Draw both resolve it
    // that way, as the size is not known here.
    scopeX = Param(pass, "x", -1);
    scopeY = Param(pass, "y", -1);
    scopeRadius = Param(pass, "radius", ImageEffectDefaults::kScopeRadius);
    return true;
  }
  // A name not handled above has no counterpart in Finish.
  return false;
}

// Fills the uniforms that kFinish declares, for the mesh program and the sky program alike, so an
// effect runs unbroken across both. Draw calls Use on the program first.
void WorldPass::SetFinish(GlProgram& program, const WorldFinish& finish, int width, int height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  program.Set("uSize", Vector2(w, h));
  // The counts bound the loops below and in the shader, whose arrays have fixed sizes, so they are
  // clamped before use.
  const int glows = std::clamp(finish.glowCount, 0, WorldFinish::kMaxGlows);
  const int streaks = std::clamp(finish.streakCount, 0, WorldFinish::kMaxStreaks);
  float glow[WorldFinish::kMaxGlows * 4] = {}, glowColor[WorldFinish::kMaxGlows * 4] = {};
  for (int i = 0; i < glows; ++i) {
    const WorldFinish::Glow& g = finish.glows[static_cast<std::size_t>(i)];
    const float at[4] = {g.x, g.y, g.radius, 0}, color[4] = {g.color.r, g.color.g, g.color.b, g.color.a};
    std::copy(at, at + 4, glow + i * 4);
    std::copy(color, color + 4, glowColor + i * 4);
  }
  program.Set("uGlows", glows);
  program.SetVec4Array("uGlow", glow, glows);
  program.SetVec4Array("uGlowColor", glowColor, glows);
  float streak[WorldFinish::kMaxStreaks * 4] = {}, streakWidth[WorldFinish::kMaxStreaks * 4] = {},
        streakColor[WorldFinish::kMaxStreaks * 4] = {};
  for (int i = 0; i < streaks; ++i) {
    const WorldFinish::Streak& t = finish.streaks[static_cast<std::size_t>(i)];
    // A streak's width travels in the x of a whole vec4, which is the part Finish reads.
    const float ends[4] = {t.x0, t.y0, t.x1, t.y1}, width4[4] = {t.width, 0, 0, 0},
                color[4] = {t.color.r, t.color.g, t.color.b, t.color.a};
    std::copy(ends, ends + 4, streak + i * 4);
    std::copy(width4, width4 + 4, streakWidth + i * 4);
    std::copy(color, color + 4, streakColor + i * 4);
  }
  program.Set("uStreaks", streaks);
  program.SetVec4Array("uStreak", streak, streaks);
  program.SetVec4Array("uStreakWidth", streakWidth, streaks);
  program.SetVec4Array("uStreakColor", streakColor, streaks);
  program.Set("uNight", Vector3(finish.nightVision ? 1.0f : 0.0f, finish.gain, finish.time));
  // Draw works out its scissor square from the same centre and radius; if one changes, the other
  // has to follow, or the square cuts into the lens.
  const float cx = finish.scopeX < 0 ? w * 0.5f : finish.scopeX, cy = finish.scopeY < 0 ? h * 0.5f : finish.scopeY;
  // A Color serves as four plain floats here. The radius is a share of the target's height: 0.4 at
  // 1080 high is 432 pixels.
  program.Set("uLens", Color{finish.scope ? 1.0f : 0.0f, cx, cy, finish.scopeRadius * h});
}

// Builds a variant the first time a frame asks for it and keeps it. The fallback is valid because
// Create returns no pass without variant 0 of both programs.
GlProgram& WorldPass::Program(Variants& programs, int variant, const char* vertex, const char* fragment) {
  auto& program = programs[static_cast<std::size_t>(variant)];
  if (!program) {
    std::string why;
    program = GlProgram::Build(vertex, FragmentShader(fragment, variant), why);
    if (!program) {
      // Never seen (variant 0 built, and the others differ only by what they add); the plain one serves.
      static LogOnce failed;
      failed.Error("A variant of the world's shaders does not build: {}", why);
      return *programs[0];
    }
  }
  return *program;
}

// Builds only the plain variants, so that a broken shader shows up here, with `error` telling
// which of the two it was.
std::unique_ptr<WorldPass> WorldPass::Create(std::string& error) {
  std::unique_ptr<WorldPass> pass(new WorldPass());
  std::string why;
  pass->meshPrograms_[0] = GlProgram::Build(kMeshVertex, FragmentShader(kMeshFragment, 0), why);
  if (!pass->meshPrograms_[0]) {
    error = "the world's mesh shader does not build: " + why;
    return nullptr;
  }
  pass->skyPrograms_[0] = GlProgram::Build(kSkyVertex, FragmentShader(kSkyFragment, 0), why);
  if (!pass->skyPrograms_[0]) {
    error = "the sky shader does not build: " + why;
    return nullptr;
  }
  // The sky needs no vertex data, as its corners come from gl_VertexID, but it still gets a vertex
  // array of its own so that no mesh's attributes are in force when it is drawn.
  glGenVertexArrays(1, &pass->skyArray_);
  glGenBuffers(1, &pass->instanceBuffer_);
  return pass;
}

WorldPass::~WorldPass() {
  ForgetMeshes();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (skyArray_) glDeleteVertexArrays(1, &skyArray_);
}

// Lets go of the uploaded meshes; the next Draw uploads what it needs again. This also forces a
// new upload of a mesh changed in place with its counts the same, which Upload tells apart by
// counts alone.
void WorldPass::ForgetMeshes() {
  for (auto& [mesh, gpu] : meshes_) Release(gpu);
  meshes_.clear();
}

void WorldPass::Release(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
  // Back to an empty record: a vertex array of 0 is how Upload knows there is nothing on the GPU.
  mesh = {};
}

namespace {

// A mesh in patches (the ground) is drawn after the others, whose draw order is their distance.
constexpr float kGroundLast = 1e30f;
// A patch is drawn at its coarsest level that strays from its finest by at most this on the screen [px].
constexpr float kPatchErrorPixels = 1;
// Levels are kept as bytes, with this value reserved for a patch out of view; PatchesFit therefore
// refuses a patch with 255 levels or more.
constexpr std::uint8_t kNotDrawn = 0xFF;

// The sphere about the box that holds the points.
void BoundingSphere(const MeshData& mesh, const std::uint32_t* indices, std::size_t count, Vector3& center, float& radius) {
  // Takes the middle of the box and the farthest point from it, which encloses the points but need
  // not be the smallest sphere. For (0,0,0), (4,0,0) and (0,3,0) the centre is (2, 1.5, 0) and the
  // radius 2.5.
  Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 p = mesh.vertices[indices[i]].position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  center = (low + high) * 0.5f;
  radius = 0;
  for (std::size_t i = 0; i < count; ++i) radius = std::max(radius, (mesh.vertices[indices[i]].position - center).magnitude());
}

// Patches whose levels are runs of whole triangles of the mesh, each with a level [false: drawn whole].
bool PatchesFit(const MeshData& mesh) {
  // GatherPatches copies these runs without checking them again, so each must lie inside the index
  // list and start and end on a whole triangle. The sum below is widened first so that it cannot
  // wrap round.
  for (const MeshPatch& patch : mesh.patches) {
    if (patch.levels.empty() || patch.levels.size() >= kNotDrawn) return false;
    for (const MeshPatch::Level& level : patch.levels)
      if (level.firstIndex % 3 != 0 || level.indexCount % 3 != 0 || level.indexCount == 0 ||
          static_cast<std::size_t>(level.firstIndex) + level.indexCount > mesh.indices.size())
        return false;
  }
  return true;
}

}  // namespace

// What the camera sees this frame: the view's planes, and how large a metre one metre away shows.
struct ViewVolume {
  // Keeps references to the camera and the view matrix, so it must not outlive them. The angle is
  // clamped as in ProjectionMatrix, so that culling agrees with the picture. At 60 degrees and
  // 1080 pixels high, pixelsPerMetre is 540 / 0.577, about 935: a metre shows 935 pixels tall at 1
  // m and 9.35 at 100 m.
  ViewVolume(const ViewCamera& camera, const Matrix4& view, float aspect, int height) : camera(camera), view(view) {
    tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    tanHalfX = tanHalf * aspect;
    secY = std::sqrt(1 + tanHalf * tanHalf);
    secX = std::sqrt(1 + tanHalfX * tanHalfX);
    pixelsPerMetre = static_cast<float>(height) * 0.5f / tanHalf;
  }
  // How far ahead of the camera the point is [m along its view].
  float Ahead(Vector3 p) const {
    float v[4];
    view.Transform(p, v);
    return std::isnan(v[2]) ? kGroundLast : v[2];  // the draw order must stay a strict one
  }
  // A sphere wholly beyond the view's sides, top, bottom, near or far plane.
  bool Outside(Vector3 center, float r) const {
    // The distance to a side plane is (|x| - z * tan) / sec; both sides are multiplied by sec to
    // save the division. With a half angle of 45 degrees, a centre at x = 12, z = 10 gives 2: a
    // radius of 1 (1.41) is outside, a radius of 2 (2.83) is kept. A position that is not a number
    // fails each comparison and so is kept, which is why Ahead has to deal with it.
    float v[4];
    view.Transform(center, v);
    return v[2] < camera.nearClip - r || v[2] > camera.farClip + r || std::fabs(v[0]) - v[2] * tanHalfX > r * secX ||
           std::fabs(v[1]) - v[2] * tanHalf > r * secY;
  }
  // Scale, then turn, then move: the same order as in kMeshVertex, so the spheres sit where the
  // vertices land.
  static Vector3 Place(const MeshInstance& in, Vector3 local) {
    return in.position + in.rotation.normalized() * Vector3::Scale(in.scale, local);
  }
  // Uses the largest scale of the three axes, so the sphere still encloses an unevenly scaled
  // mesh: a scale of (2, 1, -3) triples the radius.
  static float Reach(const MeshInstance& in, float length) {
    return length * std::max({std::fabs(in.scale.x), std::fabs(in.scale.y), std::fabs(in.scale.z)});
  }

  const ViewCamera& camera;
  const Matrix4& view;
  float tanHalf = 1, tanHalfX = 1, secY = 1, secX = 1, pixelsPerMetre = 1;
};

// Returns the GPU record of a mesh, uploading it if there is none or if its counts have moved.
// Meshes are known by address. An unsound mesh gets a record too, empty and not drawable, so its
// indices are not checked again each frame.
WorldPass::GpuMesh& WorldPass::Upload(const MeshData& mesh) {
  GpuMesh& gpu = meshes_[&mesh];
  // A mesh rebuilt in place (another size at the same address) is uploaded again.
  if (gpu.vertexArray && gpu.vertexCount == mesh.vertices.size() && gpu.indexCount == mesh.indices.size()) return gpu;
  // Its GL objects go first, as the record is about to be filled with new ones.
  if (gpu.vertexArray) Release(gpu);
  // Indices past the vertices would read outside the buffer: such a mesh is not drawn.
  const bool sound = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                 [&](std::uint32_t i) { return i < mesh.vertices.size(); });
  // Corners shared where the picture stays the same: a third of the vertices to shade, or fewer. The
  // triangles keep their order, so the patches' runs still hold.
  const MeshData shared = sound ? ShareVertices(mesh) : MeshData{};
  // Whether the patches fit is checked against the source mesh; the runs hold for the shared one
  // as well, since only vertex numbers differ there.
  const bool patched = sound && !mesh.patches.empty() && PatchesFit(mesh);
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shared.vertices.size() * sizeof(MeshVertex)),
               shared.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // Recorded in the vertex array, which is why GatherPatches needs that array bound when it
  // refills the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  // A mesh in patches fills its index buffer as it is drawn.
  if (!patched)
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shared.indices.size() * sizeof(std::uint32_t)),
                 shared.indices.data(), GL_STATIC_DRAW);
  // The per-instance attributes come from the shared instance buffer; their offsets are set at each draw.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Position, rotation and scale, one vec4 each. A divisor of 1 moves them on once per instance
  // rather than once per vertex.
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(kInstance + i);
    glVertexAttribDivisor(kInstance + i, 1);
  }
  glBindVertexArray(0);
  // The source mesh's counts, not the shared one's, because the check at the top compares them
  // with the source. The index count is the same in both, so Draw can use it.
  gpu.vertexCount = mesh.vertices.size();
  gpu.indexCount = mesh.indices.size();
  gpu.drawable = sound;
  if (!sound) return gpu;
  BoundingSphere(shared, shared.indices.data(), shared.indices.size(), gpu.center, gpu.radius);
  if (patched) {
    for (const MeshPatch& patch : mesh.patches) {
      Patch& p = gpu.patches.emplace_back();
      p.levels = patch.levels;
      // Levels run from finest to coarsest, and the finest one's sphere stands for the patch at
      // every level.
      const MeshPatch::Level& finest = patch.levels.front();
      BoundingSphere(shared, shared.indices.data() + finest.firstIndex, finest.indexCount, p.center, p.radius);
    }
    // A copy kept in main memory, from which GatherPatches picks its runs whenever the choice of
    // levels changes.
    gpu.patchIndices = shared.indices;
    gpu.chosen.assign(gpu.patches.size(), kNotDrawn);
  }
  return gpu;
}

// Chooses a level for each patch in view, puts their triangles together in the mesh's index buffer
// and returns the number of indices, 0 if no patch is in view. The mesh's vertex array must be
// bound. Its instances share that one buffer, so each must be drawn before the next is gathered.
std::size_t WorldPass::GatherPatches(GpuMesh& gpu, const MeshInstance& instance, const ViewVolume& view) {
  choice_.assign(gpu.patches.size(), kNotDrawn);
  for (std::size_t i = 0; i < gpu.patches.size(); ++i) {
    const Patch& patch = gpu.patches[i];
    const Vector3 center = ViewVolume::Place(instance, patch.center);
    const float radius = ViewVolume::Reach(instance, patch.radius);
    if (view.Outside(center, radius)) continue;
    // A patch's error shows largest at its nearest point.
    const float distance = std::max(0.0f, Vector3::Distance(center, view.camera.position) - radius);
    // Starts at the coarsest level and steps finer until the error is small enough; level 0 is
    // taken whatever its error. At 935 pixels per metre an error of 0.2 m gives 187, so that level
    // serves from 187 m on. With the camera inside the patch's sphere the distance is 0, and a
    // level with any error is refused.
    std::size_t level = patch.levels.size() - 1;
    while (level > 0 && ViewVolume::Reach(instance, patch.levels[level].error) * view.pixelsPerMetre >
                            kPatchErrorPixels * distance)
      --level;
    choice_[i] = static_cast<std::uint8_t>(level);
  }
  // The buffer already holds this very choice, so a camera that moves without changing a level
  // uploads nothing.
  if (choice_ == gpu.chosen) return gpu.gathered;
  gather_.clear();
  for (std::size_t i = 0; i < gpu.patches.size(); ++i) {
    if (choice_[i] == kNotDrawn) continue;
    const MeshPatch::Level& level = gpu.patches[i].levels[choice_[i]];
    const auto from = gpu.patchIndices.begin() + static_cast<std::ptrdiff_t>(level.firstIndex);
    gather_.insert(gather_.end(), from, from + static_cast<std::ptrdiff_t>(level.indexCount));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);  // the vertex array in use holds it
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gather_.size() * sizeof(std::uint32_t)), gather_.data(),
               GL_DYNAMIC_DRAW);
  // Remembered only after the upload, so that the record describes what the buffer really holds.
  gpu.chosen = choice_;
  gpu.gathered = gather_.size();
  return gpu.gathered;
}

// Runs in a fixed order: clear and set state, cull and sort the instances, send their data, draw
// the groups, then the sky. The finish's variant and uniforms go to both programs. Leaves scissor,
// blending and culling off and depth writes on.
RenderStats WorldPass::Draw(const GlTarget& target, const ViewCamera& camera, const WorldLighting& lighting,
                            std::span<const MeshInstance> instances, const WorldFinish& finish) {
  RenderStats stats;
  const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
  const Matrix4 view = ViewMatrix(camera);
  const Matrix4 projection = ProjectionMatrix(camera, aspect);
  const Matrix4 viewProjection = projection * view;
  // With no direction given, the sun shines straight down; normalizing a zero vector would give no
  // usable direction for the shaders.
  const Vector3 sunDirection = lighting.sunDirection.sqrMagnitude() > 0 ? lighting.sunDirection.normalized() : -Vector3::up();

  // Comes before the scissor is set, because a GL clear keeps to the scissor rectangle and the
  // surroundings of the lens would keep the old picture.
  target.Clear(Color::black());
  glDisable(GL_BLEND);
  if (finish.scope) {
    // Through the scope only the lens shows the world: nothing beyond the square about it is drawn.
    const float h = static_cast<float>(target.height());
    // Two pixels more than the lens itself, so that the cut stays clear of its rim.
    const float radius = finish.scopeRadius * h + 2;
    const float cx = finish.scopeX < 0 ? static_cast<float>(target.width()) * 0.5f : finish.scopeX;
    const float cy = finish.scopeY < 0 ? h * 0.5f : finish.scopeY;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius)));
    // The scissor counts from the bottom, the scope's centre from the top. Centred on 1920x1080
    // with a radius of 434, the square runs from 526 to 1394 across and from 106 to 974 up.
    const int y0 = std::max(0, static_cast<int>(std::floor(h - cy - radius)));
    const int x1 = std::min(target.width(), static_cast<int>(std::ceil(cx + radius)));
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(h - cy + radius)));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (cullBackFaces_) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at depth 1, the value GL clears to by default; a strict less-than would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);

  // Visible instances grouped by mesh, in the order their meshes first appear (a stable sort).
  const ViewVolume volume(camera, view, aspect, target.height());
  order_.clear();
  for (const MeshInstance& instance : instances) {
    if (!instance.mesh || instance.mesh->indices.empty() || instance.mesh->vertices.empty()) continue;
    // Uploaded before the view test, because the sphere tested below is measured during the
    // upload.
    const GpuMesh& gpu = Upload(*instance.mesh);
    if (!gpu.drawable) continue;
    if (volume.Outside(ViewVolume::Place(instance, gpu.center), ViewVolume::Reach(instance, gpu.radius))) {
      ++stats.culled;
      continue;
    }
    const Vector3 s = instance.scale;
    // An odd number of negative scales turns the triangles inside out: (-1, 1, 1) and (-1, -1, -1)
    // are mirrored, (-1, -1, 1) is not. The pointer to the instance is good only while the
    // caller's span is, so it is used within this call alone.
    order_.push_back({instance.mesh, ((s.x < 0) != (s.y < 0)) != (s.z < 0), &instance,
                      gpu.patches.empty() ? volume.Ahead(ViewVolume::Place(instance, gpu.center)) : kGroundLast});
  }
  auto sameDraw = [](const Ordered& a, const Ordered& b) { return a.mesh == b.mesh && a.mirrored == b.mirrored; };
  // Brings equal meshes together first, so that the loop below can find the nearest instance of
  // each group in one walk.
  std::stable_sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
  });
  // Nearest meshes first and the ground last, so that the pixels hidden behind the rifle, the animals
  // and the woods fail the depth test before they are shaded.
  for (std::size_t first = 0; first < order_.size();) {
    std::size_t last = first;
    float nearest = order_[first].ahead;
    for (; last < order_.size() && sameDraw(order_[last], order_[first]); ++last) nearest = std::min(nearest, order_[last].ahead);
    // The whole group carries its nearest distance, so the next sort cannot split it: with one
    // mesh at 5 m and 80 m and another at 20 m, both instances of the first go before the second.
    for (std::size_t i = first; i < last; ++i) order_[i].nearest = nearest;
    first = last;
  }
  // Groups at equal distance, such as two meshes in patches, are still told apart by mesh and
  // handedness; otherwise their instances could mix and cost extra draws.
  std::stable_sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
  });
  // Packed in draw order, so each group lies in one unbroken run of the buffer and can be reached
  // by an offset.
  packed_.resize(order_.size() * kInstanceFloats);
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const MeshInstance& in = *order_[i].instance;
    // The shader's Rotate holds only for a unit quaternion.
    const Quaternion q = in.rotation.normalized();
    const float values[kInstanceFloats] = {in.position.x, in.position.y, in.position.z, 1, q.x, q.y, q.z, q.w,
                                           in.scale.x,    in.scale.y,    in.scale.z,    1};
    std::copy(std::begin(values), std::end(values), packed_.begin() + static_cast<std::ptrdiff_t>(i * kInstanceFloats));
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)), packed_.data(), GL_STREAM_DRAW);

  const int variant = FinishVariant(finish);
  GlProgram& meshProgram = Program(meshPrograms_, variant, kMeshVertex, kMeshFragment);
  meshProgram.Use();
  meshProgram.SetMatrix("uViewProjection", viewProjection.m);
  meshProgram.Set("uSunDirection", sunDirection);
  meshProgram.Set("uSunColor", lighting.sunColor);
  meshProgram.Set("uSkyAmbient", lighting.ambient);
  meshProgram.Set("uGroundAmbient", Scaled(lighting.ambient, 0.55f));
  // The sky has this same colour at the horizon, so distant ground fades into it without an edge.
  meshProgram.Set("uFogColor", lighting.skyHorizon);
  meshProgram.Set("uTanHalf", Vector2(volume.tanHalfX, volume.tanHalf));
  meshProgram.Set("uFog", Vector2(lighting.fogStart, lighting.fogEnd));
  SetFinish(meshProgram, finish, target.width(), target.height());
  const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
  // Follows what GL is set to, so the winding is switched only where the handedness changes
  // between groups.
  bool mirroredFront = false;
  glFrontFace(GL_CCW);
  for (std::size_t first = 0; first < order_.size();) {
    std::size_t last = first;
    while (last < order_.size() && sameDraw(order_[last], order_[first])) ++last;
    // Present for certain: an entry enters order_ only after Upload has made its record in this
    // same call.
    GpuMesh& gpu = meshes_.at(order_[first].mesh);
    if (order_[first].mirrored != mirroredFront) {
      mirroredFront = order_[first].mirrored;
      // A mirrored mesh shows its front triangles clockwise; without the switch, culling would
      // remove the faces turned to the camera.
      glFrontFace(mirroredFront ? GL_CW : GL_CCW);
    }
    glBindVertexArray(gpu.vertexArray);
    const auto count = static_cast<GLsizei>(last - first);
    // Each instance of a mesh in patches is drawn on its own, with the levels of its patches in view.
    const GLsizei instancesADraw = gpu.patches.empty() ? count : 1;
    for (std::size_t at = first; at < last; at += static_cast<std::size_t>(instancesADraw)) {
      // ES 3.0 has no first-instance argument, so the attribute pointers are moved instead:
      // instance 10 starts at 10 x 12 x 4 = 480 bytes. The pointers take whatever buffer is bound
      // to GL_ARRAY_BUFFER, still the instance buffer here, as neither the vertex array nor
      // GatherPatches changes that binding.
      const std::size_t base = at * kInstanceFloats * sizeof(float);
      for (GLuint a = 0; a < 3; ++a)
        glVertexAttribPointer(kInstance + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
      const std::size_t indexCount =
          gpu.patches.empty() ? gpu.indexCount : GatherPatches(gpu, *order_[at].instance, volume);
      // The mesh's sphere touched the view but none of its patches did.
      if (indexCount == 0) continue;
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr, instancesADraw);
      ++stats.drawCalls;
      stats.triangles += static_cast<long long>(indexCount / 3) * instancesADraw;
    }
    // Counts instances that passed the view test, including one in patches that ended up with
    // nothing to draw.
    stats.instances += count;
    first = last;
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);

  Matrix4 inverse;
  // The sky's rays come from the inverse; without one it is left out and the cleared black
  // remains.
  if (Invert(viewProjection, inverse)) {
    GlProgram& skyProgram = Program(skyPrograms_, variant, kSkyVertex, kSkyFragment);
    skyProgram.Use();
    skyProgram.SetMatrix("uInverseViewProjection", inverse.m);
    skyProgram.Set("uSkyTop", lighting.skyTop);
    skyProgram.Set("uSkyHorizon", lighting.skyHorizon);
    skyProgram.Set("uSunColor", lighting.sunColor);
    skyProgram.Set("uSunDirection", sunDirection);
    SetFinish(skyProgram, finish, target.width(), target.height());
    // Last, at the far plane: only the pixels no mesh covered run the sky's shader.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Back on for the next frame, as this mask also governs whether a clear reaches the depth
    // buffer.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
  }
  // The scissor stayed on for the sky, which the scope confines too; whatever is drawn next gets
  // the whole target.
  glDisable(GL_SCISSOR_TEST);
  return stats;
}

}  // namespace hunt
