/*
 * Keeps a UI object's rectangle and works out its size and place within a parent of a given size.
 * The position is not stored here: the anchored getters and setters read and write the Transform's
 * local position. Place and Stretch set anchors, pivot, size and position together, and SizeIn and
 * PivotIn turn those into canvas units without changing anything.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(RectTransform) {
  r.Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot);
  FieldAccessor::Add<RectTransform, Vector2>(
      "RectTransform", "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
      [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
  FieldAccessor::Add<RectTransform, Vector3>(
      "RectTransform", "anchoredPosition3D", [](const RectTransform& t) { return t.anchoredPosition3D(); },
      [](RectTransform& t, Vector3 v) { t.SetAnchoredPosition3D(v); });
}

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector3 p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() const { return transform().localPosition(); }

void RectTransform::SetAnchoredPosition3D(Vector3 position) { transform().SetLocalPosition(position); }

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(Vector2 min, Vector2 max, float inset) {
  anchorMin = min;
  anchorMax = max;
  pivot = {0.5f, 0.5f};
  // The size is relative to the span between the anchors, so insetting both sides takes off twice
  // the inset: a span of 400 with inset 10 comes out of SizeIn as 400 - 20 = 380.
  sizeDelta = {-2 * inset, -2 * inset};
  // With the pivot in the middle, a zero position shares the inset equally between opposite sides.
  SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  // Equal anchors make the first term zero, so the size is then sizeDelta alone, whatever the
  // parent's size.
  return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Vector2 RectTransform::PivotIn(Vector2 parentSize, Vector2 parentPivot) const {
  // The anchors' reference point: between the two anchor points, as far as the pivot is across the
  // rectangle; measured from the parent's bottom left, then moved to the parent's pivot.
  const float refX = (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parentSize.x;
  const float refY = (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parentSize.y;
  const Vector2 at = anchoredPosition();
  // In a parent 800 wide with its pivot at 0.5, anchors and pivot at 1 and a position of -20 give
  // 800 - 400 - 20 = 380, which is 20 inside the right edge at 400.
  return {refX - parentPivot.x * parentSize.x + at.x, refY - parentPivot.y * parentSize.y + at.y};
}

}  // namespace hunt
