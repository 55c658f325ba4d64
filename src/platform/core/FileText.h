#pragma once
// Whole files as text, for the caches and documents the game keeps in its data folder: read under a size
// cap, and written through a temporary file renamed into place, so that an interrupted write never leaves
// a truncated file that a later run would take as whole. Failures are a sentence, never an exception.
#include <cstdint>
#include <limits>
#include <string>

namespace hunt {

// Reads the file at `path` into `text` [false, `text` untouched, with `error` set to "the file cannot be
// opened", "the file cannot be read" or "the answer is larger than N bytes" (checked before reading)].
bool ReadFileText(const std::string& path, std::string& text, std::string& error,
                  std::int64_t maxBytes = std::numeric_limits<std::int64_t>::max());

// Writes `text` to `path` whole: to `path` + ".part" first (its folders made), renamed over `path` once
// flushed [false, with `error` set and no temporary file left, when it could not be written].
bool WriteFileText(const std::string& path, const std::string& text, std::string& error);

}  // namespace hunt
