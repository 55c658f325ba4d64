#pragma once
// Frames without a window: an offscreen GL ES context (EGL on Mesa) and a frame renderer, for the driver's
// screenshots in `hunt --headless --render`, the tests and the render benchmarks.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/FrameRenderer.h"

namespace hunt {

class OffscreenGlContext;

// Reads "WxH" ("1280x720") [false for anything else, or a side outside 64..8192 pixels].
bool ParseWindowSize(std::string_view text, int& width, int& height);

// Draws the active scene at width x height into an offscreen target and writes it to `path` as a PNG
// [empty, or why not]. The renderer's context must be current.
std::string TakeScreenshot(FrameRenderer& renderer, int width, int height, const std::filesystem::path& path);

class OffscreenRenderer {
 public:
  // Frames of width x height pixels [null, with why in `error`, when no GL ES 3.0 context can be made].
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // The current frame of the active scene into a PNG file [empty, or why not].
  std::string Screenshot(const std::filesystem::path& path);
  FrameRenderer& renderer() { return *renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  OffscreenRenderer() = default;
  // Declared first, destroyed last: the renderer's GL objects go while their context still exists.
  std::unique_ptr<OffscreenGlContext> context_;
  std::unique_ptr<FrameRenderer> renderer_;
  int width_ = 0, height_ = 0;
};

}  // namespace hunt
