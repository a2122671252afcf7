/*
 * Converts dependency statuses to names and back by scanning one shared table, so both directions
 * agree.
 */
#include "engine/sdk/IAnalyticsSdk.h"

#include <array>
#include <utility>

namespace engine::sdk {

namespace {
// The size must equal the number of entries: a spare slot would hold a null name, which the string
// comparison in ParseDependencyStatus cannot take.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (auto& [s, n] : kNames)
        if (s == status) return n;
    // Reached only for a value outside the table.
    return "UnavailableOther";
}

// The match is exact and case-sensitive; out keeps its old value when nothing matches.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) {
    for (auto& [s, n] : kNames)
        if (name == n) {
            out = s;
            return true;
        }
    return false;
}

}  // namespace engine::sdk
