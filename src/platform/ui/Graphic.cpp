/*
 * Works out the on-screen alpha of a drawn object and registers the fields its subclasses share; a
 * subclass's reflection body calls ReflectFields with its own name, as Image and RawImage do.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

float Graphic::visibleAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

void Graphic::ReflectFields(std::string_view typeName) {
  FieldAccessor::Add<Graphic, Color>(
      typeName, "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); });
  FieldAccessor::Add<Graphic, bool>(
      typeName, "raycastTarget", [](const Graphic& g) { return g.raycastTarget; },
      [](Graphic& g, bool b) { g.raycastTarget = b; });
}

}  // namespace hunt
