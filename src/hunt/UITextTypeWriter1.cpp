#include "hunt/UITextTypeWriter1.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace hunt {
namespace {

// Bytes of the UTF-8 character that starts at `text[at]` (a stray byte counts as one).
std::size_t CharacterLength(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return at + n <= text.size() ? n : text.size() - at;
}

}  // namespace

void UITextTypeWriter1::OnEnable() { TypingEffect(PlayerPrefs::GetInt(keys::kUnlockLevel)); }

void UITextTypeWriter1::TypingEffect(int entry) {
  StopCoroutine("PlayText");
  Value = entry;
  txt = gameObject().GetComponent<Text>();
  if (!txt) {
    Log::Warning("UITextTypeWriter1 on {}: no Text to type into", gameObject().Path());
    return;
  }
  txt->text.clear();
  if (Value < 1 || Value > static_cast<int>(story.size())) return;  // no such entry: the text stays empty
  StartCoroutine("PlayText", PlayText(story[static_cast<std::size_t>(Value - 1)]));
}

Routine UITextTypeWriter1::PlayText(std::string text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = CharacterLength(text, at);
    if (!txt) co_return;
    txt->text.append(text, at, n);
    at += n;
    co_await WaitForSeconds(Speed);
  }
}

HUNT_REFLECT(UITextTypeWriter1) {
  r.Field("txt", &UITextTypeWriter1::txt)
      .Field("story", &UITextTypeWriter1::story)
      .Field("Speed", &UITextTypeWriter1::Speed)
      .Field("Value", &UITextTypeWriter1::Value)
      .Op("TypingEffect", &UITextTypeWriter1::TypingEffect);
}

}  // namespace hunt
