// Colour-blind play: every colour has its own symbol, no two alike even at phone size, and with the
// switch on it shows on every screw, box slot and box in its colour; off, none shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/render/SpriteRenderer.h"
#include "game/component/ColorSymbols.h"
#include "game/component/GameColorConfig.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/PersistentData.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nController::PersistentData;
using nGame::nGameComponent::ColorSymbols;
using nGame::nGameComponent::GameColorConfig;
using nGame::nGameComponent::nHole::HoleSlotBox;
using nGame::nGameComponent::nScrewBox::BoxScrew;

constexpr int kPhone = 24;  // about the pixels a symbol gets on a phone

// The symbol's white figure as a kPhone x kPhone mask.
std::vector<bool> Figure(const std::string& sprite) {
    const std::string file = std::string(PINFALL_ASSETS_DIR) + "/art/" + sprite + ".png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << file;
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<bool> mask(kPhone * kPhone);
    for (int y = 0; y < kPhone; ++y)
        for (int x = 0; x < kPhone; ++x) {
            const int sx = x * rgba->w / kPhone, sy = y * rgba->h / kPhone;
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch + sx * 4;
            mask[static_cast<size_t>(y * kPhone + x)] = p[3] > 128 && p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    SDL_FreeSurface(rgba);
    return mask;
}

TEST(ColorSymbolArt, TenColoursTenSymbolsNoTwoAlikeAtPhoneSize) {
    GameHarness g(HarnessOptions{.scene = nullptr});
    const auto& all = GameColorConfig::All(g.World());
    ASSERT_EQ(all.size(), 10u);
    std::set<std::string> names;
    std::vector<std::vector<bool>> figures;
    for (const GameColorConfig& c : all) {
        ASSERT_FALSE(c.symbol.empty()) << static_cast<int>(c.type);
        names.insert(c.symbol);
        figures.push_back(Figure(c.symbol));
    }
    EXPECT_EQ(names.size(), 10u);
    for (size_t a = 0; a < figures.size(); ++a)
        for (size_t b = a + 1; b < figures.size(); ++b) {
            // How much of the two figures together is not shared: 0 for the same figure, 1 for no overlap.
            int differ = 0, either = 0;
            for (size_t i = 0; i < figures[a].size(); ++i) {
                differ += figures[a][i] != figures[b][i];
                either += figures[a][i] || figures[b][i];
            }
            EXPECT_GT(differ, either * 3 / 10) << all[a].symbol << " and " << all[b].symbol << " look alike";
        }
}

class ColorSymbolTest : public HarnessTest {
protected:
    ColorSymbolTest()
        : HarnessTest(HarnessOptions::Board(
              WriteLevel(PairedLevel(5,
                                     {Box(eColorType::Red, 2),
                                      Box(eColorType::Yellow, {eScrewShape::Star, eScrewShape::Phillips})},
                                     {{"r1", eColorType::Red},
                                      {"r2", eColorType::Red},
                                      {"y1", eColorType::Yellow},
                                      {"y2", eColorType::Yellow}}),
                         "symbols"))) {}

    // Every place on the board that shows a symbol, with the colour it should show.
    struct Mark {
        nGame::nGameComponent::SymbolPlace place;
        nGame::eColorType color;
    };
    std::vector<Mark> Marks() {
        std::vector<Mark> out;
        for (auto* s : world->FindObjectsOfType<Screw>())
            out.push_back({s->symbol, static_cast<nGame::eColorType>(s->ScrewId)});
        for (auto* b : world->FindObjectsOfType<BoxScrew>()) {
            out.push_back({b->symbol, static_cast<nGame::eColorType>(b->ScrewId)});
            for (auto& slot : b->slots)
                out.push_back({slot->_symbol, static_cast<nGame::eColorType>(b->ScrewId)});
        }
        return out;
    }
    engine::SpriteRenderer* Drawn(const nGame::nGameComponent::SymbolPlace& p) {
        return ColorSymbols::Of(*world).SymbolAt(p);
    }
    using Screw = GameHarness::Screw;
};

TEST_F(ColorSymbolTest, TheSwitchShowsEveryColoursSymbolOnScrewsSlotsAndBoxesAtOnce) {
    const auto marks = Marks();
    ASSERT_EQ(marks.size(), 4u + 2u + 4u);  // four screws, two boxes of two slots
    for (const Mark& m : marks) EXPECT_EQ(Drawn(m.place), nullptr) << "nothing is drawn, nor made, while off";
    PersistentData::ColorBlind(*world).Value(true);
    for (const Mark& m : marks) {
        engine::SpriteRenderer* r = Drawn(m.place);
        ASSERT_TRUE(ColorSymbols::IsShown(r));
        EXPECT_EQ(r->sprite->name, GameColorConfig::GetConfig(*world, m.color)->symbol);
        EXPECT_EQ(r->GetNode()->GetParent(), m.place.parent);
    }
    // A screw keeps its symbol on its way into the box.
    TapScrew(ScrewById("r1"));
    StepSeconds(1);
    EXPECT_TRUE(ColorSymbols::IsShown(Drawn(ScrewById("r1")->symbol)));
    PersistentData::ColorBlind(*world).Value(false);
    for (const Mark& m : Marks()) EXPECT_FALSE(ColorSymbols::IsShown(Drawn(m.place)));
}

}  // namespace
}  // namespace pinfall::test
