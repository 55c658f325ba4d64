#pragma once
// A render target with no pixels: it records every blit it receives, so that tests and the headless
// run can see which effects ran, in which order, with which parameters.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/RenderTarget.h"

namespace hunt {

class HeadlessRenderTarget : public RenderTarget {
 public:
  struct Received {
    std::string source;  // name of the source target
    BlitPass pass;
  };

  // A target called `name` of `width` x `height` [pixels; values below 1 are taken as 1].
  HeadlessRenderTarget(std::string name, int width, int height);

  // The name given at creation (step targets: "<name>~<n>").
  const std::string& name() const { return name_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Blit(const RenderTarget& source, const BlitPass& pass) override;
  // A new recording target named "<name>~<n>", where n counts the temporaries made from this one.
  std::unique_ptr<RenderTarget> CreateTemporary() const override;

  // Blits received, oldest first.
  const std::vector<Received>& blits() const { return blits_; }
  // Forgets the received blits.
  void ClearBlits() { blits_.clear(); }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<Received> blits_;
  mutable int temporaries_ = 0;
};

}  // namespace hunt
