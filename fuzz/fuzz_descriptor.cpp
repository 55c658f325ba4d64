// The cross-promotion descriptor reader: any text gives a descriptor whose count matches its list, or
// none.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "crosspromo/CrossPromotion.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (hunt::Log::SetConsoleOff(true), true);
  (void)quiet;
  const auto d = hunt::CrossPromotion::parseResponse(std::string(hunt::fuzz::Text(data, size)));
  if (d && d->AppsCount != static_cast<int>(d->Items.size())) std::abort();
  hunt::Log::ClearCapture();
  return 0;
}
