#pragma once
// The analytics SDK: events with typed parameters, user properties and the user id. Its dependency
// check answers on a worker thread; everything else is called on the main thread.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

using AnalyticsValue = std::variant<std::string, double, long long>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
// False for a name that is not one of the statuses.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    // onAnswer runs once, on a worker thread; it must only touch thread-safe state.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace engine::sdk
