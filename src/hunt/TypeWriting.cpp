#include "hunt/TypeWriting.h"

#include <cstddef>

namespace hunt {
namespace {

// Bytes of the UTF-8 character that starts at `text[at]` (a stray byte counts as one).
std::size_t CharacterLength(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return at + n <= text.size() ? n : text.size() - at;
}

}  // namespace

Routine TypeText(Ref<Text> txt, std::string text, float speed) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = CharacterLength(text, at);
    if (!txt) co_return;
    txt->text.append(text, at, n);
    at += n;
    co_await WaitForSeconds(speed);
  }
}

}  // namespace hunt
