/*
 * Wraps GL framebuffers so that effects can draw into an offscreen texture or the window through
 * one type. Framebuffer id 0 marks the window, and clearing, blitting, resizing and deletion all
 * depend on that test. Blits go to the shared effects object, while binding, clearing and reading
 * work directly on GL's global state, so the context must be current on the calling thread.
 */
#include "platform/render/GlTarget.h"

#include <GLES3/gl3.h>

#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/GlEffects.h"

namespace hunt {

void FinishGl() { glFinish(); }

std::unique_ptr<GlTarget> GlTarget::Create(GlEffects& effects, int width, int height, bool depth, std::string& error) {
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    error = fmt::format("a render target of {}x{} pixels is outside 1..{}", width, height, Texture::kMaxSide);
    return nullptr;
  }
  // From here the target owns each GL name as it is generated, so the early return below frees
  // them through the destructor.
  std::unique_ptr<GlTarget> target(new GlTarget(effects, width, height));
  target->depth_ = depth;
  glGenTextures(1, &target->texture_);
  glBindTexture(GL_TEXTURE_2D, target->texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this line the
  // texture would be incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_, 0);
  if (depth) {
    glGenRenderbuffers(1, &target->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depthBuffer_);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is judged, so success and failure both leave framebuffer 0 bound;
  // call Bind before drawing into the new target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = fmt::format("the framebuffer of {}x{} is incomplete (GL status 0x{:x})", width, height, status);
    return nullptr;
  }
  return target;
}

std::unique_ptr<GlTarget> GlTarget::Screen(GlEffects& effects, int width, int height) {
  // No GL object is made: the ids stay 0, which makes isScreen() true and leaves the destructor
  // nothing to delete. A 0x600 window is kept as 1x600.
  return std::unique_ptr<GlTarget>(new GlTarget(effects, std::max(width, 1), std::max(height, 1)));
}

GlTarget::~GlTarget() {
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlTarget::Blit(const RenderTarget& source, const BlitPass& pass) {
  const auto* from = dynamic_cast<const GlTarget*>(&source);
  // The screen has no texture to sample, and sampling the texture being drawn into is undefined in
  // GL.
  if (!from || from->isScreen() || from == this) {
    static LogOnce refused;
    refused.Error("A blit needs another offscreen GL target as its source; the frame is left as it was");
    return;
  }
  effects_.Run(*from, *this, pass);
}

std::unique_ptr<RenderTarget> GlTarget::CreateTemporary() const {
  std::string error;
  // Matches this target's size; on failure the caller gets null and must check for it.
  std::unique_ptr<GlTarget> made = effects_.Temporary(width_, height_, error);
  if (!made) Log::Error("No step target for the image effects: {}", error);
  return made;
}

void GlTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlTarget::Clear(Color color) const {
  Bind();
  glClearColor(color.r, color.g, color.b, color.a);
  glClearDepthf(1.0f);
  // glClear obeys the depth mask, so a pass that turned depth writes off would otherwise leave old
  // depth behind.
  glDepthMask(GL_TRUE);
  // Screen targets keep depth_ false, hence the separate test for the window's depth buffer.
  glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0u) | (isScreen() ? GL_DEPTH_BUFFER_BIT : 0u));
}

Texture GlTarget::ReadPixels() const {
  Texture image;
  image.width = width_;
  image.height = height_;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  // GL returns the bottom row first, so rows are flipped: with height 3, output rows 0, 1, 2 come
  // from read rows 2, 1, 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
  return image;
}

void GlTarget::SetScreenSize(int width, int height) {
  // Offscreen storage is fixed at creation; a new size here would make the viewport and reads
  // disagree with it.
  if (!isScreen()) return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

}  // namespace hunt
