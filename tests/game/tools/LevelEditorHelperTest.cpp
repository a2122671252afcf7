// The designer's level tool: box data, colours, blockers and reports on levels opened for editing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/TextRenderer.h"
#include "game/component/blocker/BombController.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/component/screw/Screw.h"
#include "game/tools/LevelEditSession.h"
#include "game/tools/LevelEditorHelper.h"
#include "tests/game/board/BoardLevels.h"

namespace pinfall::test {
namespace {

using nGame::nTools::LevelEditorHelper;
using nGame::nTools::LevelEditSession;
using Screw = nGame::nGameComponent::nScrew::Screw;
namespace fs = std::filesystem;

constexpr eColorType R = eColorType::Red, B = eColorType::Blue, G = eColorType::Green;
constexpr eScrewShape P = eScrewShape::Phillips, S = eScrewShape::Star;

// A level opened for editing with its log captured.
struct Editor {
    // Declared before the session, which is given its address: members are destroyed in reverse
    // order, so the log outlives the session.
    engine::Logger log;
    std::unique_ptr<LevelEditSession> session;

    // Capture is on before the level is opened, so Lines() would also hold what opening writes.
    // Tests that compare the full list of lines therefore also require that opening writes
    // nothing.
    explicit Editor(const LevelRecord& level, uint64_t seed = 7) {
        log.EnableCapture(true);
        session = LevelEditSession::Open(level, {PINFALL_ASSETS_DIR, seed, &log});
    }
    LevelEditorHelper& H() { return session->Helper(); }
    LevelRecord Now() const { return session->Current(); }
    std::vector<std::string> Lines() const { return log.CapturedMessages(); }
    // Every active screw record of the edited level, by id.
    std::map<std::string, ScrewRecord> Screws() const {
        std::map<std::string, ScrewRecord> out;
        // The range refers into a temporary record, and that reference keeps the whole record
        // alive until the loop ends.
        for (const auto& l : Now().layers)
            for (const auto& b : l.bars)
                for (const auto& s : b.screws) out[s.id] = s;
        return out;
    }
    // Finds the live screw by its node's name, which is the record's id. Handles whose screw is
    // gone are passed over. An unknown id gives null, and the tests use the result unchecked, so
    // they must ask for ids the level has.
    Screw* Live(const std::string& id) {
        for (const auto& w : H().screws)
            if (Screw* s = w.Get(); s && s->GetNode()->GetName() == id) return s;
        return nullptr;
    }
};

// n screws on one layer, two to a bar, the bars far apart so nothing covers anything.
LevelRecord OneLayer(const std::vector<eColorType>& colours, std::vector<BoxRecord> boxes = {}) {
    std::vector<std::pair<std::string, eColorType>> screws;
    // The ids follow the order of the colours and two screws share a bar, so s0 and s1 are on bar
    // 0 and s6 is the first on bar 3. Tests rely on that when they reach into bars by index.
    for (size_t i = 0; i < colours.size(); ++i) screws.emplace_back("s" + std::to_string(i), colours[i]);
    return PairedLevel(5, std::move(boxes), screws);
}

// Three upper bars, one screw each at its centre, lying over three lower bars with two screws each at
// their ends: 3 uncovered screws (u0..u2) and 6 of depth 1 (d0..d5).
LevelRecord Covered(std::vector<BoxRecord> boxes) {
    std::vector<BarRecord> lower, upper;
    for (int i = 0; i < 3; ++i) {
        // Heights 5, 1 and -3. The upper and the lower bar of a pair share this centre, so each
        // upper bar covers the two screws 1.4 to either side on its own lower bar.
        const engine::Vec2 at{0, 5.0f - 4.0f * static_cast<float>(i)};
        const std::string n = std::to_string(i);
        lower.push_back(MakeBar("L" + n, at,
                                {MakeScrew("d" + std::to_string(2 * i), G, {-1.4f, 0}),
                                 MakeScrew("d" + std::to_string(2 * i + 1), G, {1.4f, 0})}));
        upper.push_back(MakeBar("U" + n, at, {MakeScrew("u" + n, G, {0, 0})}));
    }
    // The higher layer number lies on top. All nine screws start green, so a red or blue one can
    // only come from the command under test.
    return MakeLevel(5, std::move(boxes),
                     {MakeLayer(1, eColorType::Blue, lower), MakeLayer(2, eColorType::Yellow, upper)});
}

std::map<eColorType, int> ColourCounts(const std::map<std::string, ScrewRecord>& screws) {
    std::map<eColorType, int> out;
    for (const auto& [id, s] : screws) ++out[s.color];
    return out;
}

// Drops the colours and keeps how often each occurs, because the colours are drawn at random and
// only the sizes of the groups are known beforehand.
std::multiset<int> Values(const std::map<eColorType, int>& m) {
    std::multiset<int> out;
    for (const auto& [k, v] : m) out.insert(v);
    return out;
}

TEST(LevelEditor, OpensEveryShippedLevelAndFixtureUnchangedToTheByte) {
    std::vector<fs::path> files;
    for (const auto& dir :
         {fs::path(PINFALL_ASSETS_DIR) / "levels", fs::path(PINFALL_FIXTURES_DIR) / "levels"})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".json") files.push_back(e.path());
    // Without a lower bound the loop would pass on empty folders.
    ASSERT_GE(files.size(), 12u);
    for (const auto& f : files) {
        std::string error;
        auto session = LevelEditSession::OpenFile(f, {PINFALL_ASSETS_DIR, 1, nullptr}, error);
        ASSERT_TRUE(session) << error;
        EXPECT_EQ(session->Current(), session->Original()) << f;
        // Comparing records cannot show a change in spacing or number format; writing the level
        // out and comparing it with the original text does.
        EXPECT_EQ(nGame::nGameComponent::nLevel::WriteLevelText(session->Current()), session->OriginalText())
            << f;
    }
}

TEST(LevelEditor, SavedBlockerBodiesAreThereAndComeBackAsSaved) {
    LevelRecord level = OneLayer({R, R, R}, {Box(R, 3)});
    auto& screws = level.layers[0].bars[0].screws;
    // The flag and the saved body are separate fields, set here in one chained assignment. Screw
    // s1 carries two bodies: a bomb with its flag and a shutter without.
    screws[0].isIce = screws[0].savedIceBody = true;
    screws[1].savedShutterBody = true;  // a body without its flag is kept as it is
    screws[1].isBomb = screws[1].savedBombBody = true;
    screws[1].bombCounter = 4;
    Editor e(level);
    EXPECT_TRUE(e.Live("s0")->goIce);
    EXPECT_TRUE(e.Live("s1")->goShutter);
    EXPECT_FALSE(e.Live("s1")->isShutter);
    EXPECT_EQ(e.Now(), level);
}

TEST(LevelEditor, AutoBoxDataFillsBoxesOfThreeFromTheTopLayerDown) {
    // Blue on top: its two screws start the first box, then the reds in runs of three.
    LevelRecord level = MakeLevel(
        5, {},
        {MakeLayer(1, eColorType::Green,
                   {MakeBar("r0", {0, 6}, {MakeScrew("r0", R, {-1.4f, 0}), MakeScrew("r1", R, {1.4f, 0}, S)}),
                    MakeBar("r1", {0, 2}, {MakeScrew("r2", R, {-1.4f, 0}), MakeScrew("r3", R, {1.4f, 0})}),
                    MakeBar("r2", {0, -2}, {MakeScrew("r4", R, {-1.4f, 0}), MakeScrew("r5", R, {1.4f, 0})}),
                    MakeBar("r3", {0, -6}, {MakeScrew("r6", R, {0, 0})})}),
         MakeLayer(
             2, eColorType::Yellow,
             {MakeBar("b", {0, 10}, {MakeScrew("b0", B, {-1.4f, 0}), MakeScrew("b1", B, {1.4f, 0})})})});
    Editor e(level);
    ASSERT_TRUE(e.H().AutoBoxData());
    const auto boxes = e.Now().boxes;
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], Box(B, 2));
    std::vector<size_t> redSizes;
    int stars = 0;
    // Box 0 is the blue one. The order of the red sizes matters: 7 screws make 3 + 3 + 1, with the
    // odd one in the last box. Which box gets the star is left open, so only the total is counted.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(boxes[i].color, R);
        redSizes.push_back(boxes[i].shapes.size());
        stars += static_cast<int>(std::count(boxes[i].shapes.begin(), boxes[i].shapes.end(), S));
    }
    EXPECT_EQ(redSizes, (std::vector<size_t>{3, 3, 1}));
    EXPECT_EQ(stars, 1);  // the star screw's shape goes into its box
    EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(e.Now()), "");
}

