/*
 * Makes the level's list of screw boxes and deals its colours and shapes out to the screws.
 * RandomBoxData starts a list, AddScrewShape changes shapes in it, and BoxDataToScrewColor hands
 * its slots to the screws; AutoBoxData goes the other way, from coloured screws to boxes. They
 * meet in the Level's _boxDatas and in the screws list, which RefreshScrews must refill when the
 * hierarchy changes. Box commands build a local list and store it as their last step, so a refusal
 * leaves the old one. Draws use the world's generator and shuffles a separate one, so the order of
 * commands affects the result for a given seed.
 */
#include "game/tools/LevelEditorHelper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "lib/zanth/extension/ListExtension.h"

namespace nGame::nTools {

using nGameComponent::nLayer::GameLayer;
using nGameComponent::nScrewBox::ScrewBoxData;

namespace {

// Colour ids run from 0 to kColorCount - 1; the colour pools below are filled and refilled from
// this.
constexpr std::array<int, kColorCount> AllColours() {
    std::array<int, kColorCount> all{};
    for (int i = 0; i < kColorCount; ++i) all[static_cast<size_t>(i)] = i;
    return all;
}

// A group size of sortData: digits only (blanks around them allowed), so 0 or more.
bool ParseGroupSize(std::string_view part, int& out) {
    // Trims blanks and tabs, so " 12 " gives 12, while an empty or blank part, "-3" and "1 2" are
    // refused.
    const auto first = part.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    part = part.substr(first, part.find_last_not_of(" \t") - first + 1);
    // Nine digits at most, so the largest value is 999999999 and fits a 32-bit int.
    if (part.size() > 9 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return std::from_chars(part.data(), part.data() + part.size(), out).ec == std::errc();
}

// The pointer leads into the caller's vector and holds only until that vector is resized; null
// means no Phillips slot is left.
eScrewShape* FirstPlain(std::vector<eScrewShape>& shapes) {
    auto it = std::find(shapes.begin(), shapes.end(), eScrewShape::Phillips);
    return it == shapes.end() ? nullptr : &*it;
}

}  // namespace

// The lookup is kept in a weak reference and repeated when that is empty, so callers still have to
// handle null.
nGameComponent::nLevel::Level* LevelEditorHelper::Level() {
    if (!_level) _level = GetNode()->GetComponent<nGameComponent::nLevel::Level>();
    return _level.Get();
}

// Takes a snapshot: screws added later are unknown to the commands using WorkingScrews until this
// runs again.
void LevelEditorHelper::RefreshScrews() {
    screws.clear();
    for (Screw* s : GetNode()->GetComponentsInChildren<Screw>(false)) screws.emplace_back(s);
}

// Always returns false, so a command can log and leave with a single return statement.
bool LevelEditorHelper::Fail(const std::string& command, const std::string& what) {
    GetWorld().GetLog().Error(ErrorLine(command, what));
    return false;
}

// Half-open range: Draw(0, n) gives a valid index for n entries, and n must be above 0.
int LevelEditorHelper::Draw(int minInclusive, int maxExclusive) {
    return GetWorld().GetRandom().Range(minInclusive, maxExclusive);
}

// Uses its own generator, so shuffling a longer or shorter list does not shift the numbers Draw
// gives afterwards.
template <class List>
void LevelEditorHelper::Shuffle(List& list) {
    lib::zanth::Extension::ListExtension::Shuffle(list, [this](size_t bound) {
        return static_cast<size_t>(_shuffleRandom.Range(0, static_cast<int>(bound)));
    });
}

// Highest layer first; equal orders keep hierarchy order.
std::vector<GameLayer*> LevelEditorHelper::LayersInOrder() {
    std::vector<GameLayer*> layers = GetNode()->GetComponentsInChildren<GameLayer>(false);
    std::stable_sort(layers.begin(), layers.end(),
                     [](GameLayer* a, GameLayer* b) { return a->layerOrder > b->layerOrder; });
    return layers;
}

// Leaves out screws destroyed since the last refresh, so the result may be shorter than the screws
// list.
std::vector<LevelEditorHelper::Screw*> LevelEditorHelper::WorkingScrews() const {
    std::vector<Screw*> out;
    for (const auto& w : screws)
        if (Screw* s = w.Get()) out.push_back(s);
    return out;
}

// Makes boxes that fit the screws as they are coloured now, grouping each colour by threes in
// visiting order and copying the screws' shapes into the slots.
bool LevelEditorHelper::AutoBoxData() {
    auto* level = Level();
    if (!level) return Fail("AutoBoxData", "no Level on this node");
    // The visiting order: layer by layer from the top, each layer's screws shuffled.
    std::vector<Screw*> order;
    for (GameLayer* layer : LayersInOrder()) {
        std::vector<Screw*> own = layer->GetNode()->GetComponentsInChildren<Screw>(false);
        Shuffle(own);
        order.insert(order.end(), own.begin(), own.end());
    }
    if (order.empty()) return Fail("AutoBoxData", "the level has no screws to make boxes for");
    // Runs parallel to order; true means the screw is not in a box yet.
    std::vector<bool> pooled(order.size(), true);
    std::vector<ScrewBoxData> boxes;
    // Each unboxed screw opens a box and collects the next two of its colour. Colour ids 2, 5, 2,
    // 2, 5 give a box of colour 2 from screws 0, 2 and 3, then one of colour 5 with only two slots
    // from screws 1 and 4.
    for (size_t i = 0; i < order.size(); ++i) {
        if (!pooled[i]) continue;
        pooled[i] = false;
        ScrewBoxData box{order[i]->ScrewId, {order[i]->screwShape}};
        // Starting from 0 is harmless, since all screws before i are already out of the pool.
        for (size_t j = 0; j < order.size() && box.shapes.size() < 3; ++j)
            if (pooled[j] && order[j]->ScrewId == box.screwId) {
                box.shapes.push_back(order[j]->screwShape);
                pooled[j] = false;
            }
        boxes.push_back(std::move(box));
    }
    level->_boxDatas = std::move(boxes);
    return true;
}

// Makes one box of three Phillips slots for every three screws, rounded up: 10 screws get 4 boxes
// with 12 slots. The screws are counted from the list as last refreshed and are not recoloured.
bool LevelEditorHelper::RandomBoxData() {
    auto* level = Level();
    if (!level) return Fail("RandomBoxData", "no Level on this node");
    int n = static_cast<int>(WorkingScrews().size());
    if (n == 0) return Fail("RandomBoxData", "the level has no screws to make boxes for");
    constexpr auto kAll = AllColours();
    std::vector<int> pool(kAll.begin(), kAll.end());
    std::vector<ScrewBoxData> boxes;
    while (n > 0) {
        // The pool is refilled only once it is empty, so no colour comes a second time until each
        // has been used once.
        if (pool.empty()) pool.assign(kAll.begin(), kAll.end());
        const int k = Draw(0, static_cast<int>(pool.size()));
        const int colour = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
        boxes.push_back({colour, {eScrewShape::Phillips, eScrewShape::Phillips, eScrewShape::Phillips}});
        // Takes at most what is left, so n ends at exactly 0: 10, 7, 4, 1, 0.
        n -= std::min(n, 3);
    }
    level->_boxDatas = std::move(boxes);
    return true;
}

// Sets how many slots have this shape instead of adding to them: earlier ones go back to Phillips
// first, and a count of 0 only removes them. Slots of other special shapes are not touched.
bool LevelEditorHelper::AddScrewShape(eScrewShape shape, int count) {
    auto* level = Level();
    if (!level) return Fail("AddScrewShape", "no Level on this node");
    std::vector<ScrewBoxData> boxes = level->_boxDatas;
    for (auto& box : boxes)
        for (auto& entry : box.shapes)
            if (entry == shape) entry = eScrewShape::Phillips;
    if (count > 0) {
        int plain = 0;
        // Counted after the reset, so the slots just freed are available again.
        for (const auto& box : boxes)
            plain +=
                static_cast<int>(std::count(box.shapes.begin(), box.shapes.end(), eScrewShape::Phillips));
        if (plain < count)
            return Fail("AddScrewShape", "the boxes have " + std::to_string(plain) + " Phillips slots for " +
                                             std::to_string(count) + " " + ToString(shape) + " placements");
        int placed = 0, misses = 0;
        // Each round draws a box and takes its first Phillips slot, so a box can receive the shape
        // more than once.
        while (placed < count) {
            eScrewShape* slot =
                FirstPlain(boxes[static_cast<size_t>(Draw(0, static_cast<int>(boxes.size())))].shapes);
            // Misses are counted over the whole command, not per placement. Once they are used up,
            // a draw that hits a full box falls through to the scan below, which takes the first
            // free slot in box order.
            if (!slot && ++misses <= kMaxMisses) continue;
            for (size_t b = 0; !slot && b < boxes.size(); ++b) slot = FirstPlain(boxes[b].shapes);
            *slot = shape;
            ++placed;
        }
    }
    level->_boxDatas = std::move(boxes);
    return true;
}

// Deals the box slots to the screws. sortData cuts the queue of slots into groups, each group is
// shuffled within itself, and the groups then go to the screws from least to most covered. All
// checks come before the first screw is changed.
bool LevelEditorHelper::BoxDataToScrewColor() {
    const char* kCommand = "BoxDataToScrewColor";
    auto* level = Level();
    if (!level) return Fail(kCommand, "no Level on this node");
    RefreshScrews();
    const std::vector<Screw*> all = WorkingScrews();
    // The group sizes; an empty part is a part too, and must be a number like any other.
    std::vector<int> groups;
    size_t start = 0;
    // The index only serves the message and counts from 1. "6,,3" fails at part 2, and a trailing
    // comma leaves an empty last part that fails too.
    for (int index = 1;; ++index) {
        const size_t comma = sortData.find(',', start);
        const std::string part =
            sortData.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int size = 0;
        if (!ParseGroupSize(part, size))
            return Fail(kCommand, "sortData part " + std::to_string(index) + " \"" + part +
                                      "\" is not a whole number of screws (sortData: \"" + sortData + "\")");
        groups.push_back(size);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    long total = 0;
    for (int g : groups) total += g;
    // The groups must cover the screws exactly; the equality also keeps the slices and the final
    // loop below within their lists.
    if (total != static_cast<long>(all.size())) {
        GetWorld().GetLog().Error(kSortDataMismatch);
        return Fail(kCommand, "sortData \"" + sortData + "\" adds up to " + std::to_string(total) +
                                  ", the level has " + std::to_string(all.size()) + " screws");
    }
    // One entry per slot, in box order, with the colour and shape kept together through the
    // shuffle.
    std::vector<std::pair<int, eScrewShape>> queue;
    for (const auto& box : level->_boxDatas)
        for (eScrewShape e : box.shapes) queue.emplace_back(box.screwId, e);
    // Spare slots are allowed: with 10 screws and 12 slots the last two are not dealt.
    if (queue.size() < all.size())
        return Fail(kCommand, "the boxes have " + std::to_string(queue.size()) + " slots for " +
                                  std::to_string(all.size()) + " screws");
    std::vector<std::pair<int, eScrewShape>> assigned;
    size_t next = 0;
    // Shuffling stays inside a group. With "6,4" the first six slots land on the six least covered
    // screws in some order, and the next four on the rest.
    for (int g : groups) {
        std::vector<std::pair<int, eScrewShape>> part(
            queue.begin() + static_cast<long>(next),
            queue.begin() + static_cast<long>(next + static_cast<size_t>(g)));
        next += static_cast<size_t>(g);
        Shuffle(part);
        assigned.insert(assigned.end(), part.begin(), part.end());
    }
    // Least covered first: the first groups of box entries go to the screws a player reaches first.
    std::vector<std::pair<int, Screw*>> byDepth;
    // All depths are taken before anything is assigned, and the stable sort keeps equally covered
    // screws in list order, so the same level and seed give the same result.
    for (Screw* s : all) byDepth.emplace_back(s->GetScrewLayerWithNewLogic(), s);
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < byDepth.size(); ++i) {
        Screw* s = byDepth[i].second;
        s->ScrewId = assigned[i].first;
        s->screwShape = assigned[i].second;
        s->UpdateRenderer();
        // Comes after the new colour and shape are set and before the log line, which therefore
        // shows the name the screw ends up with.
        s->Rename();
        GetWorld().GetLog().Log("Set: " + std::to_string(i) + "_" + s->GetNode()->GetName() + "_(" +
                                ToString(static_cast<eColorType>(s->ScrewId)) + ", " +
                                ToString(s->screwShape) + ")_Layer" + std::to_string(byDepth[i].first));
    }
    return true;
}

// Colours the screws directly, from the highest layer down, in runs of three, and makes them all
// Phillips. The boxes are neither read nor changed.
bool LevelEditorHelper::RandomColorScrewVer1() {
    const std::vector<GameLayer*> layers = LayersInOrder();
    constexpr auto kAll = AllColours();
    std::vector<int> pool(kAll.begin(), kAll.end());
    auto take = [&] {
        const int k = Draw(0, static_cast<int>(pool.size()));
        const int c = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
        return c;
    };
    int colour = take();
    // A run carries on into the next layer when a layer ends early; 7 screws in all make runs of
    // 3, 3 and 1.
    int run = 3;
    for (GameLayer* layer : layers) {
        std::vector<Screw*> own = layer->GetNode()->GetComponentsInChildren<Screw>(false);
        Shuffle(own);
        for (Screw* s : own) {
            // Refilled before take can be called, since drawing from an empty pool has no valid
            // index. The refill can happen while the last colour is still in use, so that colour
            // may be drawn again for the next run.
            if (pool.empty()) pool.assign(kAll.begin(), kAll.end());
            if (run == 0) {
                colour = take();
                run = 3;
            }
            s->ScrewId = colour;
            s->screwShape = eScrewShape::Phillips;
            s->UpdateRenderer();
            s->Rename();
            --run;
        }
    }
    return true;
}

// Compares screws with box slots for each pair of colour and shape and lists the differences.
// Above 0 means screws without a slot, below 0 slots without a screw: four screws against one box
// of three alike give 1.
void LevelEditorHelper::UpdateScrewsRemaining() {
    std::vector<std::pair<ScrewConfig, int>> counts;  // in order of first appearance
    auto find = [&counts](ScrewConfig key) {
        return std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == key; });
    };
    for (Screw* s : WorkingScrews()) {
        const ScrewConfig key{s->ScrewId, s->screwShape};
        if (auto it = find(key); it != counts.end())
            ++it->second;
        else
            counts.emplace_back(key, 1);
    }
    // Without a Level nothing is subtracted and the full screw counts are listed. A slot whose
    // colour and shape no screw has is passed over, so it does not appear in the text.
    if (auto* level = Level())
        for (const auto& box : level->_boxDatas)
            for (eScrewShape e : box.shapes)
                if (auto it = find({box.screwId, e}); it != counts.end()) --it->second;
    std::string out;
    for (const auto& [key, n] : counts)
        if (n != 0)
            out += std::to_string(key.screwId) + "    " + ToString(static_cast<eColorType>(key.screwId)) +
                   "    " + ToString(key.shape) + "    " + std::to_string(n) + "\n";
    // An empty text means that no pair found on the screws is out of balance.
    ScrewsRemaining = std::move(out);
}

// Lists how many screws lie at each cover depth, shallowest first, leaving out depths with none.
// Depths 0, 0 and 2 give one row for 0 with 2 screws and one for 2 with 1.
void LevelEditorHelper::UpdateScrewsBlockData() {
    constexpr int kDepths = 100;
    std::vector<int> perDepth(kDepths, 0);
    for (Screw* s : WorkingScrews())
        if (const int d = s->GetScrewLayerWithNewLogic(); d >= 0 && d < kDepths)
            ++perDepth[static_cast<size_t>(d)];
    std::string out;
    for (int d = 0; d < kDepths; ++d)
        if (perDepth[static_cast<size_t>(d)] > 0)
            out += std::to_string(d) + "    " + std::to_string(perDepth[static_cast<size_t>(d)]) + "\n";
    ScrewsBlockData = std::move(out);
}

}  // namespace nGame::nTools
