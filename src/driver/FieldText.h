#pragma once
// Writing a registered field from a line of text, as the driver's `setfield` and the window's inspector
// both do: JSON when the text is JSON (5, 0.5, true, [1,2,3], "\"quoted\""), else the text as a string.
#include <string>

#include "platform/core/Reflection.h"

namespace hunt {

// Writes `field` of `holder` from `text` [returns "" or the error sentence; a refused write leaves the
// field as it was].
std::string WriteFieldText(const FieldInfo& field, Object& holder, const std::string& text);

}  // namespace hunt
