// Box2D times each step and each island through the system clock, dozens of reads a frame, for a profile
// the game never reads: about a twelfth of a simulated play. The executable defines the timer and exports
// it (CMakeLists.txt), so the library's calls to it land here instead.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
