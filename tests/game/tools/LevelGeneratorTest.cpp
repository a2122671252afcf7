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
#include "game/tools/Silhouettes.h"
#include "game/tools/TargetJudge.h"

namespace {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::LevelRecord;
using nGame::nTools::Feature;
using nGame::nTools::LevelCurve;
using nGame::nTools::LevelGenerator;

// The path comes from a macro that the build has to define, so the tests read the real assets
// whatever directory they run in.
const fs::path kAssets = PINFALL_ASSETS_DIR;

// A failed generation is recorded with ADD_FAILURE and an empty record comes back, because ASSERT
// macros can't be used in a function that returns a value. The calling test therefore runs on
// after a failure, and later mismatches in it may just follow from the empty record. A new
// generator is built per call, so one call can't lean on state left in the generator by another.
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

// The returned check holds the world by reference, so it must not outlive it. The world from
// Sprites() is never destroyed, which makes it a fitting argument.
nGame::nGameComponent::nLevel::LevelCheck SpriteCheck(engine::World& w) {
    nGame::nGameComponent::nLevel::LevelCheck check;
    check.isKnownSprite = [&w](const std::string& name) { return w.GetSprites().Get(name) != nullptr; };
    return check;
}

// The world is built on the first call and shared by the tests that need sprites. It is allocated
// with new and never deleted, so references into its registry stay valid until the process ends
// and no destructor runs during static teardown.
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
    // The outlines come from the sprite registry and not from the level, which names a sprite for
    // a bar but is not asked for its shape here.
    const nGame::nTools::BarShapes shapes(Sprites().GetSprites());
    std::vector<engine::Vec2> out;
    for (const auto& l : level.layers)
        for (const auto& b : l.bars) {
            auto shape = std::find_if(shapes.All().begin(), shapes.All().end(),
                                      [&](auto& s) { return s.sprite == b.sprite; });
            EXPECT_NE(shape, shapes.All().end()) << b.sprite;
            // The EXPECT above records an unknown sprite but doesn't stop the function; without
            // this skip the end iterator would be dereferenced below.
            if (shape == shapes.All().end()) continue;
            for (const auto& piece : shape->outline)
                for (engine::Vec2 v : piece)
                    out.push_back(b.position + nGame::nTools::Turn(v, static_cast<int>(b.rotation)));
        }
    return out;
}

}  // namespace

TEST(LevelGenerator, TheSameLevelAndSeedGiveTheSameFileAndAnotherSeedAnother) {
    // The written text is compared, so a difference counts when it would show in the level file.
    // Both runs with seed 1 start from a new generator.
    const std::string first = nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 1));
    EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 1)), first);
    EXPECT_NE(nGame::nGameComponent::nLevel::WriteLevelText(Make(20, 2)), first);
}