TEST(LevelEditor, AutoBoxDataOrdersBoxesByTheShuffledVisitingOrder) {
    // 7 red and 2 blue on one layer: the blue box comes first, second or last depending on the shuffle.
    std::set<size_t> bluePlaces;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Editor e(OneLayer({R, R, R, B, R, R, B, R, R}), seed);
        ASSERT_TRUE(e.H().AutoBoxData());
        const auto boxes = e.Now().boxes;
        ASSERT_EQ(boxes.size(), 4u);
        std::vector<size_t> reds;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].color == B) {
                EXPECT_EQ(boxes[i].shapes.size(), 2u);
                bluePlaces.insert(i);
            } else {
                reds.push_back(boxes[i].shapes.size());
            }
        // With blue left out, the red boxes must still read full ones first, wherever the blue box
        // lands among them.
        EXPECT_EQ(reds, (std::vector<size_t>{3, 3, 1}));
    }
    // An order fixed by the level alone would put blue in the same place for all 30 seeds; two
    // different places show that the seed moves it.
    EXPECT_GE(bluePlaces.size(), 2u);
}

TEST(LevelEditor, RandomBoxDataSizesTheQueueToTheScrews) {
    struct Case {
        int screws;
        size_t boxes;
    };
    // The number of boxes is the screws divided by three, rounded up: 10 gives 4, 31 gives 11 and
    // 3 gives 1. Each box has three slots, so 10 screws get 12.
    for (const Case c : {Case{10, 4}, Case{31, 11}, Case{3, 1}}) {
        Editor e(OneLayer(std::vector<eColorType>(static_cast<size_t>(c.screws), R)));
        ASSERT_TRUE(e.H().RandomBoxData());
        const auto boxes = e.Now().boxes;
        ASSERT_EQ(boxes.size(), c.boxes) << c.screws;
        std::set<eColorType> firstTen;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].shapes, std::vector<eScrewShape>(3, P));
            if (i < 10) firstTen.insert(boxes[i].color);
        }
        // The first ten boxes must all differ in colour. At 31 screws the eleventh box is left out
        // of the set, since it may repeat one.
        EXPECT_EQ(firstTen.size(), std::min<size_t>(c.boxes, 10)) << c.screws;
    }
}

