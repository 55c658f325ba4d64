#include "platform/render/WorldPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/GlProgram.h"
#include "platform/render/GlTarget.h"

namespace hunt {
namespace {

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec4 iScale;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 world = iPosition.xyz + Rotate(iRotation, aPosition * iScale.xyz);
  // A normal scales inversely to its surface; a flattened axis keeps a usable normal.
  vec3 s = sign(iScale.xyz) * max(abs(iScale.xyz), vec3(1e-4));
  vNormal = Rotate(iRotation, aNormal / s);
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uSkyAmbient;
uniform vec4 uGroundAmbient;
uniform vec4 uFogColor;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
  vec3 lit = vColor.rgb * (ambient + uSunColor.rgb * sun);
  float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  vec3 c = mix(lit, uFogColor.rgb, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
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

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSunColor;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float up = clamp(ray.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon.rgb, uSkyTop.rgb, pow(up, 0.55));
  float toSun = max(dot(ray, -uSunDirection), 0.0);
  sky += uSunColor.rgb * (pow(toSun, 900.0) * 1.5 + pow(toSun, 24.0) * 0.18);
  fragColor = vec4(pow(clamp(sky, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kInstance = 3;
constexpr int kInstanceFloats = 12;  // place (xyz, 1), rotation (xyzw), scale (xyz, 1)

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

bool Invert(const Matrix4& a, Matrix4& out);

}  // namespace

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

void Matrix4::Transform(Vector3 p, float out[4]) const {
  for (int row = 0; row < 4; ++row) out[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
}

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
    v.m[12 + row] = -Vector3::Dot(axes[row], c);
  }
  return v;
}

Matrix4 ProjectionMatrix(const ViewCamera& camera, float aspect) {
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
  const float n = std::max(camera.nearClip, 1e-4f), f = std::max(camera.farClip, n * 1.001f);
  const float focal = 1.0f / std::tan(fov * 0.5f);
  Matrix4 p;
  p.m[0] = focal / std::max(aspect, 1e-4f);
  p.m[5] = focal;
  // View z looks forward: the near plane maps to -1, the far one to +1, and w is the distance ahead.
  p.m[10] = (f + n) / (f - n);
  p.m[11] = 1;
  p.m[14] = -2 * f * n / (f - n);
  p.m[15] = 0;
  return p;
}

bool ProjectToScreen(const ViewCamera& camera, int width, int height, Vector3 world, Vector2& out) {
  const Matrix4 clip =
      ProjectionMatrix(camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1))) * ViewMatrix(camera);
  float c[4];
  clip.Transform(world, c);
  if (c[3] <= 1e-5f) return false;
  out = {(c[0] / c[3] * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - c[1] / c[3] * 0.5f) * static_cast<float>(height)};
  return true;
}

namespace {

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
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (std::fabs(det) < 1e-20f) return false;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

}  // namespace

std::unique_ptr<WorldPass> WorldPass::Create(std::string& error) {
  std::unique_ptr<WorldPass> pass(new WorldPass());
  std::string why;
  pass->meshProgram_ = GlProgram::Build(kMeshVertex, kMeshFragment, why);
  if (!pass->meshProgram_) {
    error = "the world's mesh shader does not build: " + why;
    return nullptr;
  }
  pass->skyProgram_ = GlProgram::Build(kSkyVertex, kSkyFragment, why);
  if (!pass->skyProgram_) {
    error = "the sky shader does not build: " + why;
    return nullptr;
  }
  glGenVertexArrays(1, &pass->skyArray_);
  glGenBuffers(1, &pass->instanceBuffer_);
  return pass;
}

WorldPass::~WorldPass() {
  ForgetMeshes();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (skyArray_) glDeleteVertexArrays(1, &skyArray_);
}

void WorldPass::ForgetMeshes() {
  for (auto& [mesh, gpu] : meshes_) Release(gpu);
  meshes_.clear();
}

void WorldPass::Release(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
  mesh = {};
}

WorldPass::GpuMesh& WorldPass::Upload(const MeshData& mesh) {
  GpuMesh& gpu = meshes_[&mesh];
  // A mesh rebuilt in place (another size at the same address) is uploaded again.
  if (gpu.vertexArray && gpu.vertexCount == mesh.vertices.size() && gpu.indexCount == mesh.indices.size()) return gpu;
  if (gpu.vertexArray) Release(gpu);
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // The per-instance attributes come from the shared instance buffer; their offsets are set at each draw.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(kInstance + i);
    glVertexAttribDivisor(kInstance + i, 1);
  }
  glBindVertexArray(0);
  gpu.vertexCount = mesh.vertices.size();
  gpu.indexCount = mesh.indices.size();
  float radius = 0;
  for (const MeshVertex& v : mesh.vertices) radius = std::max(radius, v.position.magnitude());
  gpu.radius = radius;
  return gpu;
}

RenderStats WorldPass::Draw(const GlTarget& target, const ViewCamera& camera, const WorldLighting& lighting,
                            std::span<const MeshInstance> instances) {
  RenderStats stats;
  const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
  const Matrix4 view = ViewMatrix(camera);
  const Matrix4 projection = ProjectionMatrix(camera, aspect);
  const Matrix4 viewProjection = projection * view;
  const Vector3 sunDirection = lighting.sunDirection.sqrMagnitude() > 0 ? lighting.sunDirection.normalized() : -Vector3::up();

  target.Clear(Color::black());
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);