TEST(LevelGenerator, AGeneratedBoardLoadsRoundTripsMatchesItsBoxesStaysInThePlayAreaAndIsWon) {
    for (int level : {14, 27, 42}) {
        const LevelRecord made = Make(level, 3);
        const std::string text = nGame::nGameComponent::nLevel::WriteLevelText(made);
        // The checks below use this parsed copy and not the generator's own record, so they hold
        // for what a loaded file would give.
        LevelRecord read;
        std::string error;
        // Fatal, since a half-parsed record would make the checks after it meaningless. The sprite
        // check makes the parser verify sprite names against the registry too.
        ASSERT_TRUE(nGame::nGameComponent::nLevel::ParseLevelText(text, "generated", read, error,
                                                                  SpriteCheck(Sprites())))
            << error;
        // Writing the parsed record again must give the same text, which catches a written value
        // that the parser drops or changes.
        EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(read), text) << level;
        // An empty string means that boxes and screws match; otherwise the returned text is
        // printed with the failure.
        EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(read), "") << level;
        EXPECT_EQ(nGame::nGameComponent::nLevel::CountScrews(read) % 3, 0) << level;
        for (engine::Vec2 c : Corners(read)) {
            // The board is centred on the origin, so one absolute bound covers both sides. The
            // 1e-3 allows for float rounding in turned corners.
            EXPECT_LE(std::abs(c.x), nGame::nTools::BoardLayout::kHalfExtent + 1e-3f) << level;
            EXPECT_LE(std::abs(c.y), nGame::nTools::BoardLayout::kHalfExtent + 1e-3f) << level;
        }
        nGame::nTools::ProbeOptions probe;
        probe.assetsDir = kAssets;
        probe.level = level;
        // ProbeLevel needs no namespace here because argument-dependent lookup finds it through
        // ProbeOptions. The probe gets its own shared copy of the record.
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
        // A plain function pointer is enough because the lambdas below capture nothing.
        engine::Vec2 (*image)(engine::Vec2);
    };
    const Case cases[] = {{Symmetry::MirrorX,
                           [](engine::Vec2 p) {
                               return engine::Vec2{-p.x, p.y};
                           }},
                          {Symmetry::MirrorXY,
                           [](engine::Vec2 p) {
                               // For this symmetry the test looks for the image across the
                               // horizontal axis.
                               return engine::Vec2{p.x, -p.y};
                           }},
                          {Symmetry::Turn180,
                           [](engine::Vec2 p) {
                               return engine::Vec2{-p.x, -p.y};
                           }},
                          {Symmetry::Turn90, [](engine::Vec2 p) {
                               // A quarter turn: (2, 1) goes to (-1, 2), then (-2, -1), then (1,
                               // -2) and back. Asking for one image of each screw is enough, since
                               // the image is itself a screw whose own image is looked for.
                               return engine::Vec2{-p.y, p.x};
                           }}};
    for (const Case& c : cases) {
        nGame::nTools::LayoutParams params;
        params.layers = 3;
        params.screws = 36;
        params.symmetry = c.symmetry;
        std::optional<nGame::nTools::Layout> made;
        engine::Random random(7);
        // A single attempt may give no layout, so up to 20 are made. The fixed seed 7 keeps the
        // outcome the same from run to run.
        for (int i = 0; i < 20 && !made; ++i) made = layout.Make(params, random);
        ASSERT_TRUE(made) << static_cast<int>(c.symmetry);
        EXPECT_EQ(made->ScrewCount(), 36);
        // The layer index is kept with the position because both rules apply within a layer: an
        // image on another layer doesn't count, and screws on different layers may be closer than
        // the spacing.
        std::vector<std::pair<size_t, engine::Vec2>> screws;
        for (size_t l = 0; l < made->layers.size(); ++l)
            for (const auto& b : made->layers[l])
                for (engine::Vec2 s : b.screws) screws.push_back({l, s});
        for (const auto& [l, s] : screws) {
            const engine::Vec2 image = c.image(s);
            // The screw itself is not left out of the search, so one lying on the axis, such as
            // (0, 3) under MirrorX, counts as its own image.
            EXPECT_TRUE(std::any_of(
                screws.begin(), screws.end(),
                [&](auto& t) { return t.first == l && engine::Vec2::Distance(t.second, image) < 1e-3f; }))
                << "symmetry " << static_cast<int>(c.symmetry) << ": no image of (" << s.x << ", " << s.y
                << ")";
            // Addresses tell a screw from itself, which works because both loops bind by reference
            // into the same vector. With copies, a screw would be measured against itself at
            // distance 0 and fail. Two separate screws at the same spot are still compared and
            // fail, as they should.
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
        // The rule runs one way: an unlocked feature may be absent from a plan, but a locked one
        // may not be present. Stars are a field of their own in the plan, while the other blockers
        // are read through Count.
        EXPECT_TRUE(plan.stars == 0 || LevelCurve::Unlocked(Feature::Star, level)) << level;
        for (Feature f : {Feature::Rope, Feature::Ice, Feature::Shutter, Feature::Bomb})
            EXPECT_TRUE(plan.Count(f) == 0 || LevelCurve::Unlocked(f, level)) << level;
    }
    struct Case {
        int level;
        Feature taught;
    };
    for (const Case c : {Case{26, Feature::Rope}, Case{41, Feature::Ice}}) {
        // Ties the level numbers written above to the curve, so a changed unlock schedule fails
        // here and not just in the board checks below.
        EXPECT_EQ(LevelCurve::FirstLevelOf(c.taught), c.level);
        const LevelRecord made = Make(c.level, 1);
        const auto facts = nGame::nGameComponent::nLevel::FactsOf(made);
        EXPECT_LE(facts.colours, 4) << c.level;
        EXPECT_GT(c.taught == Feature::Rope ? facts.ropes : facts.ice, 0) << c.level;
        // The counts are summed because the total is 0 just when none of these blockers is
        // present. The last term is the other one of the pair: ice on the rope level, ropes on the
        // ice level.
        EXPECT_EQ(facts.shutters + facts.bombs + facts.flower +
                      (c.taught == Feature::Rope ? facts.ice : facts.ropes),
                  0);
        // In plain view: no bar lies over a screw that shows the new blocker.
        engine::Logger log;
        // The session is handed a pointer to the logger, so the logger is declared first and
        // destroyed last.
        auto session = nGame::nTools::LevelEditSession::Open(made, {kAssets, 1, &log});
        for (auto& w : session->Helper().screws) {
            auto* s = w.Get();
            // Reads as an implication: a screw with ice or a link must be on layer 0, and a screw
            // with neither passes on any layer.
            EXPECT_TRUE(!(s->isIce || s->linkScrew) || s->GetScrewLayerWithNewLogic() == 0) << c.level;
        }
    }
}

