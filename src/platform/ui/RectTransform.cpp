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

}  // namespace hunt
