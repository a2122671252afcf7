#pragma once
// A polyline of a fixed width (ropes between linked screws). Each segment is a solid quad, or the
// sprite stretched along it when one is set (a sliced sprite keeps its end caps).
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;  // false: points are in this node's local space
    float width = 0.1f;         // world units
    Color color = Color::White();
    const Sprite* sprite = nullptr;

    void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
    void SetPosition(size_t index, Vec3 p) {
        if (index < points.size()) points[index] = p;
    }

    void Draw(RenderContext& ctx) override;
};

}  // namespace engine
