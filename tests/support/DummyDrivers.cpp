// Every test program runs on SDL's dummy video and sound drivers, however it is started (CTest passes
// only the first of its environment entries to discovered tests). A driver chosen outside is kept.
#include <cstdlib>

namespace {

const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
