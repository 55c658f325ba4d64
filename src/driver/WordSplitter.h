#pragma once
// Splits one driver command line into words: words are separated by spaces (and tabs); a word in
// double quotes may hold spaces, with \" for a quote and \\ for a backslash inside. Quotes may also
// join a word with unquoted text next to it (ab"c d" is the one word `abc d`).
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class WordSplitter {
 public:
  // True for lines that carry no command: blank lines and comment lines (first non-blank character '#').
  static bool IsSkipped(std::string_view line);
  // Splits `line` into `words` [false, with `error` set to one sentence, for an unclosed quote or an
  // unknown escape inside quotes].
  static bool Split(std::string_view line, std::vector<std::string>& words, std::string& error);
};

}  // namespace hunt
