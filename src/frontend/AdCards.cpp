#include "frontend/AdCards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/services/SandboxServices.h"

namespace hunt {
namespace {

constexpr const char* kNetworks[] = {"AdMob", "MAX"};
constexpr SandboxAdFormat kFullScreen[] = {SandboxAdFormat::AppOpen, SandboxAdFormat::Interstitial, SandboxAdFormat::Rewarded};

std::string FormatLabel(std::string_view network, SandboxAdFormat format) {
  switch (format) {
    case SandboxAdFormat::Banner: return "banner";
    case SandboxAdFormat::Square: return network == "MAX" ? "MREC" : "medium rectangle";
    case SandboxAdFormat::Interstitial: return "interstitial";
    case SandboxAdFormat::Rewarded: return "rewarded video";
    case SandboxAdFormat::AppOpen: return "app open";
  }
  return "ad";
}

// "Test ad · MAX MREC": what a card is labelled with.
std::string AdLabel(std::string_view network, SandboxAdFormat format) {
  return fmt::format("Test ad \u00b7 {} {}", network, FormatLabel(network, format));
}

// Rectangles and text in window pixels, from the UI atlas, as one batch at the end of the list.
class Painter {
 public:
  Painter(UiDrawList& list, int width, int height) : list_(list), atlas_(UiAtlas::Shared()), height_(height) {
    UiBatch batch;
    batch.texture = &atlas_.texture();
    batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    batch.clipW = width;
    batch.clipH = height;
    list.batches.push_back(batch);
  }
  void Rect(float x0, float y0, float x1, float y1, Color color, std::optional<UvRect> uv = std::nullopt) {
    const UvRect u = uv ? *uv : atlas_.White();
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    list_.vertices.push_back({{x0, y0}, {u.u0, u.v0}, color});
    list_.vertices.push_back({{x1, y0}, {u.u1, u.v0}, color});
    list_.vertices.push_back({{x1, y1}, {u.u1, u.v1}, color});
    list_.vertices.push_back({{x0, y1}, {u.u0, u.v1}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
    list_.batches.back().indexCount += 6;
  }
  // Text centred in the box [px from the top left]; the atlas lays text out with y up.
  void Text(std::string_view text, bool bold, float size, float x0, float y0, float x1, float y1, Color color) {
    glyphs_.clear();
    const float h = static_cast<float>(height_);
    atlas_.LayoutText(text, bold ? FontWeight::Bold : FontWeight::Regular, size, 1, x0, h - y1, x1 - x0, y1 - y0,
                      {0.5f, 0.5f}, true, glyphs_);
    for (const GlyphQuad& g : glyphs_) Rect(g.x0, h - g.y1, g.x1, h - g.y0, color, g.uv);
  }
  void Icon(std::string_view name, float x0, float y0, float x1, float y1, Color color) {
    if (auto uv = atlas_.Icon(name)) Rect(x0, y0, x1, y1, color, *uv);
  }

 private:
  UiDrawList& list_;
  const UiAtlas& atlas_;
  int height_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace

AdCards::Box AdCards::CloseButton(int width, int height) {
  const float s = std::sqrt(static_cast<float>(width) / 1920 * static_cast<float>(height) / 1080);
  const float side = 120 * s, margin = 48 * s;
  return {static_cast<float>(width) - margin - side, margin, static_cast<float>(width) - margin, margin + side};
}

float AdCards::PixelsPerDp(int width, int height) {
  return 3 * std::sqrt(static_cast<float>(width) / 1920 * static_cast<float>(height) / 1080);
}

std::vector<AdCards::BannerCard> AdCards::Banners(const SandboxServices& services, int width, int height) {
  std::vector<BannerCard> cards;
  const float w = static_cast<float>(width), h = static_cast<float>(height), dp = PixelsPerDp(width, height);
  for (const char* network : kNetworks) {
    const AdNetworkSandbox* sandbox = services.network(network);
    if (!sandbox) continue;
    for (SandboxAdFormat format : {SandboxAdFormat::Banner, SandboxAdFormat::Square}) {
      const std::optional<SandboxAdView> view = sandbox->ViewOnScreen(format, h / dp);
      if (!view) continue;
      // A view never outgrows the screen; a width of 0 is the full width.
      const float bw = view->width > 0 ? std::min(view->width * dp, w) : w, bh = std::min(view->height * dp, h);
      // The position's name says which edges it keeps to: "Top..." the top, "Bottom..." the bottom,
      // "...Left" the left, "...Right" the right; centred along an axis it names neither edge of.
      const std::string_view at = view->position;
      const bool top = at.starts_with("Top"), bottom = at.starts_with("Bottom");
      const bool left = at.ends_with("Left"), right = at.ends_with("Right");
      const float x0 = left ? 0 : right ? w - bw : (w - bw) / 2;
      const float y0 = top ? 0 : bottom ? h - bh : (h - bh) / 2;
      cards.push_back({AdLabel(network, format), {x0, y0, x0 + bw, y0 + bh}});
    }
  }
  return cards;
}

bool AdCards::OnBanner(const SandboxServices& services, int width, int height, Vector2 point) {
  for (const BannerCard& card : Banners(services, width, height))
    if (point.x >= card.box.x0 && point.x <= card.box.x1 && point.y >= card.box.y0 && point.y <= card.box.y1) return true;
  return false;
}

void AdCards::Track(const SandboxServices& services, double now) {
  std::optional<Shown> found;
  for (const char* network : kNetworks) {
    const AdNetworkSandbox* sandbox = services.network(network);
    if (!sandbox) continue;
    for (SandboxAdFormat format : kFullScreen)
      if (!found && sandbox->IsOnScreen(format)) found = Shown{network, format, now};
  }
  // The same ad stays from its first frame on; another one starts its own clock.
  if (found && shown_ && shown_->network == found->network && shown_->format == found->format) return;
  shown_ = found;
}

void AdCards::Build(const SandboxServices& services, int width, int height, double now, UiDrawList& list) {
  width_ = width;
  height_ = height;
  Track(services, now);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float s = std::sqrt(w / 1920 * h / 1080);
  Painter paint(list, width, height);
  for (const BannerCard& card : Banners(services, width, height)) {
    const Box& b = card.box;
    paint.Rect(b.x0, b.y0, b.x1, b.y1, {0.93f, 0.93f, 0.9f, 1});
    const float edge = std::max(1.0f, 4 * s);
    paint.Rect(b.x0, b.y0, b.x1, b.y0 + edge, {0.96f, 0.65f, 0.14f, 1});
    // The label fits the card: at most 40 reference units, at most half its height.
    const float size = std::min(40 * s, (b.y1 - b.y0) * 0.5f);
    paint.Text(card.label, true, size, b.x0, b.y0, b.x1, b.y1, {0.11f, 0.11f, 0.11f, 1});
  }
  if (!shown_) return;
  // A full-screen card: the ad's name, what it is, and its close button (a rewarded video's count-down first).
  paint.Rect(0, 0, w, h, {0.063f, 0.078f, 0.094f, 0.97f});
  paint.Text(AdLabel(shown_->network, shown_->format), true,
             64 * s, 0, h * 0.3f, w, h * 0.45f, Color::white());
  std::string line = "A sandbox ad: nothing is shown for real and nothing is charged.";
  const double left = kRewardedSeconds - (now - shown_->since);
  if (shown_->format == SandboxAdFormat::Rewarded)
    line = left > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left))) : "Reward earned: close to collect it";
  paint.Text(line, false, 36 * s, 0, h * 0.48f, w, h * 0.58f, {1, 1, 1, 0.8f});
  const Box close = CloseButton(width, height);
  paint.Icon("disc", close.x0, close.y0, close.x1, close.y1, {1, 1, 1, 0.18f});
  const float inset = (close.x1 - close.x0) * 0.25f;
  paint.Icon("close", close.x0 + inset, close.y0 + inset, close.x1 - inset, close.y1 - inset, Color::white());
}

bool AdCards::Press(SandboxServices& services, Vector2 point, double now) {
  Track(services, now);
  if (!shown_) return false;
  const Box close = CloseButton(width_, height_);
  if (point.x < close.x0 || point.x > close.x1 || point.y < close.y0 || point.y > close.y1) return true;
  AdNetworkSandbox* sandbox = services.network(shown_->network);
  if (!sandbox) return true;
  // Closed before its count-down ended, a rewarded video pays nothing; every other card was seen.
  const bool watched = shown_->format != SandboxAdFormat::Rewarded || now - shown_->since >= kRewardedSeconds;
  watched ? sandbox->Complete(shown_->format) : sandbox->Close(shown_->format);
  shown_.reset();
  return true;
}

}  // namespace hunt
