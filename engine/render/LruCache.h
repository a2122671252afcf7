#pragma once
// A small least-recently-used map: lookups refresh an entry, inserts beyond the capacity drop the
// stalest entries through the release callback (the render device frees textures with it).
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class LruCache {
public:
    LruCache(size_t capacity, std::function<void(V&)> release)
        : _capacity(capacity), _release(std::move(release)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // Null when absent; a hit becomes the most recent entry.
    V* Find(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }
    // Inserts (or replaces) and returns the stored value; may evict older entries.
    V& Put(const K& key, V value) {
        if (auto it = _index.find(key); it != _index.end()) {
            if (_release) _release(it->second->second);
            _order.erase(it->second);
            _index.erase(it);
        }
        _order.emplace_front(key, std::move(value));
        _index[key] = _order.begin();
        while (_order.size() > _capacity && _order.size() > 1) {
            auto& last = _order.back();
            if (_release) _release(last.second);
            _index.erase(last.first);
            _order.pop_back();
        }
        return _order.front().second;
    }
    void Clear() {
        if (_release)
            for (auto& e : _order) _release(e.second);
        _order.clear();
        _index.clear();
    }
    size_t Size() const { return _order.size(); }
    size_t Capacity() const { return _capacity; }

private:
    using Entry = std::pair<K, V>;
    size_t _capacity;
    std::function<void(V&)> _release;
    std::list<Entry> _order;
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash> _index;
};

}  // namespace engine
