#pragma once
// What an image effect draws from and into: a picture the front end owns (an OpenGL framebuffer there,
// a recording HeadlessRenderTarget without a window). Effects speak only this face, never GL.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hunt {

// One full-screen draw: a shader by name with its parameters ("" copies the source unchanged).
struct BlitPass {
  std::string shader;
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Color>> colors;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Size [pixels, >= 1].
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws `source` over the whole of this target through `pass`.
  virtual void Blit(const RenderTarget& source, const BlitPass& pass) = 0;
  // A new target of this one's size and format, for the step between two effects [null when none
  // could be made].
  virtual std::unique_ptr<RenderTarget> CreateTemporary() const = 0;

 protected:
  RenderTarget() = default;
};

}  // namespace hunt
