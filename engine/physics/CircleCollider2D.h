#pragma once
// A circle collider; the radius grows with the larger of the node's x and y scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
