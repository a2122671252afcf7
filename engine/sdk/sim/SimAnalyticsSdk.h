#pragma once
// The local analytics stand-in: every event, user property and user id goes to analytics.jsonl as one
// JSON object per line. The dependency check answers from its own worker thread once its latency has
// passed on the world's real time: Tick releases the worker and waits for its answer, so a headless run
// (which steps time faster than the wall clock) gets the answer at the same frame every time. The worker
// is joined when the stand-in is destroyed; a pending answer is then dropped.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/ITickable.h"
#include "engine/sdk/sim/JsonlRecorder.h"

namespace engine::sdk {

class SimAnalyticsSdk final : public IAnalyticsSdk, public ITickable {
public:
    using Clock = std::function<double()>;
    SimAnalyticsSdk(std::shared_ptr<JsonlRecorder> recorder, Clock clock, DependencyStatus status,
                    double latencySeconds);
    ~SimAnalyticsSdk() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) override;
    void SetUserId(const std::string& id) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void Tick() override;
    JsonlRecorder& Recorder() { return *_recorder; }

private:
    void StopWorker();

    std::shared_ptr<JsonlRecorder> _recorder;
    Clock _clock;
    DependencyStatus _status;
    double _latency;
    std::thread _worker;
    std::function<void()> _answerHere;  // the answer, where no thread could be started
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _pending = false;
    double _due = 0;
    bool _go = false;
    bool _answered = false;
    bool _stopping = false;
};

}  // namespace engine::sdk