TEST(LevelEditor, AddScrewShapeReplacesTheShapesItPlacedBefore) {
    Editor e(OneLayer({R, R, R, R, R, R}, {Box(R, 3), Box(R, 3), Box(B, 3)}));
    ASSERT_TRUE(e.H().AddScrewShape(S, 3));
    // The second call must first turn the three stars back into Phillips; adding to them would
    // leave 5 where 2 are expected.
    ASSERT_TRUE(e.H().AddScrewShape(S, 2));
    int stars = 0;
    for (const auto& box : e.Now().boxes) {
        stars += static_cast<int>(std::count(box.shapes.begin(), box.shapes.end(), S));
        // Placements take the first Phillips slot of a box.
        const auto firstPlain = std::find(box.shapes.begin(), box.shapes.end(), P);
        // Everything ahead of the first Phillips slot must be a star. In a box with no Phillips
        // left the search gives the end, and the whole box is checked.
        EXPECT_TRUE(std::all_of(box.shapes.begin(), firstPlain, [](auto s) { return s == S; }));
    }
    EXPECT_EQ(stars, 2);
    ASSERT_TRUE(e.H().AddScrewShape(S, 0));
    for (const auto& box : e.Now().boxes) EXPECT_EQ(box.shapes, std::vector<eScrewShape>(3, P));
}

