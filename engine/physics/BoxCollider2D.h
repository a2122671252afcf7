#pragma once
// A rectangle collider centred on the offset, in the node's local units.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 GetSize() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) override;

private:
    Vec2 _size{1, 1};
};

}  // namespace engine
