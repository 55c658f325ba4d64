/*
 * Draws the active scene without a window and saves it as a PNG. Create makes the GL context
 * before the renderer that needs it; each screenshot then renders into a new target, reads the
 * pixels back and passes them to WritePng. Failures come back as text, with an empty string for
 * success.
 */
#include "frontend/OffscreenRenderer.h"

#include <charconv>

#include "frontend/PngFile.h"
#include "platform/core/SceneManager.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlTarget.h"

namespace hunt {
namespace {

constexpr int kMinSide = 64, kMaxSide = 8192;

bool ParseSide(std::string_view text, int& out) {
  // Five characters hold any accepted side and keep the number far from overflow.
  if (text.empty() || text.size() > 5) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be digits: "1280x720x2" splits at the first x, and "720x2" fails because
  // parsing stops early.
  return ec == std::errc() && end == text.data() + text.size() && out >= kMinSide && out <= kMaxSide;
}

}  // namespace

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  // Parsed into locals so the caller's sizes stay untouched on failure.
  int w = 0, h = 0;
  if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

std::string TakeScreenshot(FrameRenderer& renderer, int width, int height, const std::filesystem::path& path) {
  std::string error;
  std::unique_ptr<GlTarget> target = renderer.CreateTarget(width, height, error);
  if (!target) return error;
  renderer.Render(SceneManager::GetActiveScene(), *target);
  if (!WritePng(target->ReadPixels(), path, error)) return error;
  return {};
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  std::unique_ptr<OffscreenRenderer> made(new OffscreenRenderer());
  made->context_ = OffscreenGlContext::Create(error);
  if (!made->context_) return nullptr;
  made->renderer_ = FrameRenderer::Create(error);
  if (!made->renderer_) return nullptr;
  made->width_ = width;
  made->height_ = height;
  return made;
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL deletes objects in the current context, so the renderer's own must be current before it
  // goes. It is null when Create failed early.
  if (context_) context_->MakeCurrent();
  renderer_.reset();
}

std::string OffscreenRenderer::Screenshot(const std::filesystem::path& path) {
  if (!context_->MakeCurrent()) return "the offscreen GL context cannot be made current";
  return TakeScreenshot(*renderer_, width_, height_, path);
}

}  // namespace hunt
