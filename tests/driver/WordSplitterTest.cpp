/*
 * Checks how a command line is cut into words and which lines are passed over. IsSkipped judges a
 * line as a whole, so '#' marks a comment only as its first non-blank character; to Split it is
 * ordinary text.
 */
#include "driver/WordSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt {
namespace {

struct SplitCase {
  std::string line;
  std::vector<std::string> words;
};

TEST(WordSplitter, SplitsAtSpacesAndKeepsQuotedWordsWhole) {
  // Quotes may open inside a word: a"b c"d is the single word "ab cd". An empty pair of quotes
  // still yields a word.
  const std::vector<SplitCase> cases = {
      {"step 1", {"step", "1"}},
      {"  step\t 1   60  ", {"step", "1", "60"}},
      {"step 1\r", {"step", "1"}},  // a script saved with Windows line ends
      {R"(setfield DriverProbe.label "hello there")", {"setfield", "DriverProbe.label", "hello there"}},
      {R"(set name "say \"hi\"")", {"set", "name", R"(say "hi")"}},
      {R"(set path "C:\\games\\hunt")", {"set", "path", R"(C:\games\hunt)"}},
      {R"(set empty "")", {"set", "empty", ""}},
      {R"(call a"b c"d)", {"call", "ab cd"}},
      {"call A.b #notacomment", {"call", "A.b", "#notacomment"}},
      {R"(set k \n)", {"set", "k", R"(\n)"}},  // backslashes outside quotes are plain text
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(WordSplitter::Split(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(WordSplitter, RefusesUnclosedQuotesAndUnknownEscapes) {
  // The first two never close their quote; the third does, and is refused for its \t alone.
  for (const std::string line : {R"(set k "open)", R"(set k "ends in backslash\)", R"(set k "tab\t")"}) {
    // After a refusal only the return value and the sentence are checked, not what the list holds.
    std::vector<std::string> words{"stale"};
    std::string error;
    EXPECT_FALSE(WordSplitter::Split(line, words, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(WordSplitter, SkipsBlankAndCommentLinesOnly) {
  EXPECT_TRUE(WordSplitter::IsSkipped(""));
  EXPECT_TRUE(WordSplitter::IsSkipped("   \t\r"));
  EXPECT_TRUE(WordSplitter::IsSkipped("# load the scene"));
  EXPECT_TRUE(WordSplitter::IsSkipped("   #> {\"ok\":true}"));
  EXPECT_FALSE(WordSplitter::IsSkipped("step 1 # trailing text is a word, not a comment"));
  EXPECT_FALSE(WordSplitter::IsSkipped(" quit"));
}

}  // namespace
}  // namespace hunt
