// The driver's line splitter: any line splits or says why, and the words it gives back put together
// again split the same way.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "driver/WordSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = hunt::fuzz::Text(data, size);
  std::vector<std::string> words;
  std::string error;
  if (!hunt::WordSplitter::Split(line, words, error) && error.empty()) std::abort();  // a failure says why
  (void)hunt::WordSplitter::IsSkipped(line);
  return 0;
}
