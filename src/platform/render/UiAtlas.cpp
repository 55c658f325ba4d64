#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Icons.h"

// stb_truetype and its rectangle packer, compiled here only and kept private to this file (a library
// linked later may carry its own copy).
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace hunt {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// The icons take the top rows; the glyphs the rest.
constexpr int kIconRows = 2;
constexpr int kGlyphTop = kIconRows * UiAtlas::kIconCell;
// Baked line heights [pixels]: body text at phone sizes, and headings.
constexpr std::array<float, 2> kBakedSizes{30, 64};

// The characters baked: ASCII, Latin-1, and the punctuation and symbols the game's texts use.
std::vector<int> BakedCodepoints() {
  std::vector<int> points;
  for (int c = 32; c < 127; ++c) points.push_back(c);
  for (int c = 160; c < 256; ++c) points.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2605, 0x2606}) points.push_back(c);
  return points;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !bytes.empty();
}

// Next code point of `s` from `i` (moved on); a broken sequence reads as U+FFFD and moves one byte.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int need = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= need; ++k) {
    const int c = cont(static_cast<std::size_t>(k));
    if (c < 0) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | static_cast<char32_t>(c);
  }
  i += static_cast<std::size_t>(need) + 1;
  return cp;
}

}  // namespace

const UiAtlas& UiAtlas::Shared() {
  static const UiAtlas atlas(std::string(kFontFolder) + "DejaVuSans.ttf", std::string(kFontFolder) + "DejaVuSans-Bold.ttf");
  return atlas;
}

void UiAtlas::DropPixels() const { std::vector<std::uint8_t>().swap(texture_.pixels); }

void UiAtlas::RestorePixels() const {
  if (!texture_.pixels.empty()) return;
  UiAtlas again(regularFont_, boldFont_);
  texture_.pixels = std::move(again.texture_.pixels);
}

UiAtlas::UiAtlas(const std::string& regularFont, const std::string& boldFont)
    : regularFont_(regularFont), boldFont_(boldFont) {
  texture_.width = kWidth;
  texture_.height = kHeight;
  texture_.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
  const int stride = kWidth * 4;

  // Icons, one cell each, left to right then the next row.
  const auto names = IconNames();
  const int perRow = kWidth / kIconCell;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int cx = static_cast<int>(i) % perRow * kIconCell, cy = static_cast<int>(i) / perRow * kIconCell;
    if (cy + kIconCell > kGlyphTop) break;
    PaintIcon(names[i], &texture_.pixels[static_cast<std::size_t>(cy) * stride + cx * 4], stride, kIconCell);
    icons_[std::string(names[i])] = {static_cast<float>(cx) / kWidth, static_cast<float>(cy) / kHeight,
                                     static_cast<float>(cx + kIconCell) / kWidth,
                                     static_cast<float>(cy + kIconCell) / kHeight};
  }
  // The middle of the disc is solid white: plain rectangles sample it.
  const UvRect disc = icons_.at("disc");
  const float cu = (disc.u0 + disc.u1) / 2, cv = (disc.v0 + disc.v1) / 2;
  white_ = {cu, cv, cu, cv};

  // Glyphs: coverage packed into the lower rows, then written out as white with that alpha.
  const int glyphRows = kHeight - kGlyphTop;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kWidth) * glyphRows, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), kWidth, glyphRows, 0, 1, nullptr)) {
    Log::Error("UI text: the glyph atlas could not be set up; texts draw nothing.");
    return;
  }
  std::vector<int> points = BakedCodepoints();
  const std::array<const std::string*, 2> paths{&regularFont, &boldFont};
  for (std::size_t f = 0; f < 2; ++f) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(*paths[f], bytes)) {
      Log::Error("UI text: the font file '{}' is missing or unreadable; texts in it draw nothing.", *paths[f]);
      continue;
    }
    stbtt_fontinfo info;
    // stb_truetype reads the table directory without bounds: only a file that starts as a font and is
    // long enough to hold one goes to it.
    const bool looksLikeFont = bytes.size() >= 256 && (stbtt__isfont(bytes.data()) || stbtt_tag4(bytes.data(), 't', 't', 'c', 'f'));
    const int offset = looksLikeFont ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
      Log::Error("UI text: '{}' is no font file stb_truetype reads; texts in it draw nothing.", *paths[f]);
      continue;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    bool complete = true;
    for (std::size_t s = 0; s < kBakedSizes.size(); ++s) {
      std::vector<stbtt_packedchar> chars(points.size());
      stbtt_pack_range range{};
      range.font_size = kBakedSizes[s];
      range.array_of_unicode_codepoints = points.data();
      range.num_chars = static_cast<int>(points.size());
      range.chardata_for_range = chars.data();
      complete = stbtt_PackFontRanges(&pack, bytes.data(), 0, &range, 1) != 0 && complete;
      Baked& baked = fonts_[f].sizes[s];
      const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSizes[s]);
      baked.pixelHeight = kBakedSizes[s];
      baked.ascent = ascent * scale;
      baked.descent = descent * scale;
      baked.lineGap = gap * scale;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const stbtt_packedchar& c = chars[i];
        // A glyph the packer had no room for, or the font lacks (no advance), is left out.
        if (c.xadvance <= 0 && c.x1 == c.x0) continue;
        baked.glyphs[static_cast<char32_t>(points[i])] = {
            c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance,
            {static_cast<float>(c.x0) / kWidth, static_cast<float>(c.y0 + kGlyphTop) / kHeight,
             static_cast<float>(c.x1) / kWidth, static_cast<float>(c.y1 + kGlyphTop) / kHeight}};
      }
    }
    if (!complete) Log::Warning("UI text: the glyph atlas is full; some characters of '{}' draw as '?'.", *paths[f]);
    fonts_[f].loaded = true;
  }
  stbtt_PackEnd(&pack);
  for (int y = 0; y < glyphRows; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const unsigned char a = coverage[static_cast<std::size_t>(y) * kWidth + x];
      if (a == 0) continue;
      std::uint8_t* px = &texture_.pixels[static_cast<std::size_t>(y + kGlyphTop) * stride + x * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = a;
    }
  }
}

