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
  (void)hunt::RemoteConfigRecords::Read(hunt::fuzz::Text(data, size), records);
  hunt::RemoteValuesLoad again = hunt::RemoteConfigRecords::FallbackRecords();
  if (!hunt::RemoteConfigRecords::Read(hunt::RemoteConfigRecords::Write(records), again).ok()) std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
