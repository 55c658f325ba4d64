#pragma once
// A GL framebuffer as an image effect's RenderTarget: a colour texture (RGBA8) with a depth buffer when
// the world is drawn into it, or the window's own framebuffer (drawn into, never read). Blits run the
// named full-screen shaders of GlEffects. Needs a current GL ES 3.0 context for its whole life.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/media/RenderTarget.h"
#include "platform/media/Texture.h"

namespace hunt {

class GlEffects;

// Waits until GL has finished every command given so far (for timing a frame).
void FinishGl();

class GlTarget : public RenderTarget {
 public:
  // An offscreen target of `width` x `height` [pixels, Limit: 1..8192; null, with why in `error`, when GL
  // refuses]. Borrows `effects`, which must outlive it.
  static std::unique_ptr<GlTarget> Create(GlEffects& effects, int width, int height, bool depth, std::string& error);
  // The current window's framebuffer (0) at its size in pixels.
  static std::unique_ptr<GlTarget> Screen(GlEffects& effects, int width, int height);
  ~GlTarget() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Draws `source` (an offscreen GlTarget other than this one) through the pass's shader.
  void Blit(const RenderTarget& source, const BlitPass& pass) override;
  std::unique_ptr<RenderTarget> CreateTemporary() const override;

  // Draws from now on into this target, over all of it.
  void Bind() const;
  void Clear(Color color) const;
  // The pixels as a texture (rows from the top, as images are stored).
  Texture ReadPixels() const;
  // The window's size changed [screen targets only; offscreen ones keep theirs].
  void SetScreenSize(int width, int height);
  bool isScreen() const { return framebuffer_ == 0; }
  // The world can be drawn straight into it: it has a depth buffer (the window's has one).
  bool hasDepth() const { return depth_ || isScreen(); }
  unsigned colorTexture() const { return texture_; }

 private:
  GlTarget(GlEffects& effects, int width, int height) : effects_(effects), width_(width), height_(height) {}
  GlEffects& effects_;
  int width_;
  int height_;
  bool depth_ = false;
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  unsigned depthBuffer_ = 0;
};

}  // namespace hunt