TEST(LevelEditor, BoxDataToScrewColorGivesTheFirstGroupToTheLeastCoveredScrews) {
    Editor e(Covered({Box(R, 3), Box(B, 3), Box(G, 3)}));
    // These are group sizes: the 3 least covered screws share the first 3 slots of the queue, all
    // red, and the other 6 share the blue and green slots. The sum has to match the level's 9
    // screws.
    e.H().sortData = "3,6";
    ASSERT_TRUE(e.H().BoxDataToScrewColor());
    const auto screws = e.Screws();
    for (const char* id : {"u0", "u1", "u2"}) EXPECT_EQ(screws.at(id).color, R) << id;
    int blue = 0;
    for (int i = 0; i < 6; ++i) {
        const auto c = screws.at("d" + std::to_string(i)).color;
        // Inside the second group the draw decides which screw gets which colour, so the check
        // goes by count: no red, 3 blue and, as the boxes must match the screws, 3 green.
        EXPECT_NE(c, R);
        blue += c == B;
    }
    EXPECT_EQ(blue, 3);
    const auto lines = e.Lines();
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = "Set: " + std::to_string(i) + "_Screw ";
        EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        // The layer in the log is the covering depth, not the record's layer number: the u screws
        // sit in layer 2 and are logged as Layer0.
        EXPECT_TRUE(lines[i].ends_with(i < 3 ? "_Layer0" : "_Layer1")) << lines[i];
    }
    EXPECT_EQ(lines[0], "Set: 0_Screw 5_(Red, Phillips)_Layer0");
    EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(e.Now()), "");
}

TEST(LevelEditor, BoxDataToScrewColorCarriesShapesAndOneGroupSpreadsAll) {
    Editor e(OneLayer({G, G, G, G}, {Box(R, {P, S}), Box(B, {P, P})}));
    // Blanks around the number are accepted, and a single group opens all four slots to all four
    // screws. The screws start as green Phillips, so the match below needs each one recoloured and
    // one of them turned into a star.
    e.H().sortData = " 4 ";
    ASSERT_TRUE(e.H().BoxDataToScrewColor());
    EXPECT_EQ(nGame::nGameComponent::nLevel::CheckBoxesMatchScrews(e.Now()), "");
}

TEST(LevelEditor, RandomColorScrewVer1ColoursInRunsOfThree) {
    struct Case {
        std::vector<eColorType> screws;
        std::multiset<int> counts;
    };
    // 7: three, three, one. 33: ten runs of ten colours, the eleventh repeating one of them.
    for (const Case& c : {Case{std::vector<eColorType>(7, G), {1, 3, 3}},
                          Case{std::vector<eColorType>(33, G), {3, 3, 3, 3, 3, 3, 3, 3, 3, 6}}}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            LevelRecord level = OneLayer(c.screws);
            // Stars to start with, so the Phillips expected below shows that the command resets
            // the shape.
            for (auto& bar : level.layers[0].bars)
                for (auto& s : bar.screws) s.shape = S;
            Editor e(level, seed);
            ASSERT_TRUE(e.H().RandomColorScrewVer1());
            const auto screws = e.Screws();
            EXPECT_EQ(Values(ColourCounts(screws)), c.counts);
            for (const auto& [id, s] : screws) {
                EXPECT_EQ(s.shape, P);
                EXPECT_EQ(s.name, std::string("Screw ") + std::to_string(static_cast<int>(s.color)));
            }
        }
    }
}

