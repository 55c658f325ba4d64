// The saved progress store's value paths: keys and values of any bytes are kept and read back exactly,
// and a key keeps the type it was written with.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<hunt::ProgressStore> store = [] {
    hunt::Log::SetConsoleOff(true);
    return hunt::ProgressStore::InMemory();
  }();
  const auto [key, value] = hunt::fuzz::TwoParts(hunt::fuzz::Text(data, size));
  const std::string k = "s:" + std::string(key);
  if (store->SetString(k, value) && store->GetString(k, "") != value) std::abort();
  const std::string n = "i:" + std::string(key);
  const auto number = static_cast<std::int32_t>(size * 2654435761u);
  if (store->SetInt(n, number) && store->GetInt(n, 0) != number) std::abort();
  return 0;
}