std::optional<UvRect> UiAtlas::Icon(std::string_view name) const {
  const auto it = icons_.find(std::string(name));
  if (it == icons_.end()) return std::nullopt;
  return it->second;
}

const UiAtlas::Baked* UiAtlas::Pick(FontWeight weight, float pixelHeight) const {
  const Font& font = fonts_[Index(weight)];
  if (!font.loaded) return nullptr;
  // The smallest bake not much smaller than the text on screen: drawn down, never far up.
  for (const Baked& b : font.sizes)
    if (b.pixelHeight >= pixelHeight * 0.9f) return &b;
  return &font.sizes.back();
}

float UiAtlas::LineWidth(std::string_view utf8, FontWeight weight, float size, float pixelsPerUnit) const {
  const Baked* baked = Pick(weight, size * pixelsPerUnit);
  if (!baked || size <= 0) return 0;
  const float k = size / baked->pixelHeight;
  float width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    auto it = baked->glyphs.find(cp);
    if (it == baked->glyphs.end()) it = baked->glyphs.find(U'?');
    if (it != baked->glyphs.end()) width += it->second.advance * k;
  }
  return width;
}

void UiAtlas::LayoutText(std::string_view utf8, FontWeight weight, float size, float pixelsPerUnit, float x,
                         float y, float width, float height, Vector2 align, bool wrap,
                         std::vector<GlyphQuad>& out) const {
  const Baked* baked = Pick(weight, size * pixelsPerUnit);
  if (!baked || size <= 0 || !std::isfinite(size) || utf8.empty()) return;
  const float k = size / baked->pixelHeight;

  // Code points with their advances, then the lines as [begin, end) runs over them.
  struct Char {
    char32_t cp;
    const Glyph* glyph;  // null for '\n'
  };
  std::vector<Char> chars;
  chars.reserve(utf8.size());
  const auto fallback = baked->glyphs.find(U'?');
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      chars.push_back({cp, nullptr});
      continue;
    }
    auto it = baked->glyphs.find(cp);
    if (it == baked->glyphs.end()) it = fallback;
    if (it != baked->glyphs.end()) chars.push_back({cp, &it->second});
  }
  struct Line {
    std::size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  std::size_t begin = 0, lastSpace = std::string::npos;
  float pen = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || !chars[i].glyph) {
      lines.push_back({begin, i, pen});
      begin = i + 1;
      pen = 0;
      lastSpace = std::string::npos;
      continue;
    }
    const float advance = chars[i].glyph->advance * k;
    if (chars[i].cp == U' ') {
      lastSpace = i;
      widthAtSpace = pen;
    } else if (wrap && pen + advance > width && lastSpace != std::string::npos && lastSpace > begin) {
      // The word crosses the right edge: the line ends at the last space, the word starts the next one.
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      pen = 0;
      for (std::size_t j = begin; j < i; ++j) pen += chars[j].glyph->advance * k;
      lastSpace = std::string::npos;
    }
    pen += advance;
  }

  const float lineHeight = (baked->ascent - baked->descent + baked->lineGap) * k;
  const float blockHeight = lineHeight * static_cast<float>(lines.size()) - baked->lineGap * k;
  const float top = y + blockHeight + (height - blockHeight) * align.y;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float baseline = top - baked->ascent * k - lineHeight * static_cast<float>(l);
    float penX = x + (width - line.width) * align.x;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = *chars[i].glyph;
      if (g.x1 > g.x0 && g.y1 > g.y0)
        out.push_back({penX + g.x0 * k, baseline - g.y1 * k, penX + g.x1 * k, baseline - g.y0 * k, g.uv});
      penX += g.advance * k;
    }
  }
}

}  // namespace hunt
