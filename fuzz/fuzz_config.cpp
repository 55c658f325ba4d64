// The ad configuration document's reader and its application to the records: any text is read or
// refused, and the records it leaves always write out as a document that reads back cleanly.
#include <cstdlib>

#include "FuzzInput.h"
#include "ads/RemoteConfigRecords.h"
#include "platform/core/Log.h"

namespace {

// The records written out and read back over the fallback records: clean [false when not].
bool RoundTrips(const hunt::RemoteValuesLoad& records) {
  hunt::RemoteValuesLoad again = hunt::RemoteConfigRecords::FallbackRecords();
  return hunt::RemoteConfigRecords::Read(hunt::RemoteConfigRecords::Write(records), again).ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Text refused whole leaves the fallback records untouched, so their round trip is checked once here
  // rather than for every such input.
  static const bool ready = (hunt::Log::SetConsoleOff(true), RoundTrips(hunt::RemoteConfigRecords::FallbackRecords()));
  if (!ready) std::abort();
  hunt::RemoteValuesLoad records = hunt::RemoteConfigRecords::FallbackRecords();
  if (hunt::RemoteConfigRecords::Read(hunt::fuzz::Text(data, size), records).parsed && !RoundTrips(records))
    std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
