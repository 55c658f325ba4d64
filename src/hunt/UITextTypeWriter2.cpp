/*
 * Types a single story after a short delay: OnEnable schedules waitforone, which calls
 * TypingEffect, and that restarts the shared TypeText coroutine on a cleared text.
 */
#include "hunt/UITextTypeWriter2.h"

#include <utility>

#include "hunt/TypeWriting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace hunt {

void UITextTypeWriter2::OnEnable() {
  // Drops a call still pending from an earlier showing, so hiding and showing the object within
  // half a second restarts the wait and types once.
  CancelInvoke("waitforone");
  Invoke("waitforone", 0.5f);
}

void UITextTypeWriter2::waitforone() {
  if (!gameObject().activeInHierarchy()) return;  // hidden again before its turn came
  TypingEffect();
}

void UITextTypeWriter2::TypingEffect() {
  StopCoroutine("PlayText");
  txt = gameObject().GetComponent<Text>();
  if (!txt) {
    Log::Warning("UITextTypeWriter2 on {}: no Text to type into", gameObject().Path());
    return;
  }
  txt->text.clear();
  // PlayText takes the story by value, so assigning a new `story` during a run changes nothing
  // until TypingEffect is called again.
  StartCoroutine("PlayText", PlayText(story));
}

Routine UITextTypeWriter2::PlayText(std::string text) { return TypeText(txt, std::move(text), Speed); }

HUNT_REFLECT(UITextTypeWriter2) {
  r.Field("txt", &UITextTypeWriter2::txt)
      .Field("story", &UITextTypeWriter2::story)
      .Field("Speed", &UITextTypeWriter2::Speed)
      .Field("Value", &UITextTypeWriter2::Value)
      .Op("TypingEffect", &UITextTypeWriter2::TypingEffect)
      .Op("waitforone", &UITextTypeWriter2::waitforone);
}

}  // namespace hunt
