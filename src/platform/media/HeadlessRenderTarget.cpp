/*
 * Stands in for a drawable target by logging blits and handing out named temporaries of its own
 * size.
 */
#include "platform/media/HeadlessRenderTarget.h"

#include <algorithm>

namespace hunt {

HeadlessRenderTarget::HeadlessRenderTarget(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {}

void HeadlessRenderTarget::Blit(const RenderTarget& source, const BlitPass& pass) {
  // The pointer cast gives null for another kind of target, which is then logged as "?".
  const auto* named = dynamic_cast<const HeadlessRenderTarget*>(&source);
  blits_.push_back({named ? named->name() : std::string("?"), pass});
}

std::unique_ptr<RenderTarget> HeadlessRenderTarget::CreateTemporary() const {
  // Names nest: "a" makes "a~1", whose own first temporary is "a~1~1".
  return std::make_unique<HeadlessRenderTarget>(name_ + "~" + std::to_string(++temporaries_), width_, height_);
}

}  // namespace hunt
