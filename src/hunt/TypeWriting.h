#pragma once
// The letter-by-letter typing both typewriters share: whole UTF-8 characters, one every `speed` seconds
// of game time, so a paused game holds the text and a half-typed text never shows a broken character.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace hunt {

// Appends `text` to `txt` one character at a time [speed: s between characters]; ends early when `txt` dies.
Routine TypeText(Ref<Text> txt, std::string text, float speed);

}  // namespace hunt