TEST(LevelEditor, RandomColorScrewVer1CarriesTheRunAcrossLayers) {
    // Two screws on top, four below: the top pair and one screw below share the first colour.
    LevelRecord level = MakeLevel(
        5, {},
        {MakeLayer(1, eColorType::Green,
                   {MakeBar("a", {0, 2}, {MakeScrew("a0", G, {-1.4f, 0}), MakeScrew("a1", G, {1.4f, 0})}),
                    MakeBar("b", {0, -2}, {MakeScrew("b0", G, {-1.4f, 0}), MakeScrew("b1", G, {1.4f, 0})})}),
         MakeLayer(2, eColorType::Yellow,
                   {MakeBar("t", {0, 8}, {MakeScrew("t0", G, {-1.4f, 0}), MakeScrew("t1", G, {1.4f, 0})})})});
    Editor e(level);
    ASSERT_TRUE(e.H().RandomColorScrewVer1());
    const auto screws = e.Screws();
    // If the run started afresh on each layer, the six screws would split into 2 on top and 3 and
    // 1 below, not into 3 and 3.
    EXPECT_EQ(Values(ColourCounts(screws)), (std::multiset<int>{3, 3}));
    EXPECT_EQ(screws.at("t0").color, screws.at("t1").color);
}

// Screws with the given blockers on one layer: 'i' ice, 's' shutter, 'b' bomb, '.' none.
LevelRecord WithBlockers(const std::string& kinds) {
    LevelRecord level = OneLayer(std::vector<eColorType>(kinds.size(), R));
    size_t i = 0;
    for (auto& bar : level.layers[0].bars)
        for (auto& s : bar.screws) {
            const char k = kinds[i++];
            // Flag and body are set together, so each blocker is complete when the level is
            // opened; any other letter leaves both off.
            s.isIce = s.savedIceBody = k == 'i';
            s.isShutter = s.savedShutterBody = k == 's';
            s.isBomb = s.savedBombBody = k == 'b';
            if (k == 'b') s.bombCounter = 4;
        }
    return level;
}

TEST(LevelEditor, AddIceReplacesAllIceOnScrewsWithoutOtherBlockers) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Editor e(WithBlockers("ii..sb...."), seed);
        // Two screws are already iced, and eight of the ten have neither shutter nor bomb. The
        // command starts from none: 3 iced at the end, not 5.
        ASSERT_TRUE(e.H().AddIce(3));
        int iced = 0;
        for (const auto& [id, s] : e.Screws()) {
            EXPECT_EQ(s.isIce, s.savedIceBody) << id;
            if (!s.isIce) continue;
            ++iced;
            EXPECT_FALSE(s.isShutter || s.isBomb) << id;
        }
        EXPECT_EQ(iced, 3);
    }
}

TEST(LevelEditor, BombsMayGoOnShuttersButShuttersNeverOnBombs) {
    Editor bombs(WithBlockers("iiss"));
    // Ice rules a screw out, so only the two shutter screws are left for two bombs. The outcome is
    // the same for any draw and needs no loop over seeds.
    ASSERT_TRUE(bombs.H().AddBomb(2));
    for (const auto& [id, s] : bombs.Screws()) EXPECT_EQ(s.isBomb, s.isShutter) << id;

    Editor shutters(WithBlockers("bb.."));
    // Here the two bombed screws are ruled out, so both shutters must go on the plain ones. Each
    // screw then has exactly one of the two.
    ASSERT_TRUE(shutters.H().AddShutter(2));
    for (const auto& [id, s] : shutters.Screws()) EXPECT_NE(s.isBomb, s.isShutter) << id;
}

