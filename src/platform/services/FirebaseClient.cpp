/*
 * Converts dependency statuses to and from their names through one table, so the two directions
 * cannot disagree.
 */
#include "platform/services/FirebaseClient.h"

#include <array>
#include <utility>

namespace hunt {
namespace {
// A status without a row here would be named "UnavailableOther" and its own name would not parse;
// a new row also needs the array size raised.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "UnavailableOther";
}

// The match is exact and case-sensitive: "Available" parses, "available" gives nothing.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  for (const auto& [s, n] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

}  // namespace hunt