TEST(LevelGenerator, ABoardTheGreedyBotCannotWinNeverComesOut) {
    LevelGenerator generator(kAssets);
    int judged = 0;
    // Replacing the judge takes real play out of the test, so the verdict on a candidate is
    // whatever the lambda returns.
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
    // Shows that the refusal came from candidates being judged and lost, not from none having been
    // laid out.
    EXPECT_GT(judged, 0);

    // The first candidate the bot wins is the one that comes out.
    int seen = 0;
    LevelRecord winner;
    generator.judge = [&](const LevelRecord& candidate, int) {
        nGame::nTools::BoardRunStats stats;
        // The count goes up before the comparison, so candidates 1 and 2 lose and 3 wins. The next
        // line relies on seen already being raised.
        stats.result = ++seen == 3 ? nGame::PlayResult::Win : nGame::PlayResult::Lose;
        if (seen == 3) winner = candidate;
        return stats;
    };
    const auto made = generator.Generate(request, why);
    ASSERT_TRUE(made);
    // Equality with the judged candidate also shows that the board isn't altered between the
    // winning verdict and its return.
    EXPECT_EQ(made->record, winner);
}

TEST(GeneratedLevels, LevelsPastTheSetAreMadeOnTheFlyTheSameEachTimeAsTheGeneratorMakesThem) {
    nGame::nTools::GeneratedLevels a, b;
    a.Configure(kAssets, 13);
    // Two separate objects with the same settings, so equal levels can't come from a shared
    // instance.
    b.Configure(kAssets, 13);
    std::string why;
    EXPECT_EQ(a.Get(12, why), nullptr) << "not past the set";
    // One object prepares the level ahead and the other is asked for it directly; both ways must
    // lead to the same record.
    a.Prepare(16);
    const auto fromA = a.Get(16, why);
    ASSERT_TRUE(fromA) << why;
    const auto fromB = b.Get(16, why);
    ASSERT_TRUE(fromB) << why;
    EXPECT_EQ(*fromA, *fromB);
    // Compares with a generator run by hand from the fixed seed kSeed, so a level made on demand
    // can be reproduced from its number alone.
    EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(*fromA),
              nGame::nGameComponent::nLevel::WriteLevelText(Make(16, nGame::nTools::GeneratedLevels::kSeed)));
}

TEST(LevelGenerator, APictureKeepsEveryBarWithinItsOutlineAndRepeatsOnlyByItsOwnSymmetries) {
    const nGame::nTools::BarShapes shapes(Sprites().GetSprites());
    const nGame::nTools::BoardLayout layout(shapes);
    for (const char* name : {"house", "heart", "ring", "butterfly"}) {
        const nGame::nTools::Silhouette* picture = nGame::nTools::Silhouettes::Find(name);
        // Find gives null for a name it doesn't know, and the pointer is dereferenced further
        // down.
        ASSERT_NE(picture, nullptr) << name;
        nGame::nTools::LayoutParams params;
        params.layers = 3;
        params.screws = 30;
        params.silhouette = picture;
        std::optional<nGame::nTools::Layout> made;
        engine::Random random(11);
        // Up to 60 attempts, three times as many as in the test without a picture, since a layout
        // must also fit inside the outline.
        for (int i = 0; i < 60 && !made; ++i) made = layout.Make(params, random);
        ASSERT_TRUE(made) << name;
        // The request leaves the symmetry at its default, so the one recorded in the layout must
        // come from the picture's own list.
        EXPECT_NE(std::find(picture->symmetries.begin(), picture->symmetries.end(), made->symmetry),
                  picture->symmetries.end())
            << name;
        for (const auto& l : made->layers)
            for (const auto& bar : l) {
                for (const auto& piece : bar.outline)
                    for (engine::Vec2 v : piece)
                        EXPECT_LE(nGame::nTools::SignedDistance(picture->pieces, v),
                                  nGame::nTools::BoardLayout::kSilhouetteMargin + 1e-3f)
                            << name << ": " << bar.shape->sprite;
                for (engine::Vec2 s : bar.screws)
                    EXPECT_LT(nGame::nTools::SignedDistance(picture->pieces, s), 0) << name;
            }
    }
}