TEST(LevelEditor, SetBombStoresTheCounterItShows) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Editor e(WithBlockers("...."), seed);
        ASSERT_TRUE(e.H().SetBomb());
        for (const auto& w : e.H().screws) {
            Screw* s = w.Get();
            if (!s->isBomb) continue;
            EXPECT_GE(s->bombCounter, 3);
            EXPECT_LE(s->bombCounter, 5);
            auto* ctrl = s->bomb->GetComponent<nGame::nGameComponent::nBlocker::BombController>();
            // The number on the body and the stored counter are two separate values, so both must
            // come from the same draw.
            EXPECT_EQ(ctrl->txtBombCounter->text, std::to_string(s->bombCounter));
        }
    }
}

TEST(LevelEditor, UpdateNewBlockerRebuildsBodiesFromTheStoredFields) {
    Editor e(WithBlockers("ib.."));
    Screw* ice = e.Live("s0");
    Screw* bomb = e.Live("s1");
    ice->iceCount = 2;
    const uint64_t oldBody = ice->goIce->GetInstanceId();
    // Written straight into the field, which starts at 4; after the rebuild the label must read 2.
    // Ice goes the other way: its count of 2 is not kept but returns to 0 with the new body.
    bomb->bombCounter = 2;
    e.H().UpdateNewBlocker();
    EXPECT_EQ(ice->iceCount, 0);
    ASSERT_TRUE(ice->goIce);
    EXPECT_NE(ice->goIce->GetInstanceId(), oldBody);
    auto* ctrl = bomb->bomb->GetComponent<nGame::nGameComponent::nBlocker::BombController>();
    EXPECT_EQ(ctrl->txtBombCounter->text, "2");
    EXPECT_FALSE(e.Live("s2")->goIce || e.Live("s2")->goShutter || e.Live("s2")->bomb);
}

TEST(LevelEditor, AddRopeLinksScrewsOfOneLayerAndClearsOldLinks) {
    LevelRecord level = OneLayer({R, R, R, R, R, R});
    // An old link that the command has to clear; if it stayed, the count could reach 3.
    level.layers[0].bars[0].screws[0].link = "s5";
    level.layers.push_back(
        MakeLayer(2, eColorType::Yellow, {MakeBar("lone", {0, -9}, {MakeScrew("x", R, {0, 0})})}));
    std::set<size_t> linkCounts;
    // Whether both ropes start at the same screw depends on the draw, so the link counts are
    // gathered over many seeds and judged together.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Editor e(level, seed);
        ASSERT_TRUE(e.H().AddRope(2));
        size_t links = 0;
        for (const auto& [id, s] : e.Screws()) {
            if (s.link.empty()) continue;
            // A rope is stored on one of its two screws only, so one link stands for one rope.
            ++links;
            EXPECT_NE(s.link, id);
            EXPECT_NE(s.link, "x");  // the lone screw's layer has no pair to link
            EXPECT_NE(id, "x");
        }
        linkCounts.insert(links);
    }
    // Two draws from the same screw leave one link: the second.
    EXPECT_TRUE(linkCounts.count(2));
    EXPECT_TRUE(std::all_of(linkCounts.begin(), linkCounts.end(), [](size_t n) { return n == 1 || n == 2; }));
}

TEST(LevelEditor, ScrewsRemainingListsWhatTheBoxesDoNotTake) {
    LevelRecord level = OneLayer({R, R, R, R, R, R, R}, {Box(R, {P, P, S}), Box(R, 3)});
    // Makes s6 the one star: 6 Phillips and 1 star against 5 Phillips slots and 1 star slot leave
    // one red Phillips over. The star comes out even and gets no line.
    level.layers[0].bars[3].screws[0].shape = S;
    Editor e(level);
    e.H().UpdateScrewsRemaining();
    EXPECT_EQ(e.H().ScrewsRemaining, "5    Red    Phillips    1\n");

    // The last column is screws minus slots: red 1 - 2 = -1, blue 1 - 0 = 1. Green has a slot but
    // no screw, and the report has no line for it.
    Editor fewer(OneLayer({R, B}, {Box(R, 2), Box(G, 1)}));
    fewer.H().UpdateScrewsRemaining();
    EXPECT_EQ(fewer.H().ScrewsRemaining, "5    Red    Phillips    -1\n3    Blue    Phillips    1\n");
}

