// The level generator's rules: a seed repeats, a board comes out whole and inside the play area, blockers
// keep to their schedule and teach in plain view, and only a board the greedy bot wins comes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "game/component/level/LevelFile.h"
#include "game/component/screw/Screw.h"
#include "game/tools/BarShapes.h"
#include "game/tools/BoardLayout.h"
#include "game/tools/GeneratedLevels.h"
#include "game/tools/LevelEditSession.h"
#include "game/tools/LevelEditorHelper.h"
#include "game/tools/LevelGenerator.h"

namespace {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::LevelRecord;
using nGame::nTools::Feature;
using nGame::nTools::LevelCurve;
using nGame::nTools::LevelGenerator;

const fs::path kAssets = PINFALL_ASSETS_DIR;

LevelRecord Make(int level, uint64_t seed) {
    LevelGenerator generator(kAssets);
    nGame::nTools::GenerateRequest request;
    request.level = level;
    request.seed = seed;
    std::string why;
    auto made = generator.Generate(request, why);
    if (!made) ADD_FAILURE() << "level " << level << ": " << why;
    return made ? made->record : LevelRecord{};
}

nGame::nGameComponent::nLevel::LevelCheck SpriteCheck(engine::World& w) {
    nGame::nGameComponent::nLevel::LevelCheck check;
    check.isKnownSprite = [&w](const std::string& name) { return w.GetSprites().Get(name) != nullptr; };
    return check;
}

engine::World& Sprites() {
    static engine::World* world = [] {
        engine::WorldConfig cfg;
        cfg.assetsDir = kAssets;
        return new engine::World(std::move(cfg));
    }();
    return *world;
}

// Every corner of every bar's outline, on the board.
std::vector<engine::Vec2> Corners(const LevelRecord& level) {
    const nGame::nTools::BarShapes shapes(Sprites().GetSprites());
    std::vector<engine::Vec2> out;
    for (const auto& l : level.layers)
        for (const auto& b : l.bars) {
            auto shape = std::find_if(shapes.All().begin(), shapes.All().end(),
                                      [&](auto& s) { return s.sprite == b.sprite; });
            EXPECT_NE(shape, shapes.All().end()) << b.sprite;
            if (shape == shapes.All().end()) continue;
            for (const auto& piece : shape->outline)
                for (engine::Vec2 v : piece)
                    out.push_back(b.position + nGame::nTools::Turn(v, static_cast<int>(b.rotation)));
        }
    return out;
}

}  // namespace

TEST(LevelGenerator, TheSameLevelAndSeedGiveTheSameFileAndAnotherSeedAnother) {
    const std::string first = nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 1));
    EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 1)), first);
    EXPECT_NE(nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 2)), first);
}

TEST(LevelGenerator, AGeneratedBoardLoadsRoundTripsMatchesItsBoxesStaysInThePlayAreaAndIsWon) {
    for (int level : {14, 27, 42}) {
        const LevelRecord made = Make(level, 3);
        const std::string text = nGame::nGameComponent::nLevel::WriteLevelText(made);
        LevelRecord read;
        std::string error;
        ASSERT_TRUE(nGame::nGameComponent::nLevel::ParseLevelText(text, "generated", read, error,
                                                                  SpriteCheck(Sprites())))
            << error;
        EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(read), text) << level;
        EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(read), "") << level;
        EXPECT_EQ(nGame::nGameComponent::nLevel::CountScrews(read) % 3, 0) << level;
        for (engine::Vec2 c : Corners(read)) {
            EXPECT_LE(std::abs(c.x), nGame::nTools::BoardLayout::kHalfExtent + 1e-3f) << level;
            EXPECT_LE(std::abs(c.y), nGame::nTools::BoardLayout::kHalfExtent + 1e-3f) << level;
        }
        nGame::nTools::ProbeOptions probe;
        probe.assetsDir = kAssets;
        probe.level = level;
        EXPECT_EQ(ProbeLevel(std::make_shared<const LevelRecord>(read), probe).result, nGame::PlayResult::Win)
            << level;
    }
}

