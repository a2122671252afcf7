/*
 * Opens a level for editing in a headless world of its own and turns the edited screws back into a
 * record. MakeWorld comes first, since both the sprite check and the template need the world;
 * Build then makes the nodes and attaches the editor helper. Build stores the screws in the
 * record's order of layers, bars and screws, and Current walks the same order to match them up
 * again. What Current does not read from the live objects it keeps from the original record, and
 * Save writes its result.
 */
#include "game/tools/LevelEditSession.h"

#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRegistry.h"
#include "game/GameSetup.h"
#include "game/component/bar/Bar.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/templates/LevelTemplate.h"
#include "game/tools/LevelEditorHelper.h"

namespace nGame::nTools {

namespace fs = std::filesystem;
using nGameComponent::nScrew::Screw;

namespace {

// The node name the template gives a screw record.
std::string BuiltName(const nGameComponent::nLevel::ScrewRecord& s) {
    return s.name.empty() ? "Screw" : s.name;
}

// Shuffles follow their own stream, apart from the draws, both fixed by the session's seed.
constexpr uint64_t kShuffleStream = 0x9E3779B97F4A7C15ull;

}  // namespace

LevelEditSession::~LevelEditSession() = default;

nGameComponent::nLevel::LevelCheck LevelEditSession::EditCheck() {
    nGameComponent::nLevel::LevelCheck check;
    engine::World* w = _world.get();
    // The check holds a bare pointer to the session's world, so it needs MakeWorld to have run and
    // must not be used after the session is gone.
    check.isKnownSprite = [w](const std::string& name) { return w->GetSprites().Get(name) != nullptr; };
    check.allowNoBoxes = true;
    return check;
}

std::unique_ptr<LevelEditSession> LevelEditSession::Open(const nGameComponent::nLevel::LevelRecord& record,
                                                         const Setup& setup) {
    std::unique_ptr<LevelEditSession> s(new LevelEditSession());
    s->MakeWorld(setup);
    s->Build(record, setup.seed);
    return s;
}

void LevelEditSession::MakeWorld(const Setup& setup) {
    engine::WorldConfig cfg;
    cfg.assetsDir = setup.assetsDir;
    cfg.seed = setup.seed;
    cfg.log = setup.log;
    cfg.headless = true;
    // Preferences held in memory keep the session apart from a player's stored ones.
    cfg.prefs = engine::Prefs::InMemory();
    _world = std::make_unique<engine::World>(std::move(cfg));
    GameOptions game;
    game.headless = true;
    RegisterGame(*_world, game);
}

void LevelEditSession::Build(const nGameComponent::nLevel::LevelRecord& record, uint64_t seed) {
    engine::World& world = *_world;
    // Kept as the base that Current copies and overwrites with the edits.
    _original = record;

    std::vector<Screw*> built;
    engine::Node* root = world.Adopt(nTemplates::BuildLevelTemplate(world, record, &built));
    // The template as the authoring tool shows it: layers and bars refreshed, so every bar has its
    // collider on its colour's physics layer, and the bodies saved with the template in place.
    for (auto* layer : root->GetComponentsInChildren<nGameComponent::nLayer::GameLayer>(true))
        layer->UpdateData();
    for (auto* bar : root->GetComponentsInChildren<nGameComponent::nBar::Bar>(true)) bar->UpdateFromData();
    size_t i = 0;
    for (const auto& l : record.layers)
        for (const auto& b : l.bars)
            for (const auto& rec : b.screws) {
                // Relies on the template listing one built screw per record in this same nested
                // order; a different order would tie ids and bodies to the wrong screws.
                Screw* screw = built[i++];
                _screws.emplace_back(screw);
                _idOf[screw] = rec.id;
                screw->UpdateRenderer();
                // Body and flag are saved separately, so a record may carry an ice body with the
                // ice turned off. The flag is set after the body is made, giving the record the
                // last word; shutter and bomb follow the same order.
                if (rec.savedIceBody) {
                    screw->InitIce();
                    screw->isIce = rec.isIce;
                }
                if (rec.savedShutterBody) {
                    screw->InitShutter();
                    screw->isShutter = rec.isShutter;
                }
                if (rec.savedBombBody) {
                    screw->InitBomb(rec.bombCounter);
                    screw->isBomb = rec.isBomb;
                }
            }
    auto* helper = root->AddComponent<LevelEditorHelper>();
    // Combining with a nonzero constant gives a seed that always differs from the world's own, yet
    // repeats for the same session seed.
    helper->SeedShuffles(seed ^ kShuffleStream);
    helper->RefreshScrews();
    _helper = helper;
}

std::unique_ptr<LevelEditSession> LevelEditSession::OpenFile(const fs::path& file, const Setup& setup,
                                                             std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + ": " + (fs::exists(file, ec) ? "not a regular file" : "no such file");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The file stream is tested, not the text: copying an empty file marks only the text stream as
    // failed, so an empty file goes on to the parser, which judges it.
    if (!in.is_open() || in.bad()) {
        error = file.string() + ": cannot read the file";
        return nullptr;
    }
    std::unique_ptr<LevelEditSession> session(new LevelEditSession());
    session->MakeWorld(setup);  // its sprites are the ones the file's bars must name
    nGameComponent::nLevel::LevelRecord record;
    // On failure the parser has filled in the error, and the session goes away with its world.
    if (!nGameComponent::nLevel::ParseLevelText(text.str(), file.string(), record, error,
                                                session->EditCheck()))
        return nullptr;
    session->Build(record, setup.seed);
    session->_originalText = text.str();
    return session;
}

nGameComponent::nLevel::LevelRecord LevelEditSession::Current() const {
    nGameComponent::nLevel::LevelRecord out = _original;
    // Boxes are replaced as a whole from the live level; without a helper or level the original
    // ones stay.
    if (auto* level = _helper ? _helper->Level() : nullptr) {
        out.boxes.clear();
        for (const auto& box : level->_boxDatas)
            out.boxes.push_back({static_cast<eColorType>(box.screwId), box.shapes});
    }
    size_t i = 0;
    for (auto& l : out.layers)
        for (auto& b : l.bars)
            for (auto& rec : b.screws) {
                // The index moves on even when the screw is gone, which keeps later ones aligned:
                // if the second of three was removed, the third record still meets the third
                // screw. The removed screw's record keeps its original values.
                const Screw* s = _screws[i++].Get();
                if (!s) continue;
                rec.color = static_cast<eColorType>(s->ScrewId);
                rec.shape = s->screwShape;
                rec.isIce = s->isIce;
                rec.isShutter = s->isShutter;
                rec.isShutterOpening = s->isShutterOpening;
                rec.isBomb = s->isBomb;
                rec.bombCounter = s->bombCounter;
                // Links are saved by record id. A screw without a partner looks up null, which is
                // not in the map, and so gets an empty link.
                const auto partner = _idOf.find(s->linkScrew.Get());
                rec.link = partner == _idOf.end() ? std::string() : partner->second;
                rec.savedIceBody = static_cast<bool>(s->goIce);
                rec.savedShutterBody = static_cast<bool>(s->goShutter);
                rec.savedBombBody = static_cast<bool>(s->bomb);
                // The name is written only when it differs from the one the template gave, so an
                // unnamed record whose node is still called "Screw" stays unnamed.
                if (s->GetNode()->GetName() != BuiltName(rec)) rec.name = s->GetNode()->GetName();
            }
    return out;
}

bool LevelEditSession::Save(const fs::path& file, std::string& error) {
    // Uses the same check as OpenFile, so a level without boxes is accepted both ways.
    return nGameComponent::nLevel::SaveLevelFile(file, Current(), error, EditCheck());
}

}  // namespace nGame::nTools
