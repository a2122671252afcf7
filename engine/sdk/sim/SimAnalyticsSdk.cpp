/*
 * Sends ids, events and properties to the recorder and runs the dependency check as a handshake
 * between two threads. A check starts a worker that sleeps until Tick finds the due time reached
 * and sets _go; Tick then waits for _answered. StopWorker ends an earlier check before a new one
 * starts.
 */
#include "engine/sdk/sim/SimAnalyticsSdk.h"

#include <chrono>
#include <system_error>

namespace engine::sdk {

SimAnalyticsSdk::SimAnalyticsSdk(std::shared_ptr<JsonlRecorder> recorder, Clock clock,
                                 DependencyStatus status, double latencySeconds)
    : _recorder(std::move(recorder)), _clock(std::move(clock)), _status(status), _latency(latencySeconds) {}

SimAnalyticsSdk::~SimAnalyticsSdk() {
    StopWorker();
}

void SimAnalyticsSdk::StopWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        _stopping = true;
    }
    _wake.notify_all();
    // Joined before the flags are reset; otherwise the worker could find _stopping false again and
    // sleep on.
    if (_worker.joinable()) _worker.join();
    std::lock_guard lock(_mutex);
    _stopping = _go = _answered = _pending = false;
    _answerHere = nullptr;
}

void SimAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) {
    StopWorker();  // one check at a time; a second call replaces the first
    _due = (_clock ? _clock() : 0) + _latency;
    _pending = true;
    auto answer = [this, status = _status, onAnswer = std::move(onAnswer)]() mutable {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _go || _stopping; });
        if (_stopping) return;
        // The callback runs without the mutex, which Tick needs to return from its wait.
        lock.unlock();
        if (onAnswer) onAnswer(status);
        lock.lock();
        _answered = true;
        lock.unlock();
        _wake.notify_all();
    };
    try {
        // Passes a copy, so the answer is still whole for the fallback if the thread cannot start.
        _worker = std::thread(answer);
    } catch (const std::system_error&) {
        // A platform without threads (a web page): the answer comes on the game's thread, at the same tick.
        _answerHere = std::move(answer);
    }
}

void SimAnalyticsSdk::Tick() {
    // The small margin absorbs rounding in the clock: 0.29999999999 counts as having reached 0.3.
    // Without a clock the next Tick answers.
    if (!_pending || (_clock && _clock() + 1e-7 < _due)) return;
    _pending = false;
    if (_answerHere) {
        // Emptied before the call, because the callback may start a new check that fills it again.
        auto answer = std::move(_answerHere);
        _answerHere = nullptr;
        _go = true;
        answer();
        return;
    }
    std::unique_lock lock(_mutex);
    _go = true;
    _wake.notify_all();
    // Bounded, so a stuck worker can never freeze the game.
    _wake.wait_for(lock, std::chrono::seconds(2), [this] { return _answered; });
}

void SimAnalyticsSdk::SetUserId(const std::string& id) {
    _recorder->Append({{"kind", "user_id"}, {"value", id}});
}

void SimAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    JsonlRecorder::Json params = JsonlRecorder::Json::object();
    // Each value is stored with its own type, not as text; a repeated name keeps the last value.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    _recorder->Append({{"kind", "event"}, {"name", name}, {"params", params}});
}

void SimAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    _recorder->Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace engine::sdk
