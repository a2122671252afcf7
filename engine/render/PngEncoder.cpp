/*
 * Encodes a surface through a custom SDL stream whose callbacks append to the caller's string,
 * reached by the pointer kept in the stream.
 */
#include "engine/render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// An SDL stream that appends everything written to a string (PNG encoding only writes forward).
std::string& Sink(SDL_RWops* rw) {
    return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

}  // namespace

bool PngEncoder::Encode(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Sink(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        const Sint64 end = static_cast<Sint64>(Sink(c).size());
        // Accepts only seeks that leave the position at the end: with 100 bytes written,
        // RW_SEEK_SET to 100 gives 100 and to 0 gives -1.
        const bool atEnd = (whence == RW_SEEK_CUR && offset == 0) || (whence == RW_SEEK_END && offset == 0) ||
                           (whence == RW_SEEK_SET && offset == end);
        return atEnd ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        Sink(c).append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    // The 0 keeps SDL_image from closing the stream, so SDL_FreeRW below frees it exactly once.
    const bool ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    return ok;
}

}  // namespace engine
