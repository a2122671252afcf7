#pragma once
// An analytics SDK for tests: keeps every call; the dependency check is answered by the test, on a
// thread of its choice.
#include <functional>
#include <thread>

#include "engine/sdk/IAnalyticsSdk.h"

namespace engine::sdk {

class FakeAnalyticsSdk final : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::string userId;
    int dependencyChecks = 0;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) override {
        ++dependencyChecks;
        _onAnswer = std::move(onAnswer);
    }
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties.emplace_back(name, value);
    }

    // Answers the pending dependency check from a worker thread, as the real SDK does, and waits for it.
    bool AnswerOnWorker(DependencyStatus status) {
        if (!_onAnswer) return false;
        auto cb = std::move(_onAnswer);
        _onAnswer = nullptr;
        std::thread worker([cb, status] { cb(status); });
        worker.join();
        return true;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }
    const Event* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }

private:
    std::function<void(DependencyStatus)> _onAnswer;
};

}  // namespace engine::sdk
