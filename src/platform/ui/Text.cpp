/*
 * Exposes a text's own fields by name to reflection, then those inherited from Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(Text) {
  r.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment)
      .Field("fontStyle", &Text::fontStyle);
  Graphic::ReflectFields("Text");
}

}  // namespace hunt
