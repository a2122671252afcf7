/*
 * Stores calls with an absolute due time and a rising sequence number; Tick takes out the due
 * ones, sorts them and runs them.
 */
#include "engine/sdk/DelayQueue.h"

#include <algorithm>

namespace engine::sdk {

void DelayQueue::Post(double delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    _items.push_back({Now() + std::max(0.0, delaySeconds), _nextSeq++, std::move(fn)});
}

void DelayQueue::Tick() {
    constexpr double kEps = 1e-7;
    const double now = Now();
    std::vector<Item> due;
    // Waiting items move to the front and the due tail leaves _items before anything runs, so a
    // call may Post without disturbing the loop.
    auto split = std::stable_partition(_items.begin(), _items.end(),
                                       [now](const Item& i) { return i.due > now + kEps; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
    _items.erase(split, _items.end());
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& item : due) item.fn();
}

}  // namespace engine::sdk
