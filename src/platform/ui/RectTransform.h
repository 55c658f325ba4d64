#pragma once
// The rectangle of a UI object: anchors, pivot, size and anchored position. Every UI object carries one
// next to its Transform (it does not replace it; the hierarchy stays in the Transforms).
//
// Layout rule of the headless engine: the anchored position IS the Transform's local position. The
// reference point the anchors name is taken as the parent's origin, so anchoredPosition3D() reads
// transform().localPosition() and SetAnchoredPosition3D writes it; anchoredPosition is its (x, y) and
// keeps z. Transform tweens (LocalMove) and UI tweens (AnchorPos) therefore move the same value, and
// world positions composed through the parents agree with what the UI code set. The front end turns
// anchors, pivot, size and the parent's rectangle into pixels when it draws, with the rectangle maths
// below (canvas units, x to the right, y up, as the anchored positions are).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hunt {

class RectTransform : public Component {
  HUNT_COMPONENT(RectTransform)

 public:
  // The object's RectTransform, added when it has none.
  static RectTransform& Ensure(GameObject& object);

  // Position of the pivot from the anchor reference point [(x, y) canvas units]; = local position x, y.
  Vector2 anchoredPosition() const;
  // Sets x and y of the local position; z stays [(x, y) canvas units].
  void SetAnchoredPosition(Vector2 position);
  // The local position [(x, y, z) canvas units].
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);

  // Size beyond the distance between the anchors [(w, h) canvas units].
  Vector2 sizeDelta{100, 100};
  // Anchors as fractions of the parent's rectangle [(0..1, 0..1)].
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // Pivot as a fraction of this rectangle [(0..1, 0..1)].
  Vector2 pivot{0.5f, 0.5f};

  // ---- Layout (what the front end draws by) ----
  // Pins the rectangle to one point of its parent: anchors and pivot both at `anchor` [(0..1, 0..1)],
  // the pivot `position` away from it [canvas units], `size` big [canvas units]. (0, 0) is the parent's
  // bottom left corner, (1, 1) its top right.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  // Stretches the rectangle over the part `anchorMin`..`anchorMax` of its parent, inset by `inset` on
  // every side [canvas units; negative grows it].
  void Stretch(Vector2 min = {0, 0}, Vector2 max = {1, 1}, float inset = 0);
  // Its size inside a parent of `parentSize` [canvas units].
  Vector2 SizeIn(Vector2 parentSize) const;
  // Where its pivot sits in its parent's space, whose origin is the parent's pivot [canvas units].
  Vector2 PivotIn(Vector2 parentSize, Vector2 parentPivot) const;
};

}  // namespace hunt
