/*
 * Registers a picture's fields for reflection and guards the one that has a range: the fill amount
 * goes through its getter and setter, while the class's other own fields are bound directly as
 * members.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

HUNT_REFLECT(Image) {
  r.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("borderWidth", &Image::borderWidth)
      .Field("borderColor", &Image::borderColor)
      .Field("backdrop", &Image::backdrop);
  FieldAccessor::Add<Image, float>(
      "Image", "fillAmount", [](const Image& i) { return i.fillAmount(); },
      [](Image& i, float f) { i.SetFillAmount(f); });
  Graphic::ReflectFields("Image");
}

// NaN is tested first because std::clamp would hand it back unchanged, both of its comparisons
// being false.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace hunt
