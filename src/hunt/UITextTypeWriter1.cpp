/*
 * Picks a story by number and types it out: OnEnable and outside callers both go through
 * TypingEffect, which resets the text and hands the chosen story to the shared TypeText coroutine.
 */
#include "hunt/UITextTypeWriter1.h"

#include <utility>

#include "hunt/TypeWriting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {

void UITextTypeWriter1::OnEnable() { TypingEffect(PlayerPrefs::GetInt(keys::kUnlockLevel)); }

void UITextTypeWriter1::TypingEffect(int entry) {
  // Stopped before the text is cleared, since TypeText appends and an old run would mix its
  // letters into the new entry.
  StopCoroutine("PlayText");
  Value = entry;
  txt = gameObject().GetComponent<Text>();
  if (!txt) {
    Log::Warning("UITextTypeWriter1 on {}: no Text to type into", gameObject().Path());
    return;
  }
  txt->text.clear();
  if (Value < 1 || Value > static_cast<int>(story.size())) return;  // no such entry: the text stays empty
  // Entry 1 is story[0]; the coroutine gets its own copy of the string.
  StartCoroutine("PlayText", PlayText(story[static_cast<std::size_t>(Value - 1)]));
}

Routine UITextTypeWriter1::PlayText(std::string text) { return TypeText(txt, std::move(text), Speed); }

HUNT_REFLECT(UITextTypeWriter1) {
  r.Field("txt", &UITextTypeWriter1::txt)
      .Field("story", &UITextTypeWriter1::story)
      .Field("Speed", &UITextTypeWriter1::Speed)
      .Field("Value", &UITextTypeWriter1::Value)
      .Op("TypingEffect", &UITextTypeWriter1::TypingEffect);
}

}  // namespace hunt
