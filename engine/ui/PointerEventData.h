#pragma once
// What a UI pointer handler learns about one press or release. The node pointers are valid only for the
// duration of the call: a handler that keeps them must hold a Weak<Node>.
#include "engine/core/Math.h"

namespace engine {

class Node;

struct PointerEventData {
    Vec2 position;                // screen pixels, origin bottom-left, y up
    Vec2 canvasPosition;          // reference units, origin at the canvas centre, y up
    Node* pressedNode = nullptr;  // the handler node that took the press (null if none did)
    Node* hitNode = nullptr;      // the graphic under the pointer at this event (null over nothing)
};

}  // namespace engine
