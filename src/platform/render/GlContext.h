#pragma once
// An OpenGL ES 3.0 context with no window: EGL on Mesa's surfaceless platform (its software rasteriser,
// llvmpipe, where there is no GPU). The driver's screenshots, the tests and the render benchmarks draw
// into framebuffers of their own (GlTarget) through it. The window has its own context (frontend/).
#include <memory>
#include <string>

namespace hunt {

class OffscreenGlContext {
 public:
  // A new context, made current on this thread [null, with why in `error`, when EGL or GL ES 3.0 is missing].
  static std::unique_ptr<OffscreenGlContext> Create(std::string& error);
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  // Makes this context the current one of the calling thread [false when EGL refuses].
  bool MakeCurrent();
  // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)").
  const std::string& renderer() const { return renderer_; }

 private:
  OffscreenGlContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string renderer_;
};

}  // namespace hunt
