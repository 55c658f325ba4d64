#pragma once
// The one picture every Canvas draws from: the icons drawn in code, a soft white disc (rounded corners,
// round buttons) and the glyphs of DejaVu Sans and DejaVu Sans Bold, baked at start-up with stb_truetype
// into a CPU Texture the renderer uploads once. Everything a canvas shows but videos and downloaded
// pictures comes from it, so a whole canvas is one texture.
//
// A missing or unreadable font file is one error line; the icons stay and texts draw nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/media/Texture.h"

namespace hunt {

// A part of the atlas [0..1 of its width and height, v from the top].
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

enum class FontWeight { Regular, Bold };

// One glyph of a laid-out text: where it goes and which part of the atlas it shows.
struct GlyphQuad {
  float x0, y0, x1, y1;  // [text units, x to the right, y up; x0 < x1, y0 < y1]
  UvRect uv;
};

class UiAtlas {
 public:
  // The game's atlas, built on first use from the fonts in /usr/share/fonts/truetype/dejavu/.
  static const UiAtlas& Shared();
  // An atlas baked from these two font files [paths; either may be missing].
  UiAtlas(const std::string& regularFont, const std::string& boldFont);
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // The picture. Its pixels may have been let go once uploaded (DropPixels): the key batches draw with
  // stays this texture all the same.
  const Texture& texture() const { return texture_; }
  // Lets the CPU copy of the pixels go (5 MB), once the renderer holds its own; RestorePixels paints them
  // again (some 30 ms), the same as before, for another GL context to upload.
  void DropPixels() const;
  void RestorePixels() const;
  // The weight's glyphs were baked (its font file was read).
  bool HasFont(FontWeight weight) const { return fonts_[Index(weight)].loaded; }

  // An opaque white texel, for plain rectangles.
  UvRect White() const { return white_; }
  // The icon of that sprite name (see IconNames), or nothing.
  std::optional<UvRect> Icon(std::string_view name) const;

  // Lays `utf8` out in the box (x, y) .. (x + width, y + height) [text units, y up] at `size` text units
  // a line, `pixelsPerUnit` pixels a unit on screen (which baked size serves): lines broken at spaces
  // where a word would cross the right edge (and at '\n'), then placed by `align` (0 left / bottom,
  // 0.5 centre, 1 right / top). Characters the fonts lack draw as '?'. Appends to `out`.
  void LayoutText(std::string_view utf8, FontWeight weight, float size, float pixelsPerUnit, float x, float y,
                  float width, float height, Vector2 align, bool wrap, std::vector<GlyphQuad>& out) const;
  // The width of one line of `utf8` at `size` [text units].
  float LineWidth(std::string_view utf8, FontWeight weight, float size, float pixelsPerUnit) const;

  // Two rows of icons over the glyphs, which fill some 330 of the 384 rows below them (both weights at
  // both sizes); no taller, as the GL copy holds every row for the whole run.
  static constexpr int kWidth = 2048;
  static constexpr int kHeight = 640;
  static constexpr int kIconCell = 128;  // [pixels] each icon's square

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // [pixels at the baked size] from the pen on the baseline, y down
    float advance;         // [pixels at the baked size]
    UvRect uv;
  };
  struct Baked {
    float pixelHeight = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // [pixels at the baked size]; descent <= 0
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  struct Font {
    bool loaded = false;
    std::array<Baked, 2> sizes;  // small, large
  };
  static constexpr std::size_t Index(FontWeight w) { return w == FontWeight::Bold ? 1 : 0; }
  const Baked* Pick(FontWeight weight, float pixelHeight) const;

  mutable Texture texture_;
  std::string regularFont_, boldFont_;
  UvRect white_;
  std::unordered_map<std::string, UvRect> icons_;
  std::array<Font, 2> fonts_;
};

}  // namespace hunt
