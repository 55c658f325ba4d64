#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"

namespace hunt {

HUNT_REFLECT(Text) {
  r.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
  Graphic::ReflectFields("Text");
}

}  // namespace hunt
