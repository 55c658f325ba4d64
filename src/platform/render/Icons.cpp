#include "platform/render/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hunt {
namespace {

// A point of the icon's square: x to the right, y down, both -1..1.
struct P {
  float x, y;
};

// What a shape says about a point: covered or not, and how bright it is there (1 white).
struct Ink {
  bool in = false;
  float shade = 1;
};

bool InCircle(P p, float cx, float cy, float r) { return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r; }
bool InEllipse(P p, float cx, float cy, float rx, float ry) {
  const float dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}
bool InBox(P p, float x0, float y0, float x1, float y1) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
// A stroke from a to b, `half` thick on each side, with round ends.
bool InCapsule(P p, float ax, float ay, float bx, float by, float half) {
  const float vx = bx - ax, vy = by - ay;
  const float len2 = vx * vx + vy * vy;
  const float t = len2 > 0 ? std::clamp(((p.x - ax) * vx + (p.y - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  const float dx = p.x - (ax + t * vx), dy = p.y - (ay + t * vy);
  return dx * dx + dy * dy <= half * half;
}
// Inside the triangle a b c, either winding.
bool InTriangle(P p, P a, P b, P c) {
  auto side = [](P p1, P p2, P q) { return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
bool InRoundedBox(P p, float x0, float y0, float x1, float y1, float r) {
  if (!InBox(p, x0, y0, x1, y1)) return false;
  const float cx = std::clamp(p.x, x0 + r, x1 - r), cy = std::clamp(p.y, y0 + r, y1 - r);
  return InCircle(p, cx, cy, r);
}

Ink Disc(P p) { return {InCircle(p, 0, 0, 0.97f)}; }
Ink Ring(P p) { return {InCircle(p, 0, 0, 0.97f) && !InCircle(p, 0, 0, 0.74f)}; }
Ink Coin(P p) {
  if (!InCircle(p, 0, 0, 0.95f)) return {};
  if (!InCircle(p, 0, 0, 0.80f)) return {true, 0.78f};  // the rim, a shade darker
  if (!InCircle(p, 0, 0, 0.70f)) return {true, 1.0f};
  // A raised bar across the face.
  return {true, InRoundedBox(p, -0.16f, -0.45f, 0.16f, 0.45f, 0.1f) ? 0.72f : 0.9f};
}
Ink Padlock(P p) {
  const bool body = InRoundedBox(p, -0.62f, -0.1f, 0.62f, 0.88f, 0.14f);
  const bool keyhole = InCircle(p, 0, 0.3f, 0.13f) || InBox(p, -0.05f, 0.3f, 0.05f, 0.6f);
  const bool shackle = p.y <= -0.05f && (InCapsule(p, -0.36f, -0.45f, -0.36f, -0.05f, 0.11f) ||
                                         InCapsule(p, 0.36f, -0.45f, 0.36f, -0.05f, 0.11f) ||
                                         (p.y <= -0.45f && InCircle(p, 0, -0.45f, 0.47f) && !InCircle(p, 0, -0.45f, 0.25f)));
  return {(body && !keyhole) || shackle};
}
// A stag seen from the side, facing right.
Ink Animal(P p) {
  const bool body = InEllipse(p, -0.05f, 0.05f, 0.55f, 0.26f);
  const bool neck = InCapsule(p, 0.35f, -0.05f, 0.55f, -0.42f, 0.13f);
  const bool head = InEllipse(p, 0.66f, -0.47f, 0.2f, 0.11f);
  const bool ear = InCapsule(p, 0.5f, -0.55f, 0.38f, -0.62f, 0.05f);
  const bool tail = InCapsule(p, -0.58f, -0.08f, -0.7f, -0.02f, 0.06f);
  bool legs = false;
  for (float x : {-0.45f, -0.3f, 0.25f, 0.38f}) legs = legs || InCapsule(p, x, 0.2f, x + 0.02f, 0.88f, 0.055f);
  const bool antlers = InCapsule(p, 0.56f, -0.56f, 0.45f, -0.92f, 0.04f) ||
                       InCapsule(p, 0.5f, -0.74f, 0.3f, -0.86f, 0.04f) ||
                       InCapsule(p, 0.62f, -0.56f, 0.7f, -0.94f, 0.04f) ||
                       InCapsule(p, 0.66f, -0.76f, 0.85f, -0.84f, 0.04f);
  return {body || neck || head || ear || tail || legs || antlers};
}
// The organ of a special shot: a heart.
Ink Organ(P p) {
  const bool lobes = InCircle(p, -0.4f, -0.28f, 0.45f) || InCircle(p, 0.4f, -0.28f, 0.45f);
  const bool point = InTriangle(p, {-0.83f, -0.12f}, {0.83f, -0.12f}, {0, 0.86f});
  const bool shine = InEllipse(p, -0.42f, -0.36f, 0.14f, 0.1f);
  if (!(lobes || point)) return {};
  return {true, shine ? 0.75f : 1.0f};
}
// An arrow pointing right; the other directions turn the point first.
Ink ArrowRight(P p) {
  return {InTriangle(p, {0.05f, -0.75f}, {0.05f, 0.75f}, {0.85f, 0}) || InBox(p, -0.8f, -0.25f, 0.1f, 0.25f)};
}
Ink Pause(P p) {
  return {InRoundedBox(p, -0.6f, -0.75f, -0.15f, 0.75f, 0.1f) || InRoundedBox(p, 0.15f, -0.75f, 0.6f, 0.75f, 0.1f)};
}
Ink Scope(P p) {
  const bool ring = InCircle(p, 0, 0, 0.82f) && !InCircle(p, 0, 0, 0.68f);
  const bool cross = (InBox(p, -0.95f, -0.06f, -0.25f, 0.06f) || InBox(p, 0.25f, -0.06f, 0.95f, 0.06f) ||
                      InBox(p, -0.06f, -0.95f, 0.06f, -0.25f) || InBox(p, -0.06f, 0.25f, 0.06f, 0.95f));
  return {ring || cross || InCircle(p, 0, 0, 0.1f)};
}
// Night-vision goggles: two lenses on a bridge.
Ink NightVision(P p) {
  const bool lenses = InCircle(p, -0.45f, 0.05f, 0.4f) || InCircle(p, 0.45f, 0.05f, 0.4f);
  const bool bridge = InRoundedBox(p, -0.5f, -0.35f, 0.5f, 0.05f, 0.12f);
  const bool strap = InBox(p, -0.95f, -0.05f, 0.95f, 0.12f);
  if (!(lenses || bridge || strap)) return {};
  const bool glass = InCircle(p, -0.45f, 0.05f, 0.24f) || InCircle(p, 0.45f, 0.05f, 0.24f);
  return {true, glass ? 0.55f : 1.0f};
}
Ink Star(P p) {
  // Five points: inside when inside the pentagon or one of the five tips.
  std::array<P, 10> v{};
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.62831853f;
    const float r = i % 2 == 0 ? 0.95f : 0.4f;
    v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) + 0.06f};
  }
  for (std::size_t i = 0; i < 10; ++i)
    if (InTriangle(p, {0, 0.06f}, v[i], v[(i + 1) % 10])) return {true};
  return {};
}
Ink StarOutline(P p) {
  // The star less a smaller one inside it.
  if (!Star(p).in) return {};
  return {!Star({p.x / 0.62f, (p.y - 0.06f) / 0.62f + 0.06f}).in};
}
// A scope's surround: solid outside the lens, clear inside.
Ink Lens(P p) { return {p.x * p.x + p.y * p.y >= 0.97f * 0.97f}; }
Ink Close(P p) {
  return {InCapsule(p, -0.6f, -0.6f, 0.6f, 0.6f, 0.14f) || InCapsule(p, -0.6f, 0.6f, 0.6f, -0.6f, 0.14f)};
}
Ink Play(P p) { return {InTriangle(p, {-0.5f, -0.75f}, {-0.5f, 0.75f}, {0.8f, 0})}; }
Ink Check(P p) {
  return {InCapsule(p, -0.65f, 0.05f, -0.2f, 0.5f, 0.13f) || InCapsule(p, -0.2f, 0.5f, 0.7f, -0.5f, 0.13f)};
}

using Shape = Ink (*)(P);
struct Entry {
  std::string_view name;
  Shape shape;
  int turns;  // quarter turns clockwise applied to the shape
};

constexpr std::array<Entry, 20> kIcons{{
    {"disc", Disc, 0},       {"ring", Ring, 0},         {"coin", Coin, 0},
    {"padlock", Padlock, 0}, {"animal", Animal, 0},     {"organ", Organ, 0},
    {"arrow_left", ArrowRight, 2}, {"arrow_right", ArrowRight, 0}, {"arrow_up", ArrowRight, 3},
    {"arrow_down", ArrowRight, 1}, {"pause", Pause, 0}, {"scope", Scope, 0},
    {"nightvision", NightVision, 0}, {"star", Star, 0}, {"close", Close, 0},
    {"play", Play, 0},       {"check", Check, 0},       {"star_filled", Star, 0},
    {"star_empty", StarOutline, 0}, {"lens", Lens, 0},
}};

constexpr std::array<std::string_view, kIcons.size()> kNames = [] {
  std::array<std::string_view, kIcons.size()> names{};
  for (std::size_t i = 0; i < kIcons.size(); ++i) names[i] = kIcons[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> IconNames() { return kNames; }

bool PaintIcon(std::string_view name, std::uint8_t* rgba, int stride, int size) {
  const auto it = std::find_if(kIcons.begin(), kIcons.end(), [&](const Entry& e) { return e.name == name; });
  if (it == kIcons.end() || size < 8) return false;
  auto at = [&](float px, float py) {
    P p{(px / size) * 2 - 1, (py / size) * 2 - 1};
    for (int t = 0; t < it->turns; ++t) p = {p.y, -p.x};  // turn the point back: the shape turns on
    return it->shape(p);
  };
  // 4 x 4 samples a pixel where an edge crosses it, so the edges come out soft at any size the icon is
  // drawn down to; a pixel whose corners and middle agree is taken as whole (no feature is thinner).
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Ink probe[5] = {at(x + 0.5f, y + 0.5f), at(x, y), at(x + 1.0f, y), at(x, y + 1.0f), at(x + 1.0f, y + 1.0f)};
      bool uniform = true;
      for (const Ink& k : probe) uniform = uniform && k.in == probe[0].in && k.shade == probe[0].shade;
      float cover = 0, light = 0;
      if (uniform) {
        cover = probe[0].in ? kSamples * kSamples : 0;
        light = cover * probe[0].shade;
      } else {
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Ink ink = at(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            if (ink.in) {
              cover += 1;
              light += ink.shade;
            }
          }
        }
      }
      std::uint8_t* px = rgba + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
      const float shade = cover > 0 ? light / cover : 1.0f;
      const auto grey = static_cast<std::uint8_t>(std::lround(shade * 255));
      px[0] = px[1] = px[2] = grey;
      px[3] = static_cast<std::uint8_t>(std::lround(cover / (kSamples * kSamples) * 255));
    }
  }
  return true;
}

}  // namespace hunt
