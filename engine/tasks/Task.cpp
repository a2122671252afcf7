/*
 * Runs coroutines from a per-frame tick. Start moves a task's frame into an entry and resumes it;
 * each wait then records in that entry what it waits for, and Tick resumes the entry's innermost
 * coroutine once that holds. Awaited children share their root's entry, so a whole chain counts as
 * one task with one id and one pending wait.
 */
#include "engine/tasks/Task.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Task::~Task() {
    if (_h) _h.destroy();
}

// A finished child hands control straight back to its parent, which becomes the coroutine to
// resume next. Only a root, having no continuation, marks the entry done.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->current = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    // The child needs the entry before it runs, since its own waits look it up through its
    // promise.
    cp.entry = parent.promise().entry;
    cp.continuation = parent;
    if (cp.entry) cp.entry->current = child;
    return child;
}

void Task::ChildAwaiter::await_resume() {
    // Passes a child's failure on to the awaiting task, which may catch it; uncaught, it climbs to
    // the root and is reported in Finish.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace {
detail::TaskEntry& EntryOf(Task::Handle h) {
    auto* e = h.promise().entry;
    if (!e) throw std::logic_error("a wait was awaited outside a started task");
    e->current = h;
    return *e;
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const {
    auto& e = EntryOf(h);
    e.wait = detail::WaitKind::GameTime;
    e.until = e.scheduler->GameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
    auto& e = EntryOf(h);
    e.wait = detail::WaitKind::RealTime;
    e.until = e.scheduler->RealTime() + seconds;
}

void NextFrame::await_suspend(Task::Handle h) const {
    auto& e = EntryOf(h);
    e.wait = detail::WaitKind::NextFrame;
    e.frameRequested = e.scheduler->Frame();
}

void WaitUntil::await_suspend(Task::Handle h) const {
    auto& e = EntryOf(h);
    e.wait = detail::WaitKind::Until;
    // await_ready has already tested the condition in this frame, so the next test waits for a
    // later one.
    e.predicate = condition;
    e.frameRequested = e.scheduler->Frame();
}

TaskScheduler::TaskScheduler(ClockFn gameTime, ClockFn realTime, FrameFn frame, ErrorFn onError)
    : _gameTime(std::move(gameTime)),
      _realTime(std::move(realTime)),
      _frame(std::move(frame)),
      _onError(std::move(onError)) {}

TaskScheduler::~TaskScheduler() {
    Clear();
}

TaskId TaskScheduler::Start(Component* owner, Task task) {
    // Real ids begin at 1, so 0 can stand for no task.
    if (!task.IsValid()) return 0;
    auto entry = std::make_unique<detail::TaskEntry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->root = task.Release();
    entry->current = entry->root;
    entry->scheduler = this;
    entry->root.promise().entry = entry.get();
    detail::TaskEntry& e = *entry;
    _entries.push_back(std::move(entry));
    // Copied out because Compact frees the entry if the task ended before its first wait.
    const TaskId id = e.id;
    ResumeEntry(e);
    if (_ticking == 0) Compact();
    return id;
}

void TaskScheduler::ResumeEntry(detail::TaskEntry& e) {
    e.wait = detail::WaitKind::None;
    e.predicate = nullptr;
    e.executing = true;
    e.current.resume();
    e.executing = false;
    // Picks up a stop asked for while the coroutine was running, now that it is suspended and can
    // be destroyed.
    if (e.done || e.stopRequested) Finish(e);
}

void TaskScheduler::Finish(detail::TaskEntry& e) {
    if (e.executing) {
        // A task stopping itself: its frame is running, so it is freed once it suspends.
        e.stopRequested = true;
        return;
    }
    e.done = true;
    if (e.root) {
        // A task stopped midway is not at its end, so it reports no error.
        if (e.root.done() && e.root.promise().exception && _onError) {
            try {
                std::rethrow_exception(e.root.promise().exception);
            } catch (const std::exception& ex) {
                _onError(std::string("a timed sequence failed: ") + ex.what());
            } catch (...) {
                _onError("a timed sequence failed");
            }
        }
        auto root = e.root;
        e.root = {};
        root.destroy();
    }
}

void TaskScheduler::Stop(TaskId id) {
    for (auto& e : _entries)
        if (e->id == id && !e->done) Finish(*e);
    // During a tick, entries are only marked done; erasing them would shift the indices Tick is
    // walking.
    if (_ticking == 0) Compact();
}

void TaskScheduler::StopAllFor(const Component* owner) {
    for (auto& e : _entries)
        if (!e->done && e->hasOwner && e->owner.Get() == owner) Finish(*e);
    if (_ticking == 0) Compact();
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](auto& e) { return e->id == id && !e->done; });
}

size_t TaskScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->done; }));
}

void TaskScheduler::Tick() {
    ++_ticking;
    // The count is fixed up front, so tasks started during this pass are left for the next. The
    // entries are held by pointer, so e stays valid even if the vector grows.
    const size_t n = _entries.size();
    const double now = GameTime();
    const double realNow = RealTime();
    const long frame = Frame();
    constexpr double kEps = 1e-7;
    for (size_t i = 0; i < n; ++i) {
        detail::TaskEntry& e = *_entries[i];
        if (e.done) continue;
        // hasOwner tells an owner that has died from a task started without one, which runs on.
        if (e.hasOwner && !e.owner) {
            Finish(e);
            continue;
        }
        bool ready = false;
        switch (e.wait) {
            case detail::WaitKind::None:
                ready = false;
                break;
            case detail::WaitKind::NextFrame:
                ready = frame > e.frameRequested;
                break;
            case detail::WaitKind::GameTime:
                // The small tolerance keeps rounding in the summed clock from costing an extra
                // frame: a wait until 0.5 ends at 0.49999999.
                ready = now + kEps >= e.until;
                break;
            case detail::WaitKind::RealTime:
                ready = realNow + kEps >= e.until;
                break;
            case detail::WaitKind::Until:
                // The frame test comes first, so a second tick within one frame does not call the
                // predicate again.
                ready = frame > e.frameRequested && e.predicate && e.predicate();
                break;
        }
        if (ready) ResumeEntry(e);
    }
    --_ticking;
    Compact();
}

void TaskScheduler::Compact() {
    std::erase_if(_entries, [](auto& e) { return e->done; });
}

void TaskScheduler::Clear() {
    for (auto& e : _entries)
        if (!e->done) {
            e->done = true;
            if (e->root) {
                auto root = e->root;
                e->root = {};
                root.destroy();
            }
        }
    _entries.clear();
}

}  // namespace engine
