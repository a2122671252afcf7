/*
 * Turns a level record into a tree of nodes: root, layers, bars and screws, built through BuildBar
 * and BuildScrew and filled with the authored fields. While the tree grows, each screw is also
 * noted by id and in a flat list. After the last layer these serve two passes that need the whole
 * level: rope links are resolved, since a link may name a screw built later, and one drawing scale
 * is chosen for all screws from the closest pair in any layer.
 */
#include "game/templates/LevelTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/GameColorConfig.h"
#include "game/component/blocker/BombController.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelData.h"
#include "game/component/screw/Screw.h"
#include "game/templates/GameplayTemplates.h"

namespace nGame::nTemplates {

namespace {

// A blocker body the authoring tool left on the screw: built here as the tool built it, so start-up
// finds it and reuses it instead of making another.
engine::Node* AttachSavedBody(engine::World& world, engine::Node& screwNode, const char* name) {
    // Ownership moves to the screw node, so the plain pointer returned is valid only as long as
    // that node lives. A name that builds nothing leaves the screw without a body.
    std::unique_ptr<engine::Node> body = world.GetResources().Build(name);
    if (!body) return nullptr;
    engine::Node* raw = body.get();
    screwNode.AddChild(std::move(body));
    return raw;
}

// Bodies are appended after the screw's own pieces; PoseScrew relies on the first child being the
// body.
void AttachSavedBodies(engine::World& world, engine::Node& screwNode, nGameComponent::nScrew::Screw& screw,
                       const nGameComponent::nLevel::ScrewRecord& s) {
    if (s.savedIceBody)
        if (engine::Node* body = AttachSavedBody(world, screwNode, "GameplayComponents/IceBody")) {
            screw.goIce = body;
            screw.iceAnim = body->GetComponent<engine::Animator>();
        }
    if (s.savedShutterBody)
        if (engine::Node* body = AttachSavedBody(world, screwNode, "GameplayComponents/ShutterBody")) {
            screw.goShutter = body;
            screw.shutterAnim = body->GetComponent<engine::Animator>();
        }
    if (s.savedBombBody)
        if (engine::Node* body = AttachSavedBody(world, screwNode, "GameplayComponents/BombBody")) {
            screw.bomb = body;
            auto* ctrl = body->GetComponent<nGameComponent::nBlocker::BombController>();
            // Unlike ice and shutter, the bomb's animator comes from its controller. Without a
            // colour entry the bomb keeps the colours it was built with.
            screw.bombAnim = ctrl ? ctrl->bombAnim : nullptr;
            const auto* colour = nGameComponent::GameColorConfig::GetConfig(world, s.color);
            if (ctrl && colour)
                for (auto* r : ctrl->bombColor)
                    if (r) r->color = colour->colorScrew;
        }
}

// How much larger than its physical head a screw is drawn on the board: enough that the launch set's
// boards, about 14 units wide, show it at phone size large enough to read and touch, and no wider than a
// bar. Two screws of one layer never overlap: a level with close holes draws its screws smaller.
constexpr float kBoardScrewScale = 1.2f;

// Positions are compared within a layer but across its bars. With a head 0.8 wide and the closest
// pair 0.88 apart the result is 1.1; at 1.2 apart, 1.5 is capped to 1.2.
float BoardScrewScale(const nGameComponent::nLevel::LevelRecord& record, float headDiameter) {
    // Stays infinite when no layer holds two screws, which the clamp turns into the full 1.2.
    float closest = std::numeric_limits<float>::infinity();
    for (const auto& l : record.layers) {
        std::vector<engine::Vec2> at;
        for (const auto& b : l.bars) {
            const float r = b.rotation * 3.14159265f / 180;
            // Screw positions are local to their bar, so they are turned and shifted first: a bar
            // at (2, 3) turned 90 degrees puts a screw at (1, 0) on (2, 4).
            const float c = std::cos(r), s = std::sin(r);
            for (const auto& sc : b.screws)
                at.push_back({b.position.x + c * sc.position.x - s * sc.position.y,
                              b.position.y + s * sc.position.x + c * sc.position.y});
        }
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j)
                closest = std::min(closest, engine::Vec2::Distance(at[i], at[j]));
    }
    // Written as a negation so a NaN is caught as well as zero or less.
    if (!(headDiameter > 0)) return 1;
    return std::clamp(closest / headDiameter, 1.0f, kBoardScrewScale);
}

}  // namespace

