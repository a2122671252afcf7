#pragma once
// Moves a Vec3 along a path of offsets from its start value (shakes and punches). The path is drawn
// when the tween starts; it begins and ends at the start value, so the tween always comes to rest there.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class PathDriver final : public TweenDriver {
public:
    using Builder = std::function<std::vector<Vec3>()>;
    PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, Builder build,
               bool snapping = false);

    void Capture(bool relative) override;
    void Apply(float eased, int loopOffset) override;
    void ApplyFinal(bool atStart, int plays, bool incremental) override;

private:
    void Write(Vec3 v);

    std::function<Vec3()> _get;
    std::function<void(Vec3)> _set;
    Builder _build;
    bool _snapping;
    Vec3 _start{};
    std::vector<Vec3> _points;  // offsets, first and last are zero
};

}  // namespace engine
