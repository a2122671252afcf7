/*
 * Builds a toolbox from a list of shapes and a colour, then follows it until it is full. CreateBox
 * tints and widens the body, creates the slots and records the colours that dimming works from.
 * Each slot reports a landed screw back to the box, which leads to CheckFullBox and, once every
 * slot is settled, to onBoxFull. SetOpen fades one light value that both ApplyLight and the slot
 * glow in Update read. Slot choice is left to TapRules, which works on the snapshot from Facts and
 * answers with an index into slots.
 */
#include "game/component/screwbox/BoxScrew.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/component/ColorSymbols.h"
#include "game/component/GameColorConfig.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/config/Sounds.h"
#include "game/rules/TapRules.h"

namespace nGame::nGameComponent::nScrewBox {

using nHole::HoleSlotBox;

void BoxScrew::Awake() {
    // The lid lands: the box is done.
    if (_animator)
        _animator->SetEventHandler("LidDown", [this] {
            const nConfig::Feel feel = nConfig::Feel::Light();
            nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOX_CLOSE, &feel);
        });
}

void BoxScrew::CreateBox(const std::vector<eScrewShape>& shapes, int colorId) {
    const int n = static_cast<int>(shapes.size());
    ScrewId = colorId;
    if (const GameColorConfig* c = GameColorConfig::GetConfig(GetWorld(), static_cast<eColorType>(colorId))) {
        for (auto* r : renders) {
            if (!r) continue;
            auto m = r->GetMaterial();
            if (!m) continue;
            m->SetColor("_Color1", c->colorBox1);
            m->SetColor("_Color2", c->colorBox2);
            m->SetColor("_Color3", c->colorBox3);
        }
        if (fx_complete_box) fx_complete_box->startColor = c->colorBox1;
    }
    // The body and strip are drawn for three slots; each extra slot adds one unit.
    auto widen = [n](engine::SpriteRenderer* r) {
        if (!r) return;
        engine::Vec2 s = r->GetDrawSize();
        // Works from the size the sprite has now: five slots add 2 units, three change nothing and
        // two take 1 off.
        s.x += static_cast<float>(n - 3);
        r->size = s;
    };
    for (auto* r : renders) widen(r);
    widen(renderHoleBox);
    // The symbol is a tag on the body's upper left corner, whatever the box's width.
    const float halfWidth = renders.empty() || !renders[0] ? 1.9f : renders[0]->GetDrawSize().x * 0.5f;
    // The width is read after widening, so the tag follows the final corner. With the fallback
    // half width of 1.9 it sits at x = -1.7.
    symbol.at = {-halfWidth + 0.2f, 0.42f, 0};
    ColorSymbols::Of(GetWorld()).Mark(symbol, static_cast<eColorType>(colorId));

    if (holeParent) {
        // Counts down so that removing a child cannot shift the ones still to be visited.
        for (size_t i = holeParent->GetChildCount(); i-- > 0;) GetWorld().Destroy(holeParent->GetChild(i));
    }
    slots.clear();
    // The slot handlers hold the box weakly, so a screw that lands after the box is gone does
    // nothing.
    engine::Weak<BoxScrew> self(this);
    for (int i = 0; i < n; ++i) {
        engine::Node* node =
            GetWorld().GetResources().Instantiate("GameplayComponents/HoleSlotBox", holeParent);
        auto* slot = node ? node->GetComponent<HoleSlotBox>() : nullptr;
        if (!slot) continue;
        slot->SetShape(shapes[static_cast<size_t>(i)], static_cast<eColorType>(colorId));
        slot->onScrewMoveDone.Subscribe([self] {
            if (auto* box = self.Get()) box->OnScrewMoveDone();
        });
        // Centres the row on the parent with one unit between slots: three slots sit at -1, 0 and
        // 1, four at -1.5, -0.5, 0.5 and 1.5.
        node->SetLocalPosition({static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f, 0, 0});
        slots.emplace_back(slot);
    }
    // What a waiting box dims: its own pieces, never the screws that land in it later.
    _tinted.clear();
    // The colours must be saved before ApplyLight runs below, since it overwrites them. The list
    // holds plain pointers, so it has to be refilled whenever the slots are rebuilt.
    auto keep = [this](engine::SpriteRenderer* r) {
        if (r) _tinted.emplace_back(r, r->color);
    };
    if (!renders.empty()) keep(renders[0]);
    keep(renderHoleBox);
    for (auto& w : slots)
        if (HoleSlotBox* s = w.Get())
            for (auto* r : s->GetNode()->GetComponentsInChildren<engine::SpriteRenderer>(true)) keep(r);
    ApplyLight();
}

