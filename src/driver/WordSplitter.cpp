/*
 * Cuts a command line into words in one pass over its characters, with two flags for being inside
 * a word and inside quotes. IsSkipped and Split share one idea of a blank. Split treats '#' as an
 * ordinary character, so comment lines have to be sorted out with IsSkipped beforehand.
 */
#include "driver/WordSplitter.h"

namespace hunt {
namespace {
// Counting '\r' as blank keeps a CRLF line ending out of the last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

bool WordSplitter::IsSkipped(std::string_view line) {
  for (char c : line) {
    if (IsBlank(c)) continue;
    return c == '#';
  }
  return true;
}

bool WordSplitter::Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;    // a word has started (possibly an empty quoted one: "")
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else if (c == '\\') {
        if (i + 1 >= line.size()) break;  // reported as an unclosed quote below
        const char next = line[++i];
        if (next != '"' && next != '\\') {
          error = "Unknown escape \\" + std::string(1, next) + " inside quotes: only \\\" and \\\\ are allowed.";
          return false;
        }
        word += next;
      } else {
        word += c;
      }
      continue;
    }
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      // The word may just have been moved from, so it is emptied before reuse.
      word.clear();
      inWord = false;
    } else if (c == '"') {
      inQuotes = true;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inQuotes) {
    error = "A double quote is not closed.";
    words.clear();
    return false;
  }
  // A word that runs to the end of the line has met no blank to store it.
  if (inWord) words.push_back(std::move(word));
  return true;
}

}  // namespace hunt
