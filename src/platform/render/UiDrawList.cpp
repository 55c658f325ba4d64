/*
 * Turns the active canvases of some scenes into one flat list of textured triangles in window
 * pixels, and finds the object under a point by the same walk. BuildUiDrawList and UiHitTest both
 * run a Walker, which sorts the canvases and visits each tree parent first, handing down a Node
 * with the way to pixels, the alpha and the clip. When drawing, it sends shapes to a Painter,
 * which appends to the list and starts a new batch only when texture or clip changes. Batches hold
 * bare texture pointers, so the list also keeps the pictures and video frames behind them until
 * the next build. UiRectOf repeats only the placing, for one object.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hunt {
namespace {

constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
constexpr float kDisabledAlpha = 0.4f;  // a control that takes no taps
constexpr float kPressedScale = 0.95f;  // a held button
constexpr float kPi = 3.14159265f;

// Canvas space (x right, y up) to pixels (x right, y down): p' = (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The right-hand map acts first: (parent * child)(p) equals parent(child(p)). Placed relies on
  // this order to hang a child's space under its parent's.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Pixels a canvas unit, on average over the two axes.
  float Scale() const { return std::sqrt(std::abs(a * d - b * c)); }
  bool Inverse(Vector2 p, Vector2& out) const {
    const float det = a * d - b * c;
    // An object scaled to nothing on either axis has no way back from pixels. Node::Contains then
    // answers false, so it can't be hit.
    if (std::abs(det) < 1e-12f) return false;
    const float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
  }
};

struct Clip {
  float x0, y0, x1, y1;  // [px]
  // Half open, so two clips that share an edge never both contain the same point.
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

// A laid-out object: its rectangle (-pivot * size .. (1 - pivot) * size around its own origin, canvas
// units) and what reaches it from above.
struct Node {
  // Alpha, raycasts and clip are inherited: Placed starts from a copy of the parent's Node, and
  // Visit then narrows them for the object and everything below it.
  Affine toPx;
  Vector2 size;
  Vector2 pivot{0.5f, 0.5f};
  float alpha = 1;
  bool raycasts = true;
  Clip clip;

  float xMin() const { return -pivot.x * size.x; }
  float yMin() const { return -pivot.y * size.y; }
  float xMax() const { return (1 - pivot.x) * size.x; }
  float yMax() const { return (1 - pivot.y) * size.y; }
  bool Contains(Vector2 px) const {
    Vector2 local;
    if (!clip.Contains(px) || !toPx.Inverse(px, local)) return false;
    return local.x >= xMin() && local.x <= xMax() && local.y >= yMin() && local.y <= yMax();
  }
};

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Reads the anchor's value as a cell in rows of three, top row first, so it depends on the enum's
// order. Value 5 gives column 2 and row 1, hence {1, 0.5}: right edge, middle height.
Vector2 AlignOf(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Writes triangles into the list, starting a batch where the texture or the clip changes.
class Painter {
 public:
  Painter(UiDrawList& out, const UiAtlas& atlas) : out_(out), atlas_(atlas) {}

  // Must be called before Quad or Fan, since they add their indices to the last batch. The clip is
  // rounded outward to whole pixels, so a partly covered pixel stays in: x from 10.4 to 20.2
  // becomes x 10 and width 11.
  void Use(const Texture* texture, std::uint64_t version, const Clip& clip) {
    const int x = static_cast<int>(std::floor(clip.x0)), y = static_cast<int>(std::floor(clip.y0));
    const int w = std::max(0, static_cast<int>(std::ceil(clip.x1)) - x);
    const int h = std::max(0, static_cast<int>(std::ceil(clip.y1)) - y);
    if (!out_.batches.empty()) {
      UiBatch& last = out_.batches.back();
      if (last.texture == texture && last.textureVersion == version && last.clipX == x && last.clipY == y &&
          last.clipW == w && last.clipH == h)
        return;
      // The last batch got no triangles, perhaps because they were all transparent, so the new one
      // takes its place. That way only the last batch can ever be empty, and BuildUiDrawList drops
      // that one at the end.
      if (last.indexCount == 0) out_.batches.pop_back();
    }
    out_.batches.push_back({texture, version, static_cast<std::uint32_t>(out_.indices.size()), 0, x, y, w, h});
  }
  void UseAtlas(const Clip& clip) { Use(&atlas_.texture(), 0, clip); }

  // A quad over (x0, y0) .. (x1, y1) [canvas units, y up], `uv` top left to bottom right.
  void Quad(const Affine& m, float x0, float y0, float x1, float y1, const UvRect& uv, Color color) {
    // Empty and fully transparent quads are dropped here, so callers such as Rounded and
    // DrawFilled may pass pieces of zero width without checking.
    if (x1 <= x0 || y1 <= y0 || color.a <= 0) return;
    const auto base = static_cast<std::uint32_t>(out_.vertices.size());
    // Top left, top right, bottom right, bottom left: y1 is the upper edge in canvas units and
    // pairs with v0, the upper edge in the atlas. The two triangles share the corners 0 and 2.
    out_.vertices.push_back({m({x0, y1}), {uv.u0, uv.v0}, color});
    out_.vertices.push_back({m({x1, y1}), {uv.u1, uv.v0}, color});
    out_.vertices.push_back({m({x1, y0}), {uv.u1, uv.v1}, color});
    out_.vertices.push_back({m({x0, y0}), {uv.u0, uv.v1}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out_.indices.push_back(base + i);
    out_.batches.back().indexCount += 6;
  }
  // A triangle fan from the first point [canvas units] with its texture coordinates.
  void Fan(const Affine& m, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color color) {
    // `uvs` must be as long as `points`. A fan of n points makes n - 2 triangles: the four points
    // of a ring piece in Frame give two triangles and six indices.
    if (points.size() < 3 || color.a <= 0) return;
    const auto base = static_cast<std::uint32_t>(out_.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) out_.vertices.push_back({m(points[i]), uvs[i], color});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
      for (std::uint32_t k : {0u, i, i + 1}) out_.indices.push_back(base + k);
    out_.batches.back().indexCount += static_cast<std::uint32_t>((points.size() - 2) * 3);
  }
  // A rectangle with rounded corners of radius `r` [canvas units], from the disc's quarters.
  void Rounded(const Affine& m, float x0, float y0, float x1, float y1, float r, Color color) {
    // The radius is held to half the shorter side, so the corners can't overlap. With a 40 by 40
    // box and r = 20 the middle row and column have no width, Quad drops them, and the four
    // corners form a full disc.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    if (r <= 0.01f) {
      Quad(m, x0, y0, x1, y1, atlas_.White(), color);
      return;
    }
    // The dereference relies on the atlas having a \"disc\" icon; UiAtlas's constructor looks it
    // up with at() and would have thrown without it.
    const UvRect disc = *atlas_.Icon("disc");
    const float um = (disc.u0 + disc.u1) / 2, vm = (disc.v0 + disc.v1) / 2;
    // Three by three pieces: each corner shows a quarter of the disc, while the middle column and
    // row repeat the disc's centre line (um, vm) and so stretch without distorting the corners.
    const float xs[4] = {x0, x0 + r, x1 - r, x1};
    const float ys[4] = {y1, y1 - r, y0 + r, y0};  // top to bottom
    const float us[4] = {disc.u0, um, um, disc.u1};
    const float vs[4] = {disc.v0, vm, vm, disc.v1};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        Quad(m, xs[col], ys[row + 1], xs[col + 1], ys[row], {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
  }

  // A border `width` thick just inside the rounded rectangle: straight sides and quarter rings at the
  // corners, in the atlas's white.
  void Frame(const Affine& m, float x0, float y0, float x1, float y1, float r, float width, Color color) {
    r = std::clamp(r, 0.0f, std::min((x1 - x0) / 2, (y1 - y0) / 2));
    width = std::min(width, std::min((x1 - x0) / 2, (y1 - y0) / 2));
    if (width <= 0 || color.a <= 0) return;
    const UvRect w = atlas_.White();
    // Sides stop `inset` short of the corners, and the corner pieces fill exactly what is left.
    // Nothing overlaps, so a translucent border has the same strength all round.
    const float inset = std::max(r, width);
    Quad(m, x0 + inset, y1 - width, x1 - inset, y1, w, color);  // top
    Quad(m, x0 + inset, y0, x1 - inset, y0 + width, w, color);  // bottom
    Quad(m, x0, y0 + inset, x0 + width, y1 - inset, w, color);  // left
    Quad(m, x1 - width, y0 + inset, x1, y1 - inset, w, color);  // right
    if (r <= width) {
      // Square corners (or a border as thick as the rounding): plain squares.
      for (Vector2 c : {Vector2{x0, y0}, Vector2{x1 - inset, y0}, Vector2{x0, y1 - inset}, Vector2{x1 - inset, y1 - inset}})
        Quad(m, c.x, c.y, c.x + inset, c.y + inset, w, color);
      return;
    }
    constexpr int kSteps = 8;
    // Listed anticlockwise from the top right, so that corner k spans the angles from k * 90 to (k
    // + 1) * 90 degrees. For k = 1, the top left, the ring runs from 90 to 180.
    const Vector2 centres[4] = {{x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x1 - r, y0 + r}};
    const Vector2 uv{w.u0, w.v0};
    for (int k = 0; k < 4; ++k) {
      for (int i = 0; i < kSteps; ++i) {
        const float a0 = (k + static_cast<float>(i) / kSteps) * kPi / 2, a1 = (k + static_cast<float>(i + 1) / kSteps) * kPi / 2;
        const Vector2 c = centres[k];
        const Vector2 o0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r}, o1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
        const float ri = r - width;
        const Vector2 i0{c.x + std::cos(a0) * ri, c.y + std::sin(a0) * ri}, i1{c.x + std::cos(a1) * ri, c.y + std::sin(a1) * ri};
        Fan(m, {o0, o1, i1, i0}, {uv, uv, uv, uv}, color);
      }
    }
  }

  UiDrawList& out_;
  const UiAtlas& atlas_;
};

// Points of a pie cut from the box (-1, -1) .. (1, 1): from `centre`, starting at `startDeg` (anticlockwise
// from +x) and sweeping `sweepDeg` (negative: clockwise). The first point is the centre.
std::vector<Vector2> Pie(Vector2 centre, float startDeg, float sweepDeg) {
  // Follows a ray from the centre to the first side of the box it meets: from (0, 0) at 45 degrees
  // t is about 1.414 and the point (1, 1). Directions within 1e-6 of an axis skip the sides they
  // run along, as rounding in kPi would otherwise leave a tiny slope to divide by.
  auto edge = [&](float deg) {
    const float dx = std::cos(deg * kPi / 180), dy = std::sin(deg * kPi / 180);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (-1 - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (-1 - centre.y) / dy);
    return Vector2{centre.x + dx * t, centre.y + dy * t};
  };
  std::vector<Vector2> points{centre, edge(startDeg)};
  // The box's corners inside the sweep, in sweep order, keep the pie's outline on the box.
  std::vector<float> corners;
  for (Vector2 k : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
    // A corner that is the pie's own centre has no direction from it.
    if (k == centre) continue;
    float a = std::atan2(k.y - centre.y, k.x - centre.x) * 180 / kPi;
    float rel = sweepDeg >= 0 ? a - startDeg : startDeg - a;
    // The corner's angle from the start, measured the way the sweep goes. fmod keeps the sign of
    // its input, so 360 is added and the remainder taken again: -90 becomes 270.
    rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
    // Corners at either end of the sweep are left out, since the start and end points already
    // stand there. Example: centre (0, 0), start 270, sweep -90 keeps only (-1, -1) at 45, giving
    // (0, 0), (0, -1), (-1, -1), (-1, 0).
    if (rel > 1e-3f && rel < std::abs(sweepDeg) - 1e-3f) corners.push_back(rel);
  }
  std::sort(corners.begin(), corners.end());
  for (float rel : corners) points.push_back(edge(startDeg + (sweepDeg >= 0 ? rel : -rel)));
  points.push_back(edge(startDeg + sweepDeg));
  return points;
}

// Where `object` lies inside `parent`: its own rectangle and the way to pixels.
Node Placed(const GameObject& object, const RectTransform* rect, const Node& parent) {
  // Copying the parent passes on its alpha, raycasts and clip. An object without a RectTransform
  // also keeps the parent's size and pivot and is only moved by its local position.
  Node node = parent;
  Vector2 at;
  if (rect) {
    node.size = rect->SizeIn(parent.size);
    node.pivot = rect->pivot;
    at = rect->PivotIn(parent.size, parent.pivot);
  } else {
    const Vector3 p = object.transform().localPosition();
    at = {p.x, p.y};
  }
  // Turned and scaled about the pivot: the picture of x and y under the Transform's rotation.
  const Quaternion q = object.transform().localRotation();
  const Vector3 sc = object.transform().localScale();
  // The two axes after turning become the columns of the map, and their z is dropped, so a turn
  // about x or y shows as a narrowing. A quarter turn about z at scale 1 gives ex = (0, 1) and ey
  // = (-1, 0).
  const Vector3 ex = q * Vector3{sc.x, 0, 0}, ey = q * Vector3{0, sc.y, 0};
  node.toPx = parent.toPx * Affine{ex.x, ex.y, ey.x, ey.y, at.x, at.y};
  return node;
}

// A canvas over the whole window.
Node CanvasNode(int width, int height) {
  const float s = CanvasScale(width, height);
  Node root;
  // The canvas origin is the window's middle, and the negative y scale turns y up into y down.
  // Size divides by the same scale, so a 960 by 540 window has s = 0.5 and is still 1920 by 1080
  // units.
  root.toPx = {s, 0, 0, -s, width / 2.0f, height / 2.0f};
  root.size = {width / s, height / s};
  root.clip = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  return root;
}

class Walker {
 public:
  // A null painter means nothing is drawn, a null point that nothing is hit-tested. A Walker
  // serves one walk, as the hit and the hidden graphics gather in it and are not reset.
  Walker(int width, int height, Painter* painter, const Vector2* point)
      : width_(width), height_(height), painter_(painter), point_(point) {}

  void Canvases(std::span<const Scene* const> scenes) {
    std::vector<std::pair<GameObject*, int>> canvases;
    for (const Scene* scene : scenes)
      if (scene)
        for (GameObject* root : scene->GetRootGameObjects()) FindCanvases(*root, canvases);
    // Canvases of equal order keep the order in which they were found, so later scenes and later
    // roots lie on top. An unstable sort could make them swap places between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& p, auto& q) { return p.second < q.second; });
    const Node root = CanvasNode(width_, height_);
    for (auto& [canvas, order] : canvases) Visit(*canvas, root, true);
  }

  GameObject* hit() const { return hit_; }

 private:
  static void FindCanvases(GameObject& object, std::vector<std::pair<GameObject*, int>>& out) {
    if (!object.activeSelf()) return;
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->enabled()) {
      out.emplace_back(&object, c->sortingOrder);
      // The search stops at an enabled canvas. Another canvas below it is visited as an ordinary
      // object of this one, and its own sortingOrder plays no part.
      return;
    }
    for (Transform* child : object.transform().children()) FindCanvases(child->gameObject(), out);
  }

  void Visit(GameObject& object, const Node& parent, bool isCanvas) {
    if (!object.activeSelf()) return;
    // One pass over the components: what this object is.
    const RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    RawImage* raw = nullptr;
    const Button* button = nullptr;
    const Selectable* control = nullptr;
    const Toggle* toggle = nullptr;
    const Slider* slider = nullptr;
    const Scrollbar* bar = nullptr;
    bool masks = false;
    float groupAlpha = 1;
    bool groupBlocks = true;
    // Of several Images, Texts or RawImages the first enabled one counts. Components waiting to be
    // destroyed are passed over, so they vanish at once.
    for (const auto& c : object.components()) {
      Component* k = c.get();
      if (k->destroyRequested()) continue;
      if (auto* r = dynamic_cast<RectTransform*>(k)) rect = r;
      else if (auto* i = dynamic_cast<Image*>(k)) image = image ? image : (i->enabled() ? i : nullptr);
      else if (auto* t = dynamic_cast<Text*>(k)) text = text ? text : (t->enabled() ? t : nullptr);
      else if (auto* w = dynamic_cast<RawImage*>(k)) raw = raw ? raw : (w->enabled() ? w : nullptr);
      else if (auto* g = dynamic_cast<CanvasGroup*>(k)) {
        if (g->enabled()) {
          groupAlpha *= g->alpha();
          groupBlocks = groupBlocks && g->blocksRaycasts;
        }
      } else if (auto* m = dynamic_cast<RectMask2D*>(k)) masks = masks || m->enabled();
      else if (auto* s = dynamic_cast<Selectable*>(k)) {
        if (!s->enabled()) continue;
        control = control ? control : s;
        if (auto* b = dynamic_cast<const Button*>(s)) button = b;
        if (auto* o = dynamic_cast<const Toggle*>(s)) toggle = o;
        if (auto* l = dynamic_cast<const Slider*>(s)) slider = l;
        if (auto* y = dynamic_cast<const Scrollbar*>(s)) bar = y;
      }
    }

    // The canvas object itself fills the window whatever its own transform says; only the objects
    // below it are placed.
    Node node = isCanvas ? parent : Placed(object, rect, parent);
    node.alpha *= groupAlpha;
    node.raycasts = node.raycasts && groupBlocks;
    // Children inherit this fading, so a disabled control inside another disabled one ends at 0.4
    // * 0.4 = 0.16.
    if (control && !control->IsInteractable()) node.alpha *= kDisabledAlpha;
    if (button && button->isHeld() && button->IsPressable()) {
      // Pressed: drawn a little smaller about the middle of the button.
      const float cx = (node.xMin() + node.xMax()) / 2, cy = (node.yMin() + node.yMax()) / 2;
      // The shift keeps the button's centre still: with cx = 100, x = 100 goes to 95 + 5 = 100.
      // Children shrink along with it, and so does the area that Contains tests.
      node.toPx = node.toPx * Affine{kPressedScale, 0, 0, kPressedScale, cx * (1 - kPressedScale), cy * (1 - kPressedScale)};
    }
    // The mask also cuts the object's own picture, not just its children. A turned mask clips to
    // the upright box around it, because a batch's clip is an upright rectangle.
    if (masks) node.clip = Intersect(parent.clip, Bounds(node));

    // A toggle's check mark shows only while it is on.
    if (toggle && !toggle->isOn()) if (const Graphic* g = toggle->graphic.get()) hidden_.push_back(g);
    const bool shown = [&](const Graphic* g) { return g && std::find(hidden_.begin(), hidden_.end(), g) == hidden_.end(); }
                           (image ? static_cast<const Graphic*>(image) : nullptr);

    // Drawn before the children, so that they cover their parent; the order of the calls below
    // stacks the object's own parts in the same way, with text on top.
    if (painter_ && node.alpha > 0) {
      if (image && shown) DrawImage(*image, node);
      if (raw) DrawRaw(*raw, node);
      if (slider) DrawSlider(*slider, node);
      if (bar) DrawScrollbar(*bar, node);
      if (toggle && !image && !HasPictureBelow(object)) DrawSwitch(*toggle, node);
      if (text && std::find(hidden_.begin(), hidden_.end(), text) == hidden_.end()) DrawText(*text, node);
    }
    // Alpha plays no part here: a fully transparent object still takes taps unless a CanvasGroup
    // on it or above it turns raycasts off.
    if (point_ && node.raycasts) {
      const bool target = (image && image->raycastTarget && shown) || (text && text->raycastTarget) ||
                          (raw && raw->raycastTarget) || slider || bar || (toggle && !image && !HasPictureBelow(object));
      const bool backdrop = image && shown && image->backdrop.a > 0 && node.clip.Contains(*point_);
      // Later hits replace earlier ones. As the walk follows the drawing order, what remains is
      // the topmost object. A backdrop is hit anywhere in its clip, even outside the object's
      // rectangle, which keeps taps from what lies beneath.
      if ((target && node.Contains(*point_)) || backdrop) hit_ = &object;
    }
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), node, false);
  }

  // A toggle with pictures of its own under it (on and off images) is drawn by them, not as a switch.
  static bool HasPictureBelow(const GameObject& object) {
    for (const Transform* child : object.transform().children()) {
      const GameObject& g = child->gameObject();
      if (g.GetComponent<Image>() || g.GetComponent<RawImage>()) return true;
    }
    return false;
  }

  static Clip Bounds(const Node& n) {
    // Starts inside out, so the first corner sets all four sides.
    Clip c{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 p : {Vector2{n.xMin(), n.yMin()}, Vector2{n.xMax(), n.yMin()}, Vector2{n.xMin(), n.yMax()},
                      Vector2{n.xMax(), n.yMax()}}) {
      const Vector2 q = n.toPx(p);
      c = {std::min(c.x0, q.x), std::min(c.y0, q.y), std::max(c.x1, q.x), std::max(c.y1, q.y)};
    }
    return c;
  }
  static Clip Intersect(const Clip& a, const Clip& b) {
    Clip c{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Clips that don't meet become empty instead of negative: 0 to 100 with 150 to 200 gives x0 =
    // 150 and x1 = 150, which contains no point.
    c.x1 = std::max(c.x1, c.x0);
    c.y1 = std::max(c.y1, c.y0);
    return c;
  }

  void DrawImage(const Image& image, const Node& n) {
    Painter& p = *painter_;
    p.UseAtlas(n.clip);
    if (image.backdrop.a > 0) {
      // The whole window, in pixels (y flipped to the canvas's way up, so the winding matches).
      p.Quad(Affine{1, 0, 0, -1, 0, 0}, n.clip.x0, -n.clip.y1, n.clip.x1, -n.clip.y0, p.atlas_.White(),
             Faded(image.backdrop, n.alpha));
    }
    const Color color = Faded(image.color(), n.alpha);
    float x0 = n.xMin(), y0 = n.yMin(), x1 = n.xMax(), y1 = n.yMax();
    // A name the atlas doesn't know counts as no icon, and the image falls back to the plain
    // rectangle. An icon found is drawn without rounding or border, except that a Filled image
    // keeps its border.
    const std::optional<UvRect> icon = image.sprite.empty() ? std::nullopt : p.atlas_.Icon(image.sprite);
    if (image.type == Image::Type::Filled) {
      // The border outlines the whole rectangle, filled or not: a bar's track.
      DrawFilled(image, n, icon.value_or(p.atlas_.White()), color);
      if (image.borderWidth > 0) p.Frame(n.toPx, x0, y0, x1, y1, image.cornerRadius, image.borderWidth, Faded(image.borderColor, n.alpha));
      return;
    }
    if (icon) {
      p.Quad(n.toPx, x0, y0, x1, y1, *icon, color);
      return;
    }
    p.Rounded(n.toPx, x0, y0, x1, y1, image.cornerRadius, color);
    if (image.borderWidth > 0) p.Frame(n.toPx, x0, y0, x1, y1, image.cornerRadius, image.borderWidth, Faded(image.borderColor, n.alpha));
  }

  void DrawFilled(const Image& image, const Node& n, const UvRect& uv, Color color) {
    Painter& p = *painter_;
    const float f = image.fillAmount();
    if (f <= 0) return;
    const float x0 = n.xMin(), y0 = n.yMin(), x1 = n.xMax(), y1 = n.yMax();
    using M = Image::FillMethod;
    if (image.fillMethod == M::Horizontal || image.fillMethod == M::Vertical) {
      // Origin 0 fills from the left (bottom), 1 from the right (top).
      const bool fromFar = image.fillOrigin == 1;
      // a0 and a1 bound the filled part as fractions of the side. The texture is cut by the same
      // fractions, so the picture is uncovered rather than squeezed.
      float a0 = 0, a1 = f;
      if (fromFar) a0 = 1 - f, a1 = 1;
      if (image.fillMethod == M::Horizontal) {
        const float du = uv.u1 - uv.u0;
        p.Quad(n.toPx, x0 + (x1 - x0) * a0, y0, x0 + (x1 - x0) * a1, y1, {uv.u0 + du * a0, uv.v0, uv.u0 + du * a1, uv.v1},
               color);
      } else {
        const float dv = uv.v1 - uv.v0;  // v runs from the top
        // y counts from the bottom and v from the top, so the ends swap: a quarter filled from the
        // bottom shows v from v1 - 0.25 * dv to v1.
        p.Quad(n.toPx, x0, y0 + (y1 - y0) * a0, x1, y0 + (y1 - y0) * a1,
               {uv.u0, uv.v1 - dv * a1, uv.u1, uv.v1 - dv * a0}, color);
      }
      return;
    }
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    Vector2 centre{0, 0};
    float start = 0, sweep = 360;
    if (image.fillMethod == M::Radial360) {
      // Origins 0 to 3 start at the bottom, right, top and left of the box.
      start = std::array<float, 4>{270, 0, 90, 180}[static_cast<std::size_t>(origin)];
    } else if (image.fillMethod == M::Radial180) {
      // The centre is the middle of the bottom, left, top or right side. The start angle lies
      // along that side, on the end from which the chosen direction sweeps through the box. Origin
      // 0, clockwise and half full, runs from 180 to 90 and covers the left half.
      centre = std::array<Vector2, 4>{Vector2{0, -1}, {-1, 0}, {0, 1}, {1, 0}}[static_cast<std::size_t>(origin)];
      start = 180.0f - 90.0f * origin + (image.fillClockwise ? 0.0f : -180.0f);
      sweep = 180;
    } else {
      // Corners in the order bottom left, top left, top right, bottom right. Origin 0 runs from 90
      // down to 0 when clockwise, and from 0 up to 90 otherwise.
      centre = std::array<Vector2, 4>{Vector2{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}[static_cast<std::size_t>(origin)];
      start = 90.0f - 90.0f * origin + (image.fillClockwise ? 0.0f : -90.0f);
      sweep = 90;
    }
    const std::vector<Vector2> unit = Pie(centre, start, dir * sweep * f);
    std::vector<Vector2> points, uvs;
    for (Vector2 q : unit) {
      // From the box of -1 to 1 to fractions of the rectangle, used for both place and texture.
      // The angles stretch with the rectangle, so 45 degrees always points at its corner.
      const float tx = (q.x + 1) / 2, ty = (q.y + 1) / 2;
      points.push_back({x0 + (x1 - x0) * tx, y0 + (y1 - y0) * ty});
      uvs.push_back({uv.u0 + (uv.u1 - uv.u0) * tx, uv.v1 - (uv.v1 - uv.v0) * ty});
    }
    p.Fan(n.toPx, points, uvs, color);
  }

  void DrawRaw(RawImage& raw, const Node& n) {
    Painter& p = *painter_;
    UiDrawList& out = p.out_;
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
    if (const auto& t = raw.texture(); t && !t->empty()) {
      // The batch keeps only a bare pointer. This reference keeps the texture alive until the next
      // build clears the list, even if the RawImage drops it sooner.
      out.heldTextures.push_back(t);
      texture = t.get();
    } else if (const VideoPlayer* v = raw.video(); v && !v->pixels().empty()) {
      // Each frame is held by pointer, so its texture stays at the same address for the batches
      // while the map grows.
      std::unique_ptr<UiDrawList::VideoFrame>& frame = out.videoFrames[v];
      if (!frame) frame = std::make_unique<UiDrawList::VideoFrame>();
      // The pixels are copied only when the picture has changed. The id is compared too, because a
      // new player may be created at the address of a destroyed one and would otherwise match its
      // old frame.
      if (frame->playerId != v->id() || frame->version != v->textureVersion() || frame->texture.empty()) {
        frame->texture.width = v->width();
        frame->texture.height = v->height();
        frame->texture.pixels = v->pixels();
        frame->version = v->textureVersion();
        frame->playerId = v->id();
      }
      // Keeps the frame through the clean-up at the end of BuildUiDrawList.
      frame->seen = true;
      texture = &frame->texture;
      version = frame->version;
    }
    if (!texture) return;
    p.Use(texture, version, n.clip);
    p.Quad(n.toPx, n.xMin(), n.yMin(), n.xMax(), n.yMax(), {0, 0, 1, 1}, Faded(raw.color(), n.alpha));
  }

  // A track along the long side, filled from the minimum up to the value, and a round handle.
  void DrawSlider(const Slider& slider, const Node& n) {
    Painter& p = *painter_;
    p.UseAtlas(n.clip);
    const float x0 = n.xMin(), y0 = n.yMin(), x1 = n.xMax(), y1 = n.yMax();
    const bool vertical = (y1 - y0) > (x1 - x0);
    const float thick = std::min(x1 - x0, y1 - y0);
    const float t = slider.normalizedValue();
    const float track = thick * 0.28f, knob = thick * 0.8f;
    const Color trackColor = Faded({1, 1, 1, 0.25f}, n.alpha), fill = Faded({0.961f, 0.651f, 0.137f, 1}, n.alpha);
    if (vertical) {
      // The knob's centre travels between lo and hi, half a knob in from each end, so it never
      // leaves the rectangle. A 20 by 200 slider has a knob of 16, and its centre covers 184
      // units.
      const float cx = (x0 + x1) / 2, lo = y0 + knob / 2, hi = y1 - knob / 2, at = lo + (hi - lo) * t;
      p.Rounded(n.toPx, cx - track / 2, y0, cx + track / 2, y1, track / 2, trackColor);
      p.Rounded(n.toPx, cx - track / 2, y0, cx + track / 2, at, track / 2, fill);
      p.Quad(n.toPx, cx - knob / 2, at - knob / 2, cx + knob / 2, at + knob / 2, *p.atlas_.Icon("disc"), Faded(Color::white(), n.alpha));
    } else {
      const float cy = (y0 + y1) / 2, lo = x0 + knob / 2, hi = x1 - knob / 2, at = lo + (hi - lo) * t;
      p.Rounded(n.toPx, x0, cy - track / 2, x1, cy + track / 2, track / 2, trackColor);
      p.Rounded(n.toPx, x0, cy - track / 2, at, cy + track / 2, track / 2, fill);
      p.Quad(n.toPx, at - knob / 2, cy - knob / 2, at + knob / 2, cy + knob / 2, *p.atlas_.Icon("disc"), Faded(Color::white(), n.alpha));
    }
  }

  void DrawScrollbar(const Scrollbar& bar, const Node& n) {
    Painter& p = *painter_;
    p.UseAtlas(n.clip);
    const float x0 = n.xMin(), y0 = n.yMin(), x1 = n.xMax(), y1 = n.yMax();
    const bool vertical = (y1 - y0) > (x1 - x0);
    const float thick = std::min(x1 - x0, y1 - y0);
    // Even for very long content the handle keeps a twentieth of the track.
    const float size = std::clamp(bar.size, 0.05f, 1.0f), v = bar.value();
    p.Rounded(n.toPx, x0, y0, x1, y1, thick / 2, Faded({1, 1, 1, 0.15f}, n.alpha));
    const Color handle = Faded({1, 1, 1, 0.7f}, n.alpha);
    if (vertical) {
      // The handle moves over what its own length leaves free: 400 high with size 0.25 gives a
      // handle of 100 and a path of 300, so value 0.5 puts its lower end 150 up.
      const float len = (y1 - y0) * size, at = y0 + (y1 - y0 - len) * v;
      p.Rounded(n.toPx, x0, at, x1, at + len, thick / 2, handle);
    } else {
      const float len = (x1 - x0) * size, at = x0 + (x1 - x0 - len) * v;
      p.Rounded(n.toPx, at, y0, at + len, y1, thick / 2, handle);
    }
  }

  // A toggle with no picture of its own: a switch two thirds of its height, its knob right and the
  // track amber when on.
  void DrawSwitch(const Toggle& toggle, const Node& n) {
    Painter& p = *painter_;
    p.UseAtlas(n.clip);
    const float x0 = n.xMin(), y0 = n.yMin(), x1 = n.xMax(), y1 = n.yMax();
    // The width limits the height in narrow boxes: 100 by 50 gives h = 33 and w = 59.4, while 40
    // by 50 gives h = 16.5 and w = 29.7.
    const float h = std::min(y1 - y0, (x1 - x0) / 1.6f) * 0.66f, cy = (y0 + y1) / 2, w = h * 1.8f;
    const float left = x0, right = std::min(x1, x0 + w);
    const bool on = toggle.isOn();
    p.Rounded(n.toPx, left, cy - h / 2, right, cy + h / 2, h / 2,
              Faded(on ? Color{0.961f, 0.651f, 0.137f, 1} : Color{1, 1, 1, 0.25f}, n.alpha));
    const float k = h * 0.8f, kx = on ? right - h / 2 : left + h / 2;
    p.Quad(n.toPx, kx - k / 2, cy - k / 2, kx + k / 2, cy + k / 2, *p.atlas_.Icon("disc"), Faded(Color::white(), n.alpha));
  }

  void DrawText(const Text& text, const Node& n) {
    if (text.text.empty()) return;
    Painter& p = *painter_;
    const float size = static_cast<float>(std::max(1, text.fontSize));
    const FontWeight weight = text.fontStyle == FontStyle::Bold ? FontWeight::Bold : FontWeight::Regular;
    glyphs_.clear();
    // The scale to pixels decides which baked glyph size is used: font size 40 at scale 0.5 is 20
    // pixels on screen. Text wraps at the node's width and isn't cut at its height.
    p.atlas_.LayoutText(text.text, weight, size, n.toPx.Scale(), n.xMin(), n.yMin(), n.xMax() - n.xMin(),
                        n.yMax() - n.yMin(), AlignOf(text.alignment), true, glyphs_);
    if (glyphs_.empty()) return;
    p.UseAtlas(n.clip);
    const Color color = Faded(text.color(), n.alpha);
    // Light text gets a soft shadow below and to the right: two faint copies, 1.5 and 2.5 units away.
    if (0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.6f) {
      const Color shadow{0, 0, 0, color.a * 0.3f};
      for (float d : {1.5f, 2.5f})
        for (const GlyphQuad& g : glyphs_) p.Quad(n.toPx, g.x0 + d, g.y0 - d, g.x1 + d, g.y1 - d, g.uv, shadow);
    }
    for (const GlyphQuad& g : glyphs_) p.Quad(n.toPx, g.x0, g.y0, g.x1, g.y1, g.uv, color);
  }

  int width_, height_;
  Painter* painter_;
  const Vector2* point_;
  GameObject* hit_ = nullptr;
  std::vector<const Graphic*> hidden_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace

float CanvasScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  // The geometric mean of the two ratios, so width and height count equally: 2400 by 1080 gives
  // the root of 1.25 * 1, about 1.118.
  return std::sqrt((static_cast<float>(width) / kReferenceWidth) * (static_cast<float>(height) / kReferenceHeight));
}

void BuildUiDrawList(std::span<const Scene* const> scenes, int width, int height, UiDrawList& out) {
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  out.heldTextures.clear();
  // Every frame is marked unseen before the walk, DrawRaw marks those it uses, and the rest are
  // erased afterwards. A video that is no longer drawn so gives back its pixels, as all do when
  // the window has no size.
  for (auto& [player, frame] : out.videoFrames) frame->seen = false;
  if (width > 0 && height > 0) {
    Painter painter(out, UiAtlas::Shared());
    Walker walker(width, height, &painter, nullptr);
    walker.Canvases(scenes);
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
  }
  std::erase_if(out.videoFrames, [](const auto& entry) { return !entry.second->seen; });
}

GameObject* UiHitTest(std::span<const Scene* const> scenes, int width, int height, Vector2 point) {
  if (width <= 0 || height <= 0) return nullptr;
  // Without a painter the walk never touches the atlas, so a hit test needs no fonts. The point is
  // in window pixels with y down.
  Walker walker(width, height, nullptr, &point);
  walker.Canvases(scenes);
  return walker.hit();
}

std::optional<UiRect> UiRectOf(const GameObject& object, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const Canvas* canvas = Canvas::RootOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;
  // Gathers the object and its ancestors below the canvas, then places them from the top down,
  // since each needs its parent's Node. The canvas itself gives an empty chain and so the whole
  // window. Clips and the shrinking of held buttons are not counted in.
  for (const Transform* t = &object.transform(); t && &t->gameObject() != &canvas->gameObject(); t = t->parent())
    chain.push_back(&t->gameObject());
  Node node = CanvasNode(width, height);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = Placed(**it, (*it)->GetComponent<RectTransform>(), node);
  Clip box{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : {Vector2{node.xMin(), node.yMin()}, Vector2{node.xMax(), node.yMin()}, Vector2{node.xMin(), node.yMax()},
                    Vector2{node.xMax(), node.yMax()}}) {
    const Vector2 q = node.toPx(p);
    box = {std::min(box.x0, q.x), std::min(box.y0, q.y), std::max(box.x1, q.x), std::max(box.y1, q.y)};
  }
  // The upright box around the four corners, so a turned object reports more than its own area.
  return UiRect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

void BuildUiDrawList(const Scene& scene, int width, int height, UiDrawList& out) {
  const Scene* one[] = {&scene};
  BuildUiDrawList(one, width, height, out);
}

GameObject* UiHitTest(const Scene& scene, int width, int height, Vector2 point) {
  const Scene* one[] = {&scene};
  return UiHitTest(one, width, height, point);
}

}  // namespace hunt
