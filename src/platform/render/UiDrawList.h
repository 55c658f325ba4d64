#pragma once
// Every Canvas of a scene as triangles for the UI pass, and the hit test the window's pointer events go
// through. Both walk the same layout: canvases in sorting order (hierarchy order among equals), each
// canvas's objects depth first in hierarchy order, later on top.
//
// Layout: a canvas covers the window; its size in canvas units is the window scaled to the reference
// resolution of 1920x1080 by the geometric mean of the width and height ratios (CanvasScale), so a
// landscape phone, a 4:3 tablet and a desktop window all keep the panels in their places and in
// proportion. An object with a RectTransform takes the rectangle its anchors, pivot, size and anchored
// position give inside its parent's; one without takes its parent's, moved by its local position. A
// Transform's scale and its turn about z act about the pivot.
//
// No GL here: the renderer uploads the vertices and draws the batches in order.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/media/Texture.h"

namespace hunt {

class GameObject;
class Scene;

// Colours are straight (not premultiplied) alpha: blend with src-alpha, one-minus-src-alpha.
struct UiVertex {
  Vector2 position;  // [px] from the top left
  Vector2 uv;        // [0..1] of the batch's texture, v from the top
  Color color;       // [0..1] multiplies the texture's texel
};

// A run of triangles with one texture (null: untextured, colour only) and one clip rectangle [px].
struct UiBatch {
  const Texture* texture = nullptr;
  std::uint64_t textureVersion = 0;  // grows when the texture's pixels change (videos)
  std::uint32_t firstIndex = 0, indexCount = 0;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;

  // Pictures the batches point at, held until the next build (a RawImage may drop its texture meanwhile).
  std::vector<std::shared_ptr<const Texture>> heldTextures;
  // The frame each video player shows, copied when its version moves; kept across builds by player.
  struct VideoFrame {
    Texture texture;
    std::uint64_t version = 0;
    std::uint64_t playerId = 0;
    bool seen = false;
  };
  std::unordered_map<const void*, std::unique_ptr<VideoFrame>> videoFrames;
};

// A rectangle on the window [px from the top left].
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Canvas units to pixels for a window of width x height [px per canvas unit; > 0 for a window > 0].
float CanvasScale(int width, int height);

// Every active Canvas of `scene` at a window of width x height pixels, in hierarchy order.
void BuildUiDrawList(const Scene& scene, int width, int height, UiDrawList& out);
// The topmost raycast-target UI object under the point [px], or null. That is the object of a picture or
// text that catches taps (or of a slider, scroll bar or drawn switch); the control it belongs to is that
// object or its nearest parent with one. Panel groups that do not block raycasts let taps through, masks
// clip them; a faded panel still catches them.
GameObject* UiHitTest(const Scene& scene, int width, int height, Vector2 point);
// Where `object` is laid out on a window of width x height pixels, shown or not (the box around it when
// it is turned), or nothing when it is under no Canvas. A slider or scroll bar runs along its longer side,
// its minimum at the left or the bottom: a drag's place along that rectangle is its value.
std::optional<UiRect> UiRectOf(const GameObject& object, int width, int height);
// The same over several scenes at once, their canvases sorted together (the active scene and the one
// that keeps objects across loads, whose no-internet banner sits over everything) [null entries skipped].
void BuildUiDrawList(std::span<const Scene* const> scenes, int width, int height, UiDrawList& out);
GameObject* UiHitTest(std::span<const Scene* const> scenes, int width, int height, Vector2 point);

}  // namespace hunt