// The bands the curve asks for: teaching levels the matcher nearly always wins, hard ones it nearly always
// loses while a player who looks ahead wins them, and the ones between fall from about 95 % to 60 %.
TEST(LevelGenerator, TargetBandsFollowTheCurveFromTeachingToHard) {
    using nGame::nTools::Target;
    using nGame::nTools::TargetBand;
    for (int level = LevelCurve::kFirstCurveLevel; level <= 260; ++level) {
        const auto point = LevelCurve::At(level);
        const TargetBand band = TargetBand::For(point);
        EXPECT_LE(band.low, band.goal) << level;
        EXPECT_LE(band.goal, band.high) << level;
        // Teaching is tested first, so a level that both teaches and is hard is held to the
        // teaching band.
        if (point.teaches) {
            EXPECT_EQ(band.target, Target::Teaching) << level;
            EXPECT_GE(band.low, 0.95) << level;
        } else if (point.hard) {
            EXPECT_EQ(band.target, Target::Hard) << level;
            EXPECT_LE(band.high, 0.3) << level;
            // A hard level needs both sides: the matcher wins at most 30 % while the planner must
            // win at least 95 %, which separates a hard board from an unwinnable one.
            EXPECT_GE(band.plannerLow, 0.95) << level;
        } else {
            EXPECT_GE(band.low, 0.4) << level;
            // The floor of 0.4 above covers all remaining levels; a medium one must also keep its
            // whole band between 0.5 and 0.8.
            if (band.target == Target::Medium) {
                EXPECT_GE(band.low, 0.5) << level;
                EXPECT_LE(band.high, 0.8) << level;
            }
        }
    }
    // The first level of a run is its relief; runs start lower as the set goes on, and no lower past 100.
    auto runStart = [](int level) {
        // Goes from a level to the first level of its run and then to that level's band, so any
        // level inside a run may be passed.
        return TargetBand::For(LevelCurve::At(LevelCurve::At(level).runStart)).goal;
    };
    EXPECT_GE(runStart(14), 0.95);
    EXPECT_GT(runStart(30), runStart(90));
    EXPECT_NEAR(runStart(150), runStart(230), 1e-9);
}

TEST(LevelGenerator, PressureTakesHoldingSlotsAwayAndBuriesColoursDeeper) {
    nGame::nTools::GenerateRequest r;
    r.level = 120;
    // The second argument is the pressure, here at its two ends 0 and 1, with the level held fixed
    // so that the differences come from pressure alone.
    const auto gentle = LevelGenerator::PlanAt(r, 0.0);
    const auto hard = LevelGenerator::PlanAt(r, 1.0);
    EXPECT_EQ(gentle.slotCount, 7);
    EXPECT_EQ(hard.slotCount, 3);
    EXPECT_GT(hard.groupSize, gentle.groupSize);
    EXPECT_GE(hard.layers, gentle.layers);
    r.level = 30;
    // Here the pressure is held at 0.5 and the level changes: level 200 must be planned with more
    // layers than level 30. The braces give level and seed and leave the rest at defaults.
    EXPECT_LT(LevelGenerator::PlanAt(r, 0.5).layers, LevelGenerator::PlanAt({200, 1, {}, {}}, 0.5).layers);
}

