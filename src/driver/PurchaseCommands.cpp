// iap: how the store answers the game's next in-app purchase.
#include <fmt/format.h>

#include <optional>
#include <string>

#include "driver/Driver.h"
#include "driver/DriverCommands.h"
#include "platform/services/PurchaseSandbox.h"
#include "platform/services/SandboxServices.h"

namespace hunt {
namespace {

// Only these exact lowercase words count; the empty result lets Iap answer with the accepted
// words.
std::optional<PurchaseResult> ParseOutcome(const std::string& word) {
  if (word == "complete") return PurchaseResult::Completed;
  if (word == "fail") return PurchaseResult::Failed;
  if (word == "cancel") return PurchaseResult::Cancelled;
  return std::nullopt;
}

// Every check comes before SetNext, so a refused command leaves the outcome set earlier in place.
Answer Iap(Driver& d, const CommandArgs& a) {
  if (a[0] != "next") return Answer::Fail(fmt::format("\"{}\" is not an iap action: next.", a[0]));
  const std::optional<PurchaseResult> outcome = ParseOutcome(a[1]);
  if (!outcome)
    return Answer::Fail(fmt::format("\"{}\" is not how a purchase ends: complete, fail or cancel.", a[1]));
  // Looked up on each call, because the services may have no purchase sandbox; the error then
  // names the mode in use.
  PurchaseSandbox* purchases = d.services().purchases();
  if (!purchases)
    return Answer::Fail(fmt::format("No purchase sandbox is installed (services.mode \"{}\").", d.services().mode()));
  purchases->SetNext(*outcome);
  return Answer::Ok();
}

}  // namespace

// The two 2s fix the argument count, which lets Iap read a[0] and a[1] without checking the size.
void AddPurchaseCommands(CommandTable& table) { table.Add("iap", "iap next <complete|fail|cancel>", 2, 2, Iap); }

}  // namespace hunt
