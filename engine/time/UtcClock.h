#pragma once
// The wall clock in UTC, injectable so tests and tools control "now".
#include <chrono>

namespace engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~UtcClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemUtcClock final : public UtcClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// The system's UTC time when the run began, moved on by a monotonic clock: setting the device clock
// during a run changes nothing until the next run, so no countdown can be run back or forward mid-game.
class MonotonicUtcClock final : public UtcClock {
public:
    MonotonicUtcClock()
        : _start(std::chrono::system_clock::now()), _steadyStart(std::chrono::steady_clock::now()) {}
    TimePoint Now() const override {
        return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::steady_clock::now() - _steadyStart);
    }

private:
    TimePoint _start;
    std::chrono::steady_clock::time_point _steadyStart;
};

// A clock that only moves when told to.
class ManualUtcClock final : public UtcClock {
public:
    explicit ManualUtcClock(TimePoint start = TimePoint(std::chrono::seconds(1798761600))) : _now(start) {}
    TimePoint Now() const override { return _now; }
    void Set(TimePoint t) { _now = t; }
    void Advance(std::chrono::duration<double> d) {
        _now += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
    }

private:
    TimePoint _now;
};

}  // namespace engine
