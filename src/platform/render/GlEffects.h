#pragma once
// The full-screen shaders image effects draw with, by name, and what they draw from: each blit samples
// its source target over the whole destination. Shaders (parameters from the BlitPass, by name):
//  ""            a plain copy;
//  "NightVision" luminance to green with grain, scan lines and a round vignette; "gain" (brightness,
//                default 3), "time" [s] (moves the grain);
//  "Scope"       what the scope's glass does to the world: a round lens about "x", "y" [px from the
//                top left; default the middle] of "radius" (a share of the height, default 0.425), heavy
//                posts from the rim inwards, a faint tint at the rim (the HUD's "Aim" draws the black
//                surround and the fine wires);
//  "Glow"        adds a soft round light (the muzzle flash, a hit): centre "x", "y" [px from the top left],
//                "radius" [px], colour "color" (its alpha the strength);
//  "Streak"      adds a line fading from ("x0", "y0") to ("x1", "y1") [px from the top left], "width" [px],
//                colour "color" (the bullet camera's trail).
// An unknown name copies, with one warning. Needs a current GL ES 3.0 context for its whole life.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/RenderTarget.h"

namespace hunt {

class GlProgram;
class GlTarget;

class GlEffects {
 public:
  // Compiles the plain copy now [null, with the compiler's log in `error`, when it fails]; each other
  // shader is compiled the first time a pass uses it.
  static std::unique_ptr<GlEffects> Create(std::string& error);
  ~GlEffects();
  GlEffects(const GlEffects&) = delete;
  GlEffects& operator=(const GlEffects&) = delete;

  // Draws `source` over all of `destination` through the pass's shader.
  void Run(const GlTarget& source, const GlTarget& destination, const BlitPass& pass);
  // A colour-only offscreen target for the step between two effects.
  std::unique_ptr<GlTarget> Temporary(int width, int height, std::string& error);
  // The clock the shaders' "time" reads when a pass gives none [s].
  void SetClock(float seconds) { clock_ = seconds; }
  // Full-screen draws so far (each one draw call).
  long long blits() const { return blits_; }

 private:
  GlEffects() = default;
  // The shader of that name, compiled on first use [null for a name no shader has, or one that does
  // not build: then with why in `error`].
  GlProgram* Program(std::string_view name, std::string& error);
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;
  unsigned vertexArray_ = 0;
  long long blits_ = 0;
  float clock_ = 0;
};

}  // namespace hunt