std::unique_ptr<engine::Node> BuildLevelTemplate(engine::World& world,
                                                 const nGameComponent::nLevel::LevelRecord& record,
                                                 std::vector<nGameComponent::nScrew::Screw*>* screwsOut) {
    auto root = engine::Node::Create("Level");
    root->SetLocalPosition({0, kBoardCentreY, 0});
    auto* level = root->AddComponent<nGameComponent::nLevel::Level>();
    level->isLevelHard = record.isLevelHard;
    level->slotCount = record.slotCount;
    for (const auto& b : record.boxes) level->_boxDatas.push_back({static_cast<int>(b.color), b.shapes});

    // If an id occurs twice, the later screw takes the entry.
    std::map<std::string, nGameComponent::nScrew::Screw*> byId;
    std::vector<std::pair<nGameComponent::nScrew::Screw*, std::string>> links;
    std::vector<nGameComponent::nScrew::Screw*> all;
    for (const auto& l : record.layers) {
        engine::Node* layerNode = root->CreateChild(l.name);
        layerNode->SetActive(l.active);
        layerNode->AddComponent<engine::SortingGroup>();
        auto* layer = layerNode->AddComponent<nGameComponent::nLayer::GameLayer>();
        layer->layerOrder = l.layerOrder;
        layer->barColor = l.barColor;
        for (const auto& b : l.bars) {
            auto barNode = BuildBar(world, b.sprite);
            barNode->SetName(b.name);
            barNode->SetActive(b.active);
            barNode->SetLocalPosition({b.position.x, b.position.y, 0});
            barNode->SetLocalEulerAngles({0, 0, b.rotation});
            for (const auto& s : b.screws) {
                auto screwNode = BuildScrew(world);
                screwNode->SetName(s.name.empty() ? "Screw" : s.name);
                screwNode->SetActive(s.active);
                screwNode->SetLocalPosition({s.position.x, s.position.y, 0});
                auto* screw = screwNode->GetComponent<nGameComponent::nScrew::Screw>();
                screw->ScrewId = static_cast<int>(s.color);
                screw->screwShape = s.shape;
                screw->isIce = s.isIce;
                screw->isShutter = s.isShutter;
                screw->isShutterOpening = s.isShutterOpening;
                screw->isBomb = s.isBomb;
                screw->bombCounter = s.bombCounter;
                // Has to run before screwNode is moved into the bar below, as the pointer is empty
                // afterwards.
                AttachSavedBodies(world, *screwNode, *screw, s);
                byId[s.id] = screw;
                all.push_back(screw);
                if (screwsOut) screwsOut->push_back(screw);
                if (!s.link.empty()) links.emplace_back(screw, s.link);
                barNode->AddChild(std::move(screwNode));
            }
            layerNode->AddChild(std::move(barNode));
        }
    }
    // Only the screw that carries the link gets it set here; an id with no screw is passed over.
    for (auto& [screw, id] : links)
        if (auto it = byId.find(id); it != byId.end()) screw->linkScrew = it->second;
    // The first screw stands for all, as they come from the same builder. Its size is read before
    // any scale is set.
    if (!all.empty() && !all.front()->renderers.empty() && all.front()->renderers.front()) {
        const float scale = BoardScrewScale(record, all.front()->renderers.front()->GetDrawSize().x);
        for (auto* screw : all) screw->SetDrawScale(scale);
    }
    return root;
}

}  // namespace nGame::nTemplates
