#include "hunt/UITextTypeWriter2.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace hunt {
namespace {

// Bytes of the UTF-8 character that starts at `text[at]` (a stray byte counts as one).
std::size_t CharacterLength(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return at + n <= text.size() ? n : text.size() - at;
}

}  // namespace

void UITextTypeWriter2::OnEnable() {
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
  StartCoroutine("PlayText", PlayText(story));
}

Routine UITextTypeWriter2::PlayText(std::string text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = CharacterLength(text, at);
    if (!txt) co_return;
    txt->text.append(text, at, n);
    at += n;
    co_await WaitForSeconds(Speed);
  }
}

HUNT_REFLECT(UITextTypeWriter2) {
  r.Field("txt", &UITextTypeWriter2::txt)
      .Field("story", &UITextTypeWriter2::story)
      .Field("Speed", &UITextTypeWriter2::Speed)
      .Field("Value", &UITextTypeWriter2::Value)
      .Op("TypingEffect", &UITextTypeWriter2::TypingEffect)
      .Op("waitforone", &UITextTypeWriter2::waitforone);
}

}  // namespace hunt
