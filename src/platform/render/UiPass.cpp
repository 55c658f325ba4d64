/*
 * Draws a UiDrawList with one shader and one pair of streamed buffers: Draw uploads the list's
 * vertices and indices whole, then walks its batches in order, so later batches cover earlier
 * ones. For each batch it asks TextureFor for a GL texture; that is a cache keyed by the Texture's
 * address, which uploads pixels only when the version or size has moved. Both share the frame_
 * counter: TextureFor stamps what it hands out, and Draw deletes entries whose stamp has grown
 * old.
 */
#include "platform/render/UiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/media/Texture.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTarget.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"

namespace hunt {
namespace {

// Turns pixels from the top left into clip space, with y flipped because GL's y points up. On a
// 1920x1080 target the point (480, 270) becomes (-0.5, 0.5).
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSize.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// A texture not drawn for this many frames is let go (a picture that left the screen).
constexpr std::uint64_t kForgetAfterFrames = 600;

}  // namespace

// Writes `error` only on failure. The vertex array made here remembers the attribute layout and
// the index buffer, so Draw only has to bind it.
std::unique_ptr<UiPass> UiPass::Create(std::string& error) {
  std::unique_ptr<UiPass> pass(new UiPass());
  std::string why;
  pass->program_ = GlProgram::Build(kVertex, kFragment, why);
  if (!pass->program_) {
    error = "the UI shader does not build: " + why;
    return nullptr;
  }
  glGenVertexArrays(1, &pass->vertexArray_);
  glGenBuffers(1, &pass->vertices_);
  glGenBuffers(1, &pass->indices_);
  glBindVertexArray(pass->vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, pass->vertices_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  // Must be bound while the vertex array is: the index buffer binding is part of the vertex
  // array's state, and Draw fills the index buffer through it without binding it by name.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->indices_);
  glBindVertexArray(0);
  // Untextured batches sample one white texel, so one shader serves both.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &pass->white_);
  glBindTexture(GL_TEXTURE_2D, pass->white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter wants mipmaps; with a single level the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return pass;
}

UiPass::~UiPass() {
  for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  if (white_) glDeleteTextures(1, &white_);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// Returns the GL texture to bind for a picture, uploading it first if needed. A null picture, or
// one whose pixels do not match its size, gets the white texel, so its batch shows in its vertex
// colours.
unsigned UiPass::TextureFor(const Texture* texture, std::uint64_t version) {
  if (!texture) return white_;
  if (auto found = textures_.find(texture); found != textures_.end()) {
    GpuTexture& kept = found->second;
    kept.lastFrame = frame_;
    if (kept.version == version && kept.width == texture->width && kept.height == texture->height) return kept.id;
  }
  // The shared atlas keeps no CPU copy once uploaded; another upload paints it again.
  const UiAtlas& atlas = UiAtlas::Shared();
  const bool isAtlas = texture == &atlas.texture();
  if (isAtlas) atlas.RestorePixels();
  // GL reads width x height x 4 bytes from the pointer whatever the vector holds, so a shorter one
  // would be read past its end: 64x32 needs exactly 8192.
  const bool usable = !texture->empty() &&
                      texture->pixels.size() == static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
  if (!usable) return white_;
  // A picture not seen before gets a zeroed entry here; id 0 marks that it has no GL texture yet.
  GpuTexture& gpu = textures_[texture];
  gpu.lastFrame = frame_;
  const bool fresh = gpu.id == 0;
  if (fresh) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  // Grey rows are two bytes a pixel, and GL's default alignment of 4 would expect padding: a row 3
  // pixels wide is 6 bytes, but GL would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A picture in shades of grey (the atlas: white shapes and glyphs, grey detail) is kept as grey and
  // alpha, half the memory; it samples the same (grey into red, green and blue).
  const std::vector<std::uint8_t>& rgba = texture->pixels;
  bool grey = true;
  for (std::size_t i = 0; i < rgba.size() && grey; i += 4) grey = rgba[i] == rgba[i + 1] && rgba[i] == rgba[i + 2];
  // Both branches define the whole image anew, so one GL texture can change size or format between
  // versions.
  if (grey) {
    // Converted and uploaded a band of rows at a time, so no second whole copy is held meanwhile.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, texture->width, texture->height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, nullptr);
    constexpr int kBand = 64;
    const auto width = static_cast<std::size_t>(texture->width);
    std::vector<std::uint8_t> band(width * 2 * kBand);
    // The last band may be shorter: a height of 150 goes up as 64, 64 and 22 rows.
    for (int top = 0; top < texture->height; top += kBand) {
      const int rows = std::min(kBand, texture->height - top);
      const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(top) * width * 4;
      for (std::size_t i = 0; i < width * static_cast<std::size_t>(rows); ++i) {
        band[i * 2] = from[i * 4];
        band[i * 2 + 1] = from[i * 4 + 3];
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, texture->width, rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, band.data());
    }
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = version;
  gpu.width = texture->width;
  gpu.height = texture->height;
  if (isAtlas) atlas.DropPixels();
  return gpu.id;
}

// Old textures are dropped before the early return, so they go even while the list is empty.
// Frames here are calls of this method.
int UiPass::Draw(const GlTarget& target, const UiDrawList& list) {
  ++frame_;
  std::erase_if(textures_, [&](auto& entry) {
    // A texture last used in call 100 goes in call 700. The key is only compared, not followed, as
    // the Texture itself may be gone by then.
    if (frame_ - entry.second.lastFrame < kForgetAfterFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
  if (list.batches.empty() || list.indices.empty()) return 0;
  target.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  program_->Use();
  program_->Set("uSize", Vector2(static_cast<float>(target.width()), static_cast<float>(target.height())));
  program_->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  int draws = 0;
  for (const UiBatch& batch : list.batches) {
    // Indices past the list's end would read outside the buffer: such a batch is skipped.
    if (batch.indexCount == 0 || batch.firstIndex + static_cast<std::size_t>(batch.indexCount) > list.indices.size()) continue;
    // GL rejects a negative scissor size and keeps the previous rectangle, which would draw this
    // batch under another one's clip.
    if (batch.clipW <= 0 || batch.clipH <= 0) continue;
    // The scissor's origin is the bottom left: on a target 1080 high, a clip at y 100 and 50 high
    // starts at 930.
    glScissor(batch.clipX, target.height() - (batch.clipY + batch.clipH), batch.clipW, batch.clipH);
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture, batch.textureVersion));
    // The last argument is a byte offset into the index buffer: a first index of 6 is byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    ++draws;
  }
  // Scissor and blending are switched back off; the depth test and face culling stay off, and
  // WorldPass::Draw sets both for itself.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  return draws;
}

}  // namespace hunt
