// The JSON reader, both doors: the document reader and the streaming one agree on what is too deep,
// and neither crashes on any text.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/core/JsonEvents.h"
#include "platform/core/JsonReader.h"

namespace {
struct Sink : hunt::JsonEvents {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = hunt::fuzz::Text(data, size);
  std::string documentError, streamError;
  const auto document = hunt::json::Parse(text, &documentError);
  Sink sink;
  const bool streamed = hunt::ReadJsonEvents(text, sink, streamError);
  // A text one door finds too deep the other must not take.
  const bool deepDocument = documentError.find("nested deeper") != std::string::npos;
  const bool deepStream = streamError.find("nested deeper") != std::string::npos;
  if ((deepDocument && streamed) || (deepStream && document)) std::abort();
  if (document) (void)document->dump();
  return 0;
}