namespace {

// The matcher wins a level whose holding row has at most `hardAt` slots `hardRate` of its plays, any other
// `easyRate`; the planner wins `plannerRate` of its plays.
struct FakeJudge final : nGame::nTools::CandidateJudge {
    // With these defaults a row of 3 slots gives the matcher 0.2 and a row of 4 gives 0.9.
    int hardAt = 3;
    double hardRate = 0.2, easyRate = 0.9, plannerRate = 1.0;
    double bombRate = -1;     // with a bomb on the board, when not negative
    int plannerMisreads = 0;  // the planner's first this many measures give plannerRate, the rest 1
    // Mutable because WinRate is const but has to count its calls. The tests read these to see how
    // many measures the generator asked for.
    mutable int measured = 0, plannerMeasured = 0;
    double WinRate(const LevelRecord& c, int, nGame::nTools::SimPlayer p, int) const override {
        // With plannerMisreads at 2, the first two calls give plannerRate and later ones 1. At 0
        // the short circuit returns plannerRate on all calls and leaves plannerMeasured untouched,
        // so that counter means something just when misreads are set.
        if (p != nGame::nTools::SimPlayer::Matcher)
            return plannerMisreads == 0 || plannerMeasured++ < plannerMisreads ? plannerRate : 1.0;
        ++measured;
        // Comes before the slot rule, so a bomb decides the rate whatever the row's length.
        if (bombRate >= 0 && nGame::nGameComponent::nLevel::FactsOf(c).bombs > 0) return bombRate;
        return c.slotCount <= hardAt ? hardRate : easyRate;
    }
    bool Winnable(const LevelRecord&, int) const override { return true; }
};

// Every candidate taken as won by the greedy bot, so only the measured figures decide.
nGame::nTools::BoardRunStats WonByTheBot(const LevelRecord&, int) {
    nGame::nTools::BoardRunStats won;
    won.result = nGame::PlayResult::Win;
    return won;
}

}  // namespace

TEST(LevelGenerator, DesignsForItsBandAndKeepsTheNearestWhenNoneFits) {
    LevelGenerator generator(kAssets);
    generator.judge = WonByTheBot;
    auto judge = std::make_shared<FakeJudge>();
    generator.measure = judge;
    nGame::nTools::GenerateRequest request;
    // The last level of the run that holds level 60: a run of 5 starting at 58 would end at 58 + 5
    // - 1 = 62. The next line checks that it is hard, since the rest of the test depends on it.
    request.level = LevelCurve::At(60).runStart + LevelCurve::At(60).runLength - 1;  // a hard level
    ASSERT_TRUE(LevelCurve::At(request.level).hard);
    std::string why;
    auto made = generator.Generate(request, why);
    ASSERT_TRUE(made) << why;
    // It starts at four slots, which the matcher still wins: the pressure has to rise to three.
    EXPECT_EQ(made->record.slotCount, 3);
    EXPECT_DOUBLE_EQ(made->matcherRate, 0.2);

    // A planner who cannot win it either: the band is out of reach, the least-missing candidate comes out.
    judge->plannerRate = 0.5;
    // Clears the count from the first run; otherwise the total below would cover both.
    judge->measured = 0;
    made = generator.Generate(request, why);
    ASSERT_TRUE(made) << why;
    // The matcher's measures are the ones counted here, and with no candidate fitting, the whole
    // allowance is spent before the nearest is returned.
    EXPECT_EQ(judge->measured, LevelGenerator::kMeasuredCandidates);
    EXPECT_DOUBLE_EQ(made->plannerRate, 0.5);
}

TEST(LevelGenerator, ABoardPlannerTwoMostlyLosesIsTurnedDownWhateverTheBand) {
    LevelGenerator generator(kAssets);
    generator.judge = WonByTheBot;
    const int hard = LevelCurve::At(60).runStart + LevelCurve::At(60).runLength - 1;
    for (int level : {LevelCurve::At(60).runStart + 1, hard}) {
        SCOPED_TRACE(level);
        const auto band = nGame::nTools::TargetBand::For(LevelCurve::At(level));
        auto judge = std::make_shared<FakeJudge>();
        // The matcher finds every candidate inside its band; planner-2 loses the first two boards.
        judge->hardRate = judge->easyRate = band.goal;
        judge->hardAt = 0;
        judge->plannerRate = 0.85;
        judge->plannerMisreads = 2;
        generator.measure = judge;
        nGame::nTools::GenerateRequest request;
        request.level = level;
        std::string why;
        const auto made = generator.Generate(request, why);
        ASSERT_TRUE(made) << why;
        // Two boards are refused at 0.85 and the third is taken at 1, so exactly three measures
        // show that the search goes on after a refusal and stops at the first fit.
        EXPECT_EQ(judge->plannerMeasured, 3);
        EXPECT_DOUBLE_EQ(made->plannerRate, 1.0);
        EXPECT_GE(made->plannerRate, band.plannerLow);
    }
}

