#pragma once
// Small levels built in code for the board tests, where an exact layout matters.
#include <algorithm>
#include <string>
#include <vector>

#include "game/component/level/LevelData.h"

namespace pinfall::test {

using nGame::eColorType;
using nGame::eScrewShape;
using nGame::nGameComponent::nLevel::BarRecord;
using nGame::nGameComponent::nLevel::BoxRecord;
using nGame::nGameComponent::nLevel::LayerRecord;
using nGame::nGameComponent::nLevel::LevelRecord;
using nGame::nGameComponent::nLevel::ScrewRecord;

// The id also becomes the name. The position is local to the bar, so a screw at x -1.4 on a bar at
// (0, 2) sits at (-1.4, 2) in the level.
inline ScrewRecord MakeScrew(const std::string& id, eColorType color, engine::Vec2 local,
                             eScrewShape shape = eScrewShape::Phillips) {
    ScrewRecord s;
    s.id = id;
    s.name = id;
    s.color = color;
    s.shape = shape;
    s.position = local;
    return s;
}

inline BarRecord MakeBar(const std::string& name, engine::Vec2 at, std::vector<ScrewRecord> screws,
                         float rotation = 0, const std::string& sprite = "board/bar_4") {
    BarRecord b;
    b.name = name;
    b.sprite = sprite;
    b.position = at;
    b.rotation = rotation;
    b.screws = std::move(screws);
    return b;
}

inline LayerRecord MakeLayer(int order, eColorType barColor, std::vector<BarRecord> bars) {
    LayerRecord l;
    l.name = "Layer " + std::to_string(order);
    l.layerOrder = order;
    l.barColor = barColor;
    l.bars = std::move(bars);
    return l;
}

inline LevelRecord MakeLevel(int slotCount, std::vector<BoxRecord> boxes, std::vector<LayerRecord> layers) {
    LevelRecord lv;
    lv.slotCount = slotCount;
    lv.boxes = std::move(boxes);
    lv.layers = std::move(layers);
    return lv;
}

// One layer; the screws two to a horizontal bar (at x -1.4 and 1.4), bars stacked 2 units apart from
// the top, so every bar hangs on two screws and no bar covers another screw.
inline LevelRecord PairedLevel(int slotCount, std::vector<BoxRecord> boxes,
                               const std::vector<std::pair<std::string, eColorType>>& screws) {
    std::vector<BarRecord> bars;
    for (size_t i = 0; i < screws.size(); i += 2) {
        std::vector<ScrewRecord> pair{MakeScrew(screws[i].first, screws[i].second, {-1.4f, 0})};
        if (i + 1 < screws.size())
            pair.push_back(MakeScrew(screws[i + 1].first, screws[i + 1].second, {1.4f, 0}));
        bars.push_back(
            MakeBar("Bar " + std::to_string(i / 2), {0, 6.5f - 2.0f * static_cast<float>(i / 2)}, pair));
    }
    return MakeLevel(slotCount, std::move(boxes), {MakeLayer(1, eColorType::Blue, std::move(bars))});
}

// `stacks` spots 8 units apart, each `layers` layers of `perLayer` bars of one sprite, all on the spot,
// each hanging on one red screw at its middle: the costliest board the stacking limits allow.
inline LevelRecord StackedLevel(const std::string& sprite, int perLayer, int layers, int stacks) {
    std::vector<LayerRecord> all;
    int n = 0;
    for (int l = 0; l < layers; ++l) all.push_back(MakeLayer(l + 1, static_cast<eColorType>(l % 10), {}));
    for (int st = 0; st < stacks; ++st)
        for (int l = 0; l < layers; ++l)
            for (int k = 0; k < perLayer; ++k, ++n) {
                const engine::Vec2 at{-12.0f + 8.0f * static_cast<float>(st % 4),
                                      8.0f - 8.0f * static_cast<float>(st / 4)};
                all[static_cast<size_t>(l)].bars.push_back(
                    MakeBar("Bar " + std::to_string(n), at,
                            {MakeScrew("s" + std::to_string(n), eColorType::Red, {0, 0})}, 0, sprite));
            }
    std::vector<BoxRecord> boxes;
    for (int i = 0; i < n; i += 3)
        boxes.push_back(BoxRecord{
            eColorType::Red,
            std::vector<eScrewShape>(static_cast<size_t>(std::min(3, n - i)), eScrewShape::Phillips)});
    return MakeLevel(5, std::move(boxes), std::move(all));
}

inline BoxRecord Box(eColorType c, std::vector<eScrewShape> shapes) {
    return BoxRecord{c, std::move(shapes)};
}
inline BoxRecord Box(eColorType c, int phillipsSlots) {
    return BoxRecord{c, std::vector<eScrewShape>(static_cast<size_t>(phillipsSlots), eScrewShape::Phillips)};
}

}  // namespace pinfall::test
