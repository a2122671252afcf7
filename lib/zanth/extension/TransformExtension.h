#pragma once
// Row layout and clean-up of a node's children.
#include <string>

namespace engine {
class Node;
}

namespace lib::zanth::Extension {

struct TransformExtension {
    // Child i of c at (i * space - (c - 1) * space * 0.5, 0, 0): a row centred on the parent.
    static void RepositionChildHorizontal(engine::Node* t, float space);
    // Destroys every child, last first; the destruction takes effect at the end of the frame.
    static void DestroyAllChildren(engine::Node* t);
};

struct NodeExtension {
    // The child called name (a slash-separated path reaches deeper), or null.
    static engine::Node* GetChildWithName(engine::Node* obj, const std::string& name);
};

}  // namespace lib::zanth::Extension
