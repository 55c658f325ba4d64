/*
 * Decides whether a control takes taps, from its own switch, the panel groups and its active
 * state, and registers the switch and the group-aware answer under a subclass's name.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FieldAccessor.h"

namespace hunt {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::IsPressable() const { return isActiveAndEnabled() && IsInteractable(); }

void Selectable::ReflectFields(std::string_view typeName) {
  FieldAccessor::Add<Selectable, bool>(
      typeName, "interactable", [](const Selectable& s) { return s.interactable; },
      [](Selectable& s, bool b) { s.interactable = b; });
  // Read-only because it is derived: it changes through the switch or the groups.
  FieldAccessor::AddReadOnly<Selectable, bool>(typeName, "isInteractable",
                                               [](const Selectable& s) { return s.IsInteractable(); });
}

}  // namespace hunt
