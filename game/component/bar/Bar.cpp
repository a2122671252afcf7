/*
 * Carries a bar of the board from set-up to its exit. Its shape comes from its data and its colour
 * from its layer, and the collider is cut from the sprite being drawn. Each screw found under the
 * bar gets a hole anchored to it; when no hole is anchoring any more, the bar turns into a
 * trigger, falls, and is switched off once out of sight. Screws and the layer are checked at each
 * use, since they may be gone before the bar.
 */
#include "game/component/bar/Bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/component/GameColorConfig.h"
#include "game/component/bar/BarData.h"
#include "game/component/bar/BarHole.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/config/GameColorManager.h"
#include "game/config/LayerMaskManager.h"
#include "game/config/Sounds.h"

namespace nGame::nGameComponent::nBar {

// The parent search runs once, even when it finds nothing, so a bar moved under another layer
// later does not pick up the new one.
nLayer::GameLayer* Bar::gameLayer() {
    if (!_gameLayerLooked) {
        _gameLayerLooked = true;
        _gameLayer = GetNode()->GetComponentInParent<nLayer::GameLayer>();
    }
    return _gameLayer.Get();
}

int Bar::GetBarLayer() {
    auto* layer = gameLayer();
    return layer ? layer->layerOrder : 0;
}

int Bar::GetGameLayer() {
    return GetBarLayer();
}

void Bar::UpdateFromData() {
    const engine::Sprite* shape = _barData ? _barData->barShape : nullptr;
    // The renderer's sprite is set before UpdateCollider, which reads it, and barColor before
    // UpdateBarLayer. Without a layer just the sprites change; collider, tint and physics layer
    // stay as they were.
    if (_renderer) _renderer->sprite = shape;
    if (_shadow) _shadow->sprite = shape;
    if (_mask) _mask->sprite = shape;
    if (auto* layer = gameLayer()) {
        barColor = layer->barColor;
        UpdateCollider();
        UpdateColor();
        UpdateBarLayer();
    }
}

void Bar::UpdateCollider() {
    if (!_collider2D || !_renderer) return;
    // The old outlines are emptied before the count changes, so nothing of the former shape
    // remains. Without a sprite the count is 0 and the bar has no outline to touch.
    for (int i = 0; i < _collider2D->GetPathCount(); ++i) _collider2D->SetPath(i, {});
    const engine::Sprite* s = _renderer->sprite;
    const int count = s ? static_cast<int>(s->GetPhysicsShapeCount()) : 0;
    _collider2D->SetPathCount(count);
    std::vector<engine::Vec2> points;
    for (int i = 0; i < count; ++i) {
        points.clear();
        points = s->physicsShapes[static_cast<size_t>(i)];
        _collider2D->SetPath(i, points);
    }
}

void Bar::UpdateColor() {
    // The layer's colour wins over the bar's own, which serves when there is no layer. The tint's
    // alpha is the common bar alpha, not the one in the colour file.
    const GameColorConfig* c =
        GameColorConfig::GetConfig(GetWorld(), gameLayer() ? gameLayer()->barColor : barColor);
    if (!c || !_renderer) return;
    const engine::Color tint{c->colorPanel.r, c->colorPanel.g, c->colorPanel.b,
                             nConfig::GameColorManager::barColorAlpha};
    _renderer->color = tint;
    // Each bar tints its own copy of the shared material.
    _renderer->SetSharedMaterial(_material);
    if (auto m = _renderer->GetMaterial()) m->color = tint;
}

// The colour's enum value is the offset from the first bar layer, so value 3 lands on BAR0_LAYER +
// 3. Renumbering the colours therefore moves bars to other physics layers.
void Bar::UpdateBarLayer() {
    GetNode()->SetLayer(nConfig::LayerMaskManager::BAR0_LAYER + static_cast<int>(barColor));
}

// Rebuilds the screw list from the bar's children, then gives each screw a hole at its own
// position. A screw whose hole cannot be made stays in the list and knows its bar, but nothing
// anchors it.
void Bar::InitHole() {
    _screws.clear();
    for (auto* s : GetNode()->GetComponentsInChildren<nScrew::Screw>(false)) _screws.emplace_back(s);
    for (auto& w : _screws) {
        nScrew::Screw* s = w.Get();
        if (!s) continue;
        s->SetBar(this);
        BarHole* hole = CreateHole(s->GetNode()->GetPosition());
        if (!hole) continue;
        hole->Anchor(s);
        // The hole is drawn to the size of the screw it holds.
        if (engine::Node* visual = hole->GetNode()->Find("visual"))
            visual->SetLocalScale({s->DrawScale(), s->DrawScale(), 1});
    }
}

BarHole* Bar::CreateHole(engine::Vec3 position) {
    engine::Node* n = GetWorld().GetResources().Instantiate("GameplayComponents/BarHole", _holeHolder);
    if (!n) return nullptr;
    n->SetPosition(position);
    auto* hole = n->GetComponent<BarHole>();
    if (!hole) return nullptr;
    // Set before CreateJoint, so the hole already knows its bar when the joint is made.
    hole->parentBar = this;
    hole->CreateJoint();
    return hole;
}

// Moves the screws listed by InitHole from the bar to its layer's node, so they no longer hang on
// the bar's node and its fate.
void Bar::RemoveAllChild() {
    auto* layer = gameLayer();
    engine::Node* target = layer ? layer->GetNode() : nullptr;
    for (auto& w : _screws)
        if (nScrew::Screw* s = w.Get()) s->GetNode()->SetParent(target, true);
}

void Bar::SetKinematic(bool kinematic) {
    if (_rigidbody2D) _rigidbody2D->SetKinematic(kinematic);
}

void Bar::Break(engine::Vec2) {
    const nConfig::Feel feel = nConfig::Feel::Medium();
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::ICE_CRACK, &feel);
    GetWorld().Destroy(GetNode());
}

