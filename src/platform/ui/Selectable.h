#pragma once
// Base of the controls the player taps (Button, Toggle, Slider): its own interactable switch, and the
// rule that a control takes taps only while every panel group above it lets it.
#include <string_view>

#include "platform/core/Component.h"

namespace hunt {

class Selectable : public Component {
 public:
  // Its own switch, and every enabled CanvasGroup on its object and the ancestors is interactable.
  bool IsInteractable() const;
  // Interactable, enabled, and its object active in the hierarchy: a tap would reach it.
  bool IsPressable() const;

  // Registers `interactable` and the read-only `isInteractable` for the reflected class `typeName`.
  static void ReflectFields(std::string_view typeName);

  // The control's own switch (a greyed-out button is false).
  bool interactable = true;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
};

}  // namespace hunt