TEST(TargetJudge, AMatcherPlaysFromTheLevelsOwnSeedsAndWinsAPlainLevel) {
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(
        fs::path(PINFALL_FIXTURES_DIR) / "levels/two_layers.json", level, error))
        << error;
    const nGame::nTools::BotJudge judge(kAssets);
    const double rate = judge.WinRate(level, 1, nGame::nTools::SimPlayer::Matcher, 6);
    // Exact equality of two doubles is meant: the same level and arguments must replay the same
    // games and so give the same rate.
    EXPECT_EQ(judge.WinRate(level, 1, nGame::nTools::SimPlayer::Matcher, 6), rate);
    EXPECT_GT(rate, 0.5);
    EXPECT_TRUE(judge.Winnable(level, 1));
    LevelRecord other = level;
    other.slotCount = level.slotCount + 1;
    // The records differ in slot count alone, so the hash has to take that field in.
    EXPECT_NE(nGame::nTools::LevelHash(other), nGame::nTools::LevelHash(level));
}

// A level the matcher keeps losing sheds its bombs; one that teaches them keeps them.
TEST(LevelGenerator, ALevelFarTooHardShedsItsBombsButNotOneThatTeachesThem) {
    LevelGenerator generator(kAssets);
    generator.judge = WonByTheBot;
    auto judge = std::make_shared<FakeJudge>();
    // Without bombs the matcher wins 0.7 at any slot count and with one just 0.05, so dropping
    // bombs is what moves the figure.
    judge->hardRate = judge->easyRate = 0.7;
    judge->bombRate = 0.05;
    generator.measure = judge;
    int bombed = 0;
    // Looks for the first level, at least two past the one that brings bombs in, that isn't hard
    // and has bombs planned. The assertion after the loop turns an empty search into a failure
    // instead of a run on level 0.
    for (int level = LevelCurve::FirstLevelOf(Feature::Bomb) + 2; level < 300 && !bombed; ++level) {
        const auto point = LevelCurve::At(level);
        if (!point.hard && LevelGenerator::PlanFor({level, 1, {}, {}}).Count(Feature::Bomb) > 0)
            bombed = level;
    }
    ASSERT_GT(bombed, 0);
    struct Case {
        int level;
        int bombsLeft;  // -1: some
    };
    for (const Case c : {Case{LevelCurve::FirstLevelOf(Feature::Bomb), -1}, Case{bombed, 0}}) {
        nGame::nTools::GenerateRequest request;
        request.level = c.level;
        std::string why;
        const auto made = generator.Generate(request, why);
        ASSERT_TRUE(made) << why;
        const int bombs = nGame::nGameComponent::nLevel::FactsOf(made->record).bombs;
        if (c.bombsLeft < 0)
            EXPECT_GT(bombs, 0) << c.level;
        else
            EXPECT_EQ(bombs, c.bombsLeft) << c.level;
    }
}

TEST(LevelGenerator, TheStopFlagEndsTheWorkAtWhicheverStepItIsRaised) {
    // Raised at the n-th time it is asked: while laying out, before dressing, before or after judging.
    for (int raiseAt = 1; raiseAt <= 12; ++raiseAt) {
        SCOPED_TRACE(raiseAt);
        LevelGenerator generator(kAssets);
        int asked = 0;
        bool judgedAfterStop = false;
        // The comparison is >= and not ==, so once raised the flag stays raised however often it
        // is asked again.
        generator.stop = [&] { return ++asked >= raiseAt; };
        generator.judge = [&](const LevelRecord&, int) {
            // The count has reached raiseAt just when the generator has already been told to stop,
            // so a judge call from then on is one too many.
            judgedAfterStop |= asked >= raiseAt;
            nGame::nTools::BoardRunStats lost;
            lost.result = nGame::PlayResult::Lose;
            return lost;
        };
        nGame::nTools::GenerateRequest request;
        request.level = 15;
        std::string why;
        EXPECT_FALSE(generator.Generate(request, why));
        // The reason must be the stop itself; running out of losing candidates would also return
        // nothing, but with another text.
        EXPECT_EQ(why, "stopped");
        EXPECT_FALSE(judgedAfterStop);
    }

    // Raised while a candidate is being judged (the world closing under a probe run): nothing more is
    // done, not even the verdict on that candidate (boards turned down before it may have been told).
    LevelGenerator generator(kAssets);
    bool closing = false;
    int reported = 0;
    generator.stop = [&] { return closing; };
    // Adds 1 for a report made after the flag went up and 0 for one made before, so earlier
    // refusals don't upset the final check.
    generator.onCandidate = [&](int, const std::string&) { reported += closing; };
    generator.judge = [&](const LevelRecord&, int) {
        // The flag goes up inside the judge call, so the generator can notice it no earlier than
        // on return, with a verdict already in hand.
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