  // Visible instances grouped by mesh, in the order their meshes first appear (a stable sort).
  const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  const float tanHalfX = tanHalf * aspect;
  const float secY = std::sqrt(1 + tanHalf * tanHalf), secX = std::sqrt(1 + tanHalfX * tanHalfX);
  order_.clear();
  for (const MeshInstance& instance : instances) {
    if (!instance.mesh || instance.mesh->indices.empty() || instance.mesh->vertices.empty()) continue;
    const GpuMesh& gpu = Upload(*instance.mesh);
    const Vector3 s = instance.scale;
    const float r = gpu.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    float v[4];
    view.Transform(instance.position, v);
    // A sphere about the instance against the view's side, top, bottom, near and far planes.
    const bool outside = v[2] < camera.nearClip - r || v[2] > camera.farClip + r ||
                         std::fabs(v[0]) - v[2] * tanHalfX > r * secX || std::fabs(v[1]) - v[2] * tanHalf > r * secY;
    if (outside) {
      ++stats.culled;
      continue;
    }
    order_.emplace_back(instance.mesh, &instance);
  }
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  packed_.resize(order_.size() * kInstanceFloats);
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const MeshInstance& in = *order_[i].second;
    const Quaternion q = in.rotation.normalized();
    const float values[kInstanceFloats] = {in.position.x, in.position.y, in.position.z, 1, q.x, q.y, q.z, q.w,
                                           in.scale.x,    in.scale.y,    in.scale.z,    1};
    std::copy(std::begin(values), std::end(values), packed_.begin() + static_cast<std::ptrdiff_t>(i * kInstanceFloats));
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)), packed_.data(), GL_STREAM_DRAW);

  meshProgram_->Use();
  meshProgram_->SetMatrix("uViewProjection", viewProjection.m);
  meshProgram_->Set("uSunDirection", sunDirection);
  meshProgram_->Set("uSunColor", lighting.sunColor);
  meshProgram_->Set("uSkyAmbient", lighting.ambient);
  meshProgram_->Set("uGroundAmbient", Scaled(lighting.ambient, 0.55f));
  meshProgram_->Set("uFogColor", lighting.skyHorizon);
  meshProgram_->Set("uCamera", camera.position);
  meshProgram_->Set("uFog", Vector2(lighting.fogStart, lighting.fogEnd));
  const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
  for (std::size_t first = 0; first < order_.size();) {
    std::size_t last = first;
    while (last < order_.size() && order_[last].first == order_[first].first) ++last;
    const GpuMesh& gpu = meshes_.at(order_[first].first);
    glBindVertexArray(gpu.vertexArray);
    const std::size_t base = first * kInstanceFloats * sizeof(float);
    for (GLuint a = 0; a < 3; ++a)
      glVertexAttribPointer(kInstance + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    const auto count = static_cast<GLsizei>(last - first);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu.indexCount), GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.instances += count;
    stats.triangles += static_cast<long long>(gpu.indexCount / 3) * count;
    first = last;
  }
  glBindVertexArray(0);

  Matrix4 inverse;
  if (Invert(viewProjection, inverse)) {
    skyProgram_->Use();
    skyProgram_->SetMatrix("uInverseViewProjection", inverse.m);
    skyProgram_->Set("uSkyTop", lighting.skyTop);
    skyProgram_->Set("uSkyHorizon", lighting.skyHorizon);
    skyProgram_->Set("uSunColor", lighting.sunColor);
    skyProgram_->Set("uSunDirection", sunDirection);
    // Last, at the far plane: only the pixels no mesh covered run the sky's shader.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
  }

  return stats;
}

}  // namespace hunt