// A new box is already open at full light, so SetOpen(true) on it does nothing. The flag changes
// at once, while the light follows over a quarter of a second.
void BoxScrew::SetOpen(bool open) {
    if (open == _open) return;
    _open = open;
    engine::Weak<BoxScrew> self(this);
    auto& tweens = GetWorld().GetTweens();
    // Ends a fade still running, so two tweens do not both write _light. The new one starts from
    // the present value: closing at 0.6 fades from 0.6 to 0.
    tweens.Kill(this);
    tweens.To(
        this, [self] { return self ? self->_light : 0.0f; },
        [self](float v) {
            if (BoxScrew* b = self.Get()) {
                b->_light = v;
                b->ApplyLight();
            }
        },
        open ? 1.0f : 0.0f, 0.25f);
}

void BoxScrew::ApplyLight() {
    const float k = 0.5f + 0.5f * _light;  // a waiting box keeps half its brightness
    // Scales the saved colour and not the current one, so repeated calls during a fade do not add
    // up. Light 0.5 gives a factor of 0.75; alpha stays as it was.
    for (auto& [r, base] : _tinted)
        if (r) r->color = engine::Color(base.r * k, base.g * k, base.b * k, base.a);
    if (nextTag && nextTag->IsActiveSelf() != !_open) nextTag->SetActive(!_open);
}

void BoxScrew::Update() {
    // The glow is made when the box first takes screws, so the boxes still queued carry none.
    if (_open && !_shineMade) {
        _shineMade = true;
        for (auto& w : slots)
            if (HoleSlotBox* s = w.Get(); s && !s->_shine) {
                engine::Node* n = s->GetNode()->CreateChild("shine");
                s->_shine = n->AddComponent<engine::SpriteRenderer>();
                s->_shine->SetSprite("board/slot_shine");
                s->_shine->sortingOrder = 6;
                s->_shine->SetEnabled(false);
            }
    }
    // A slow breath, the same for every slot of the box.
    const float t = static_cast<float>(GetWorld().GetTime().GetTime());
    // At full light alpha swings between 0.15 and 0.85, about once every 1.2 seconds. Multiplying
    // by the light lets the glow fade in as the box opens.
    const float alpha = (0.5f + 0.35f * std::sin(t * 5.2f)) * _light;
    for (auto& w : slots) {
        HoleSlotBox* s = w.Get();
        if (!s || !s->_shine) continue;
        // Closing hides the glow at once because _open is already false; the alpha limit only
        // keeps it off in the first moments of opening.
        const bool on = _open && s->IsEmpty() && alpha > 0.01f;
        if (s->_shine->IsEnabled() != on) s->_shine->SetEnabled(on);
        if (on) s->_shine->color.a = alpha;
    }
}

nRules::BoxFacts BoxScrew::Facts() const {
    nRules::BoxFacts f;
    f.colour = ScrewId;
    f.isFullBox = isFullBox;
    f.slots.reserve(slots.size());
    for (auto& w : slots) {
        const HoleSlotBox* s = w.Get();
        // A slot that no longer exists is reported as taken, with a filler shape, and not skipped.
        // That keeps the indices equal to those of slots, which GetMatchSlot and GetFreeSlot rely
        // on.
        f.slots.push_back({s ? s->shape : eScrewShape::Phillips, !s || !s->IsEmpty()});
    }
    return f;
}

// Only the screw's shape is passed on, so the caller has to compare the colours. Returns null when
// no slot fits.
HoleSlotBox* BoxScrew::GetMatchSlot(const nScrew::Screw* screw) {
    const auto i = nRules::TapRules::MatchSlot(Facts(), screw->screwShape);
    return i ? slots[static_cast<size_t>(*i)].Get() : nullptr;
}

HoleSlotBox* BoxScrew::GetFreeSlot() {
    const auto i = nRules::TapRules::FreeSlot(Facts());
    return i ? slots[static_cast<size_t>(*i)].Get() : nullptr;
}

// A slot whose screw is still in flight does not count: with two landed and one flying the check
// stops, and the last landing runs it again. A slot must therefore clear IsAnimating before it
// raises onScrewMoveDone.
void BoxScrew::CheckFullBox() {
    for (auto& w : slots) {
        HoleSlotBox* s = w.Get();
        if (!s || s->IsAnimating || s->IsEmpty()) return;
    }
    // Set before the callback, so code run by onBoxFull already sees the box as full.
    isFullBox = true;
    if (onBoxFull) onBoxFull();
}

// Enabling the animator sets the closing going, and its LidDown event then triggers the sound
// registered in Awake. The effect's node is activated before Play because it may be inactive until
// then.
void BoxScrew::PlayAnimCloseBox() {
    if (_animator) _animator->SetEnabled(true);
    if (fx_complete_box) {
        fx_complete_box->GetNode()->SetActive(true);
        fx_complete_box->Play();
    }
}

}  // namespace nGame::nGameComponent::nScrewBox
