#include "game/component/screwbox/BoxScrew.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/GameColorConfig.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"

namespace nGame::nGameComponent::nScrewBox {

using nHole::HoleSlotBox;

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
        s.x += static_cast<float>(n - 3);
        r->size = s;
    };
    for (auto* r : renders) widen(r);
    widen(renderHoleBox);

    if (holeParent) {
        for (size_t i = holeParent->GetChildCount(); i-- > 0;) GetWorld().Destroy(holeParent->GetChild(i));
    }
    slots.clear();
    engine::Weak<BoxScrew> self(this);
    for (int i = 0; i < n; ++i) {
        engine::Node* node = GetWorld().GetResources().Instantiate("GameplayComponents/HoleSlotBox", holeParent);
        auto* slot = node ? node->GetComponent<HoleSlotBox>() : nullptr;
        if (!slot) continue;
        slot->SetShape(shapes[static_cast<size_t>(i)], static_cast<eColorType>(colorId));
        slot->onScrewMoveDone.Subscribe([self] {
            if (auto* box = self.Get()) box->OnScrewMoveDone();
        });
        node->SetLocalPosition({static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f, 0, 0});
        slots.emplace_back(slot);
    }
}

HoleSlotBox* BoxScrew::GetMatchSlot(const nScrew::Screw* screw) {
    for (auto& w : slots)
        if (HoleSlotBox* s = w.Get(); s && s->IsEmpty() && s->shape == screw->screwShape) return s;
    return nullptr;
}

HoleSlotBox* BoxScrew::GetFreeSlot() {
    for (auto& w : slots)
        if (HoleSlotBox* s = w.Get(); s && s->IsEmpty()) return s;
    return nullptr;
}

void BoxScrew::CheckFullBox() {
    for (auto& w : slots) {
        HoleSlotBox* s = w.Get();
        if (!s || s->IsAnimating || s->IsEmpty()) return;
    }
    isFullBox = true;
    if (onBoxFull) onBoxFull();
}

void BoxScrew::PlayAnimCloseBox() {
    if (_animator) _animator->SetEnabled(true);
    if (fx_complete_box) {
        fx_complete_box->GetNode()->SetActive(true);
        fx_complete_box->Play();
    }
}

}  // namespace nGame::nGameComponent::nScrewBox