TEST(LevelGenerator, LayoutsAreSymmetricAndKeepTheirScrewsApart) {
    const nGame::nTools::BarShapes shapes(Sprites().GetSprites());
    const nGame::nTools::BoardLayout layout(shapes);
    using nGame::nTools::Symmetry;
    struct Case {
        Symmetry symmetry;
        engine::Vec2 (*image)(engine::Vec2);
    };
    const Case cases[] = {{Symmetry::MirrorX,
                           [](engine::Vec2 p) {
                               return engine::Vec2{-p.x, p.y};
                           }},
                          {Symmetry::MirrorXY,
                           [](engine::Vec2 p) {
                               return engine::Vec2{p.x, -p.y};
                           }},
                          {Symmetry::Turn180,
                           [](engine::Vec2 p) {
                               return engine::Vec2{-p.x, -p.y};
                           }},
                          {Symmetry::Turn90, [](engine::Vec2 p) {
                               return engine::Vec2{-p.y, p.x};
                           }}};
    for (const Case& c : cases) {
        nGame::nTools::LayoutParams params;
        params.layers = 3;
        params.screws = 36;
        params.symmetry = c.symmetry;
        std::optional<nGame::nTools::Layout> made;
        engine::Random random(7);
        for (int i = 0; i < 20 && !made; ++i) made = layout.Make(params, random);
        ASSERT_TRUE(made) << static_cast<int>(c.symmetry);
        EXPECT_EQ(made->ScrewCount(), 36);
        std::vector<std::pair<size_t, engine::Vec2>> screws;
        for (size_t l = 0; l < made->layers.size(); ++l)
            for (const auto& b : made->layers[l])
                for (engine::Vec2 s : b.screws) screws.push_back({l, s});
        for (const auto& [l, s] : screws) {
            const engine::Vec2 image = c.image(s);
            EXPECT_TRUE(std::any_of(
                screws.begin(), screws.end(),
                [&](auto& t) { return t.first == l && engine::Vec2::Distance(t.second, image) < 1e-3f; }))
                << "symmetry " << static_cast<int>(c.symmetry) << ": no image of (" << s.x << ", " << s.y
                << ")";
            for (const auto& [m, t] : screws)
                if (&t != &s && l == m) {
                    EXPECT_GE(engine::Vec2::Distance(s, t),
                              nGame::nTools::BoardLayout::kScrewSpacing - 1e-3f);
                }
        }
    }
}

TEST(LevelGenerator, BlockersComeOnlyFromTheLevelAfterTheirUnlockAndItsFirstLevelsTeachThemInPlainView) {
    for (int level = 1; level <= 120; ++level) {
        nGame::nTools::GenerateRequest r;
        r.level = level;
        const auto plan = LevelGenerator::PlanFor(r);
        EXPECT_TRUE(plan.stars == 0 || LevelCurve::Unlocked(Feature::Star, level)) << level;
        for (Feature f : {Feature::Rope, Feature::Ice, Feature::Shutter, Feature::Bomb})
            EXPECT_TRUE(plan.Count(f) == 0 || LevelCurve::Unlocked(f, level)) << level;
    }
    struct Case {
        int level;
        Feature taught;
    };
    for (const Case c : {Case{26, Feature::Rope}, Case{41, Feature::Ice}}) {
        EXPECT_EQ(LevelCurve::FirstLevelOf(c.taught), c.level);
        const LevelRecord made = Make(c.level, 1);
        const auto facts = nGame::nGameComponent::nLevel::FactsOf(made);
        EXPECT_LE(facts.colours, 4) << c.level;
        EXPECT_GT(c.taught == Feature::Rope ? facts.ropes : facts.ice, 0) << c.level;
        EXPECT_EQ(facts.shutters + facts.bombs + facts.flower +
                      (c.taught == Feature::Rope ? facts.ice : facts.ropes),
                  0);
        // In plain view: no bar lies over a screw that shows the new blocker.
        engine::Logger log;
        auto session = nGame::nTools::LevelEditSession::Open(made, {kAssets, 1, &log});
        for (auto& w : session->Helper().screws) {
            auto* s = w.Get();
            EXPECT_TRUE(!(s->isIce || s->linkScrew) || s->GetScrewLayerWithNewLogic() == 0) << c.level;
        }
    }
}