TEST(LevelEditor, ScrewsBlockDataCountsScrewsPerCoveringDepth) {
    // Layers 0 to 3: four free screws above; two on layer 0 under the screwless layer-1 bar, depth 3 - 1 + 1.
    LevelRecord level = MakeLevel(
        5, {},
        {MakeLayer(0, eColorType::Green,
                   {MakeBar("low", {0, 0}, {MakeScrew("d0", R, {-1.4f, 0}), MakeScrew("d1", R, {1.4f, 0})})}),
         MakeLayer(1, eColorType::Blue, {MakeBar("cover", {0, 0}, {})}),
         MakeLayer(2, eColorType::Yellow,
                   {MakeBar("a", {0, 6}, {MakeScrew("a0", R, {-1.4f, 0}), MakeScrew("a1", R, {1.4f, 0})})}),
         MakeLayer(
             3, eColorType::Cyan,
             {MakeBar("b", {0, -6}, {MakeScrew("b0", R, {-1.4f, 0}), MakeScrew("b1", R, {1.4f, 0})})})});
    Editor e(level);
    e.H().UpdateScrewsBlockData();
    // Each line is a depth and its number of screws; depths 1 and 2 hold none and have no line. By
    // the same sum the d screws of Covered have depth 2 - 2 + 1 = 1.
    EXPECT_EQ(e.H().ScrewsBlockData, "0    4\n3    2\n");
}

