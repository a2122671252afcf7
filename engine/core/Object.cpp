/*
 * Gives each object a process-wide id and a shared anchor, nulled on destruction so handles empty.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gNextInstanceId{1};
}

Object::Object() : _anchor(std::make_shared<detail::Anchor>()), _instanceId(gNextInstanceId++) {
    _anchor->ptr = this;
}

Object::~Object() {
    _anchor->ptr = nullptr;
}

}  // namespace engine