void Bar::Flash() {
    if (!_renderer) return;
    auto& tweens = GetWorld().GetTweens();
    tweens.Kill(_renderer);
    UpdateColor();  // a flash cut short starts again from the bar's own tint
    const engine::Color tint = _renderer->color;
    // Each channel goes 60% of the way to white: 0.5 becomes 0.5 + 0.5 * 0.6 = 0.8, and 1 stays 1.
    // The two yoyo loops take 0.09 s out and 0.09 s back, ending on the tint.
    const engine::Color bright{tint.r + (1 - tint.r) * 0.6f, tint.g + (1 - tint.g) * 0.6f,
                               tint.b + (1 - tint.b) * 0.6f, std::min(1.0f, tint.a + 0.2f)};
    tweens.DOColor(_renderer, bright, 0.09f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

// Frees the bar once no hole is anchoring; until then each call ends at the loop. The _freed flag
// makes the release happen once, so a repeated call starts no second coroutine or sound.
void Bar::OnHoleReleased() {
    if (_holeHolder)
        for (auto* hole : _holeHolder->GetComponentsInChildren<BarHole>(true))
            if (hole->IsAnchoring()) return;
    if (_freed) return;
    _freed = true;
    // A freed bar left to rest on its own layer's bars would look in play and could hide screws for good:
    // it falls through everything, covering only what it passes over on its way down.
    if (_collider2D) _collider2D->SetTrigger(true);
    StartCoroutine(CoLeaveBoard());
    float area = 2.2f;
    if (_renderer) {
        const engine::Vec2 size = _renderer->GetDrawSize();
        const engine::Vec3 scale = GetNode()->GetLocalScale();
        // The drawn area picks the fall sound: size 2 x 1 at scale 1.5 gives 3 x 1.5 = 4.5. The
        // absolute value keeps a mirrored bar, with a negative scale, from giving a negative area.
        area = std::fabs(size.x * scale.x * size.y * scale.y);
    }
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BarFall(area));
}

bool Bar::DrawnBounds(engine::Bounds2D& out) const {
    const engine::SpriteRenderer* r = _renderer;
    if (!r || !r->sprite) return false;
    const engine::Vec2 size = r->GetDrawSize();
    const engine::Vec2 lo{-r->sprite->pivot.x * size.x, -r->sprite->pivot.y * size.y};
    const engine::Vec2 hi{lo.x + size.x, lo.y + size.y};
    out = {{1e9f, 1e9f}, {-1e9f, -1e9f}};
    // All four corners are needed because the bar may be turned. A 4 x 2 bar with a centred pivot
    // has corners at (±2, ±1); turned by 90 degrees at the origin, its box is 2 wide and 4 high.
    // When there is no sprite, `out` is left untouched.
    for (const engine::Vec2 c : {lo, hi, engine::Vec2{lo.x, hi.y}, engine::Vec2{hi.x, lo.y}}) {
        const engine::Vec3 w = r->GetNode()->TransformPoint({c.x, c.y, 0});
        out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
        out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
    }
    return true;
}

engine::Task Bar::CoLeaveBoard() {
    co_await engine::WaitUntil{[this] {
        if (!_collider2D) return true;
        // Out of sight: below the board and below what the camera shows, however it frames the level.
        float below = kOffBoardY;
        // The lower of the two limits counts, and the bar's top edge must be under it, so no part
        // is still in view when the node is switched off.
        if (const nLevel::Level* level = nLevel::Level::gInstance(GetWorld()))
            below = std::min(below, level->leaveBoardY);
        return _collider2D->GetBounds().max.y < below;
    }};
    GetNode()->SetActive(false);
}

}  // namespace nGame::nGameComponent::nBar
