#pragma once
// The last good reading of a file, kept for every world of the process while the file's bytes stay the
// same: a farm makes thousands of worlds, and each would parse the same bytes again. A reading that
// failed is not kept, so its errors are told again each time.
#include <mutex>
#include <optional>
#include <string>

namespace engine {

template <class T>
class KeptReading {
public:
    // The value read from exactly these bytes before, if it was kept.
    std::optional<T> Find(const std::string& bytes) const {
        std::lock_guard<std::mutex> hold(_lock);
        if (_value && _bytes == bytes) return _value;
        return std::nullopt;
    }
    void Keep(std::string bytes, T value) {
        std::lock_guard<std::mutex> hold(_lock);
        _bytes = std::move(bytes);
        _value = std::move(value);
    }

private:
    mutable std::mutex _lock;
    std::string _bytes;
    std::optional<T> _value;
};

}  // namespace engine