TEST(LevelGenerator, ABoardTheGreedyBotCannotWinNeverComesOut) {
    LevelGenerator generator(kAssets);
    int judged = 0;
    generator.judge = [&](const LevelRecord&, int) {
        ++judged;
        nGame::nTools::BoardRunStats lost;
        lost.result = nGame::PlayResult::Lose;
        return lost;
    };
    nGame::nTools::GenerateRequest request;
    request.level = 15;
    std::string why;
    EXPECT_FALSE(generator.Generate(request, why));
    EXPECT_NE(why.find("none of"), std::string::npos) << why;
    EXPECT_GT(judged, 0);

    // The first candidate the bot wins is the one that comes out.
    int seen = 0;
    LevelRecord winner;
    generator.judge = [&](const LevelRecord& candidate, int) {
        nGame::nTools::BoardRunStats stats;
        stats.result = ++seen == 3 ? nGame::PlayResult::Win : nGame::PlayResult::Lose;
        if (seen == 3) winner = candidate;
        return stats;
    };
    const auto made = generator.Generate(request, why);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->record, winner);
}

TEST(GeneratedLevels, LevelsPastTheSetAreMadeOnTheFlyTheSameEachTimeAsTheGeneratorMakesThem) {
    nGame::nTools::GeneratedLevels a, b;
    a.Configure(kAssets, 13);
    b.Configure(kAssets, 13);
    std::string why;
    EXPECT_EQ(a.Get(12, why), nullptr) << "not past the set";
    a.Prepare(16);
    const auto fromA = a.Get(16, why);
    ASSERT_TRUE(fromA) << why;
    const auto fromB = b.Get(16, why);
    ASSERT_TRUE(fromB) << why;
    EXPECT_EQ(*fromA, *fromB);
    EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(*fromA),
              nGame::nGameComponent::nLevel::WriteLevelText(Make(16, nGame::nTools::GeneratedLevels::kSeed)));
}

TEST(LevelGenerator, TheStopFlagEndsTheWorkAtWhicheverStepItIsRaised) {
    // Raised at the n-th time it is asked: while laying out, before dressing, before or after judging.
    for (int raiseAt = 1; raiseAt <= 12; ++raiseAt) {
        SCOPED_TRACE(raiseAt);
        LevelGenerator generator(kAssets);
        int asked = 0;
        bool judgedAfterStop = false;
        generator.stop = [&] { return ++asked >= raiseAt; };
        generator.judge = [&](const LevelRecord&, int) {
            judgedAfterStop |= asked >= raiseAt;
            nGame::nTools::BoardRunStats lost;
            lost.result = nGame::PlayResult::Lose;
            return lost;
        };
        nGame::nTools::GenerateRequest request;
        request.level = 15;
        std::string why;
        EXPECT_FALSE(generator.Generate(request, why));
        EXPECT_EQ(why, "stopped");
        EXPECT_FALSE(judgedAfterStop);
    }

    // Raised while a candidate is being judged (the world closing under a probe run): nothing more is
    // done, not even the verdict on that candidate.
    LevelGenerator generator(kAssets);
    bool closing = false;
    int reported = 0;
    generator.stop = [&] { return closing; };
    generator.onCandidate = [&](int, const std::string&) { ++reported; };
    generator.judge = [&](const LevelRecord&, int) {
        closing = true;
        return nGame::nTools::BoardRunStats{};
    };
    nGame::nTools::GenerateRequest request;
    request.level = 15;
    std::string why;
    EXPECT_FALSE(generator.Generate(request, why));
    EXPECT_EQ(why, "stopped");
    EXPECT_EQ(reported, 0);
}
