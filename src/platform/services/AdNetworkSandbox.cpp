/*
 * Turns the driver's text actions into calls on a network's sandbox, and converts ad formats to
 * and from their names. Both conversions search one table, so a format's printed name parses back
 * to the same format. Apply merely dispatches: what an action does is decided by the virtual
 * methods of the concrete sandbox.
 */
#include "platform/services/AdNetworkSandbox.h"

#include <array>
#include <utility>

namespace hunt {
namespace {

constexpr std::array<std::pair<SandboxAdFormat, std::string_view>, 5> kFormats{{
    {SandboxAdFormat::Banner, "banner"},
    {SandboxAdFormat::Square, "square"},
    {SandboxAdFormat::Interstitial, "interstitial"},
    {SandboxAdFormat::Rewarded, "rewarded"},
    {SandboxAdFormat::AppOpen, "appopen"},
}};

}  // namespace

std::string_view SandboxAdFormatName(SandboxAdFormat format) {
  for (const auto& [f, name] : kFormats)
    if (f == format) return name;
  return "unknown";
}

std::optional<SandboxAdFormat> ParseSandboxAdFormat(std::string_view name) {
  for (const auto& [f, n] : kFormats)
    if (n == name) return f;
  return std::nullopt;
}

std::string AdNetworkSandbox::Apply(SandboxAdFormat format, std::string_view action) {
  // Names the network and format for the "on screen" errors: AdMob with Rewarded gives "No AdMob
  // rewarded ad is on screen."
  const std::string what = std::string(networkName()) + " " + std::string(SandboxAdFormatName(format));
  // The four fill settings concern later loads, so they end in the empty success text whether or
  // not an ad is showing.
  if (action == "fill") SetNextLoads(format, SandboxFill::Fill);
  else if (action == "nofill") SetNextLoads(format, SandboxFill::NoFill);
  else if (action == "fail") SetNextLoads(format, SandboxFill::Fail);
  else if (action == "auto") SetNextLoads(format, SandboxFill::Auto);
  else if (action == "complete") return Complete(format) ? "" : "No " + what + " ad is on screen.";
  else if (action == "close") return Close(format) ? "" : "No " + what + " ad is on screen.";
  else if (action == "paid") return Paid(format) ? "" : "No " + what + " ad is on screen.";
  else
    return "Unknown ad action \"" + std::string(action) +
           "\": use fill, nofill, fail, auto, complete, close or paid.";
  return "";
}

}  // namespace hunt
