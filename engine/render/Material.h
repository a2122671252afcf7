#pragma once
// How a sprite renderer is tinted: a base colour, named colour properties ("_Color1".."_Color3") and an
// optional stack of layers, each a sprite tinted by one property. A box body is such a stack, so one
// material recolours all of its parts. Materials are shared values; a renderer asked for its own copy
// makes one on first use.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MaterialLayer {
    std::string sprite;         // sprite name; empty: the renderer's own sprite
    std::string colorProperty;  // tint property; empty: none
};

class Material {
public:
    explicit Material(std::string name_ = "Default") : name(std::move(name_)) {}

    std::string name;
    Color color = Color::White();
    // False for a shader that tints through the renderer's colour only (the bars' glass): the material
    // colour is kept for whoever reads it but not multiplied in again.
    bool multipliesColor = true;
    std::vector<MaterialLayer> layers;

    void SetColor(const std::string& property, Color c) { _colors[property] = c; }
    // White when the property was never set.
    Color GetColor(const std::string& property) const {
        auto it = _colors.find(property);
        return it == _colors.end() ? Color::White() : it->second;
    }
    bool HasProperty(const std::string& property) const { return _colors.count(property) > 0; }

private:
    std::map<std::string, Color> _colors;
};

}  // namespace engine