// Every open case: one error line naming the command, and the level exactly as it was.
TEST(LevelEditor, RefusedCommandsSayWhatIsMissingAndChangeNothing) {
    struct Case {
        const char* name;
        LevelRecord level;
        std::function<bool(LevelEditorHelper&)> run;
        std::vector<std::string> lines;
    };
    const LevelRecord nine = Covered({Box(R, 3), Box(B, 3), Box(G, 3)});
    const LevelRecord lonely =
        MakeLevel(5, {Box(R, 2)},
                  {MakeLayer(1, G, {MakeBar("a", {0, 4}, {MakeScrew("a", R, {0, 0})})}),
                   MakeLayer(2, B, {MakeBar("b", {0, -4}, {MakeScrew("b", R, {0, 0})})})});
    auto sort = [](std::string data) {
        // The text is captured by copy because the returned function runs after this call has
        // ended.
        return [data](LevelEditorHelper& h) {
            h.sortData = data;
            return h.BoxDataToScrewColor();
        };
    };
    // "-3,12" adds up to 9 like the level, so the parts must be checked one by one and not just
    // the sum. "9" does fit the level, so there the missing slots are what stops it. The Add
    // commands replace their own kind: "i.sb" has 2 places for ice, the iced screw and the plain
    // one, and 3 for bombs. The Set commands do not count screws that already have the kind, so
    // the iced screw in "isb" is no place for ice.
    const std::vector<Case> cases = {
        {"mismatch",
         nine,
         sort("3,5"),
         {LevelEditorHelper::kSortDataMismatch,
          "BoxDataToScrewColor: sortData \"3,5\" adds up to 8, the level has 9 screws"}},
        {"not a number",
         nine,
         sort("3,six"),
         {"BoxDataToScrewColor: sortData part 2 \"six\" is not a whole number of screws (sortData: "
          "\"3,six\")"}},
        {"empty part",
         nine,
         sort("3,,6"),
         {"BoxDataToScrewColor: sortData part 2 \"\" is not a whole number of screws (sortData: \"3,,6\")"}},
        {"negative",
         nine,
         sort("-3,12"),
         {"BoxDataToScrewColor: sortData part 1 \"-3\" is not a whole number of screws (sortData: "
          "\"-3,12\")"}},
        {"too few slots",
         Covered({Box(R, 3), Box(B, 3)}),
         sort("9"),
         {"BoxDataToScrewColor: the boxes have 6 slots for 9 screws"}},
        {"shape over-asked",
         nine,
         [](auto& h) { return h.AddScrewShape(S, 10); },
         {"AddScrewShape: the boxes have 9 Phillips slots for 10 Star placements"}},
        {"no rope pair",
         lonely,
         [](auto& h) { return h.AddRope(1); },
         {"AddRope: no layer has two screws to link"}},
        {"ice over-asked",
         WithBlockers("i.sb"),
         [](auto& h) { return h.AddIce(3); },
         {"AddIce: 3 screws asked, only 2 can take ice (screws without ice, a shutter or a bomb)"}},
        {"shutter over-asked",
         WithBlockers("i.sb"),
         [](auto& h) { return h.AddShutter(3); },
         {"AddShutter: 3 screws asked, only 2 can take a shutter (screws without ice, a shutter or a bomb)"}},
        {"bomb over-asked",
         WithBlockers("i.sb"),
         [](auto& h) { return h.AddBomb(4); },
         {"AddBomb: 4 screws asked, only 3 can take a bomb (screws without a bomb or ice)"}},
        {"no ice place",
         WithBlockers("isb"),
         [](auto& h) { return h.SetIce(); },
         {"SetIce: no screw can take ice (it needs screws without ice, a shutter or a bomb; the level has 3 "
          "screws and "
          "none is free)"}},
        {"no shutter place",
         WithBlockers("isb"),
         [](auto& h) { return h.SetShutter(); },
         {"SetShutter: no screw can take a shutter (it needs screws without ice, a shutter or a bomb; the "
          "level has 3 "
          "screws and none is free)"}},
        {"no bomb place",
         WithBlockers("ib"),
         [](auto& h) { return h.SetBomb(); },
         {"SetBomb: no screw can take a bomb (it needs screws without a bomb or ice; the level has 2 screws "
          "and none is "
          "free)"}},
        {"no screws for boxes",
         MakeLevel(5, {Box(R, 1)}, {}),
         [](auto& h) { return h.AutoBoxData(); },
         {"AutoBoxData: the level has no screws to make boxes for"}},
        {"no screws for random boxes",
         MakeLevel(5, {Box(R, 1)}, {}),
         [](auto& h) { return h.RandomBoxData(); },
         {"RandomBoxData: the level has no screws to make boxes for"}},
    };
    for (const Case& c : cases) {
        Editor e(c.level);
        EXPECT_FALSE(c.run(e.H())) << c.name;
        // The whole log is compared, so an extra line fails too. The mismatch case expects two
        // lines, the shared message and then the numbers.
        EXPECT_EQ(e.Lines(), c.lines) << c.name;
        // A request has to be checked before anything is cleared: an AddIce that removed the old
        // ice first and then found too few places would fail here.
        EXPECT_EQ(e.Now(), c.level) << c.name;
    }
}

TEST(LevelEditor, TheSameSeedRepeatsEveryDraw) {
    auto run = [](uint64_t seed) {
        Editor e(Covered({}), seed);
        e.H().RandomColorScrewVer1();
        // The level starts without boxes, so this has to come before the commands that use them: 9
        // screws give three boxes of three, whose 9 slots suit the groups "3,6".
        e.H().RandomBoxData();
        e.H().AddScrewShape(S, 2);
        e.H().sortData = "3,6";
        e.H().BoxDataToScrewColor();
        e.H().AddRope(2);
        e.H().AddIce(1);
        e.H().AddBomb(1);
        return nGame::nGameComponent::nLevel::WriteLevelText(e.Now());
    };
    EXPECT_EQ(run(11), run(11));
    // Catches draws that ignore the seed, which the line above would let through.
    EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace pinfall::test
