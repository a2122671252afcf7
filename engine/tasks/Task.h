#pragma once
// Timed sequences as C++20 coroutines. A Task is started on a component and runs until its first wait;
// the scheduler resumes it when the wait is over. Waits: seconds of game time, seconds of real time, one
// frame, or until a condition holds. A Task may co_await another Task, which runs as part of it.
// Never write a capturing lambda as a coroutine: its captures die with the lambda object.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Coroutine.h"

namespace engine {

class Component;
class TaskScheduler;
using TaskId = uint64_t;

namespace detail {
struct TaskEntry;
}

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::TaskEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(o._h) { o._h = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool IsValid() const { return static_cast<bool>(_h); }
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

    // Awaiting a task runs it inside the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{_h}; }

private:
    Handle _h;
};

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

struct TaskEntry {
    TaskId id = 0;
    Weak<Component> owner;
    bool hasOwner = false;
    Task::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    long frameRequested = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool executing = false;
    bool stopRequested = false;
    TaskScheduler* scheduler = nullptr;
};
}  // namespace detail

// --- waits ---
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
// Goes on at once when the condition already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns the running tasks of a world and resumes them once per frame.
class TaskScheduler {
public:
    using ClockFn = std::function<double()>;
    using FrameFn = std::function<long()>;
    using ErrorFn = std::function<void(const std::string&)>;

    TaskScheduler(ClockFn gameTime, ClockFn realTime, FrameFn frame, ErrorFn onError);
    ~TaskScheduler();

    // Runs the task to its first wait. owner may be null (a task of the world itself).
    TaskId Start(Component* owner, Task task);
    void Stop(TaskId id);
    void StopAllFor(const Component* owner);
    bool IsRunning(TaskId id) const;
    size_t RunningCount() const;

    // Resumes every task whose wait is over; tasks started meanwhile wait for the next call.
    void Tick();
    void Clear();

    double GameTime() const { return _gameTime(); }
    double RealTime() const { return _realTime(); }
    long Frame() const { return _frame(); }

private:
    void ResumeEntry(detail::TaskEntry& e);
    void Finish(detail::TaskEntry& e);
    void Compact();

    ClockFn _gameTime, _realTime;
    FrameFn _frame;
    ErrorFn _onError;
    std::vector<std::unique_ptr<detail::TaskEntry>> _entries;
    TaskId _nextId = 0;
    int _ticking = 0;
};

}  // namespace engine
