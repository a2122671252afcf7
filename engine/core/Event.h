#pragma once
// A multicast callback: handlers run in subscription order. Subscribing or unsubscribing from inside a
// handler is safe; a handler added during an invoke first runs on the next invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler h) {
        const Token t = ++_nextToken;
        _handlers.push_back({t, std::move(h)});
        return t;
    }
    void Unsubscribe(Token t) {
        for (auto& e : _handlers)
            if (e.token == t) e.token = 0;
        if (_depth == 0) Compact();
    }
    void Invoke(Args... a) const {
        ++_depth;
        const size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            if (_handlers[i].token == 0) continue;
            Handler h = _handlers[i].fn;  // a copy: the handler may unsubscribe itself
            h(a...);
        }
        if (--_depth == 0) const_cast<Event*>(this)->Compact();
    }
    bool HasSubscribers() const {
        for (const auto& e : _handlers)
            if (e.token != 0) return true;
        return false;
    }
    void Clear() {
        for (auto& e : _handlers) e.token = 0;
        if (_depth == 0) Compact();
    }

private:
    struct Entry {
        Token token;
        Handler fn;
    };
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> _handlers;
    Token _nextToken = 0;
    mutable int _depth = 0;
};

}  // namespace engine
