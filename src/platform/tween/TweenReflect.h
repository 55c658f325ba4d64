#pragma once
// Reflected fields of the tween library's types, for the classes that keep them as settings or state:
// an ease and a loop type read and written by name ("InOutSine", "Yoyo"), a tween handle read as the
// id of its running tween (null when none runs).
//
//   HUNT_REFLECT(BubbleFastNew) { TweenHandleField(r, "id", &BubbleFastNew::id); }
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace hunt {

// A field of an enumeration read and written by name through `nameOf` and `parse`; a write of an unknown
// name is refused with a sentence that says what it takes (`takes`), and keeps the value.
template <class T, class E>
void NamedEnumField(Reflect<T>& r, std::string name, E T::*member, std::string_view (*nameOf)(E),
                    bool (*parse)(std::string_view, E&), std::string takes) {
  r.JsonField(
      name, [member, nameOf](T& self) { return Json(std::string(nameOf(self.*member))); },
      [member, parse, name, takes](T& self, const Json& j) -> std::string {
        E value;
        if (!j.is_string() || !parse(j.get<std::string>(), value))
          return "Field " + name + " takes " + takes + ", not " + json::Text(j) + ".";
        self.*member = value;
        return "";
      });
}

// An ease field by name ("InOutSine").
template <class T>
void EaseField(Reflect<T>& r, std::string name, Ease T::*member) {
  NamedEnumField(r, std::move(name), member, &EaseName, &ParseEase, "an ease name such as \"InOutSine\"");
}

// A loop type field by name ("Restart", "Yoyo", "Incremental").
template <class T>
void LoopTypeField(Reflect<T>& r, std::string name, LoopType T::*member) {
  NamedEnumField(r, std::move(name), member, &LoopTypeName, &ParseLoopType, "Restart, Yoyo or Incremental");
}

// A tween handle, read-only: the running tween's id, or null when it has completed or been killed.
template <class T>
void TweenHandleField(Reflect<T>& r, std::string name, TweenHandle T::*member) {
  r.JsonField(std::move(name), [member](T& self) {
    const TweenHandle& h = self.*member;
    return h.alive() ? Json(h.id()) : Json(nullptr);
  });
}

}  // namespace hunt
