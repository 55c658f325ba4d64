// The ad configuration document's reader and its application to the records: any text is read or
// refused, and the records it leaves always write out as a document that reads back cleanly.
#include <cstdlib>

#include "FuzzInput.h"
#include "ads/RemoteConfigRecords.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (hunt::Log::SetConsoleOff(true), true);
  (void)quiet;
  hunt::RemoteValuesLoad records = hunt::RemoteConfigRecords::FallbackRecords();
  // Text refused whole leaves the fallback records untouched; their round trip is made once, by the
  // empty input libFuzzer runs first.
  if (!hunt::RemoteConfigRecords::Read(hunt::fuzz::Text(data, size), records).parsed && size > 0) {
    hunt::Log::ClearCapture();
    return 0;
  }
  hunt::RemoteValuesLoad again = hunt::RemoteConfigRecords::FallbackRecords();
  if (!hunt::RemoteConfigRecords::Read(hunt::RemoteConfigRecords::Write(records), again).ok()) std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
