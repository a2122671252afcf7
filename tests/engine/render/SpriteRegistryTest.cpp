/*
 * Loads sprite lists written into a temporary folder and checks what a world's SpriteRegistry
 * holds afterwards. The fixture lays down real PNG files; each test writes art/sprites.json, calls
 * LoadFile with an error string, then looks sprites up by key. Images must exist before the load
 * unless an entry lists its own size, because pixel sizes otherwise come from the image. Later
 * tests rewrite the list or its images between loads, to pin down what survives a reload and what
 * separate worlds must read anew.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRegistry.h"

namespace {

namespace fs = std::filesystem;
using render_test::Rgba;

class SpriteRegistryTest : public ::testing::Test {
protected:
    // The images sit under art/, beside the list, because a key such as "board/bar_3" resolves to
    // art/board/bar_3.png. Their sizes matter to the tests: 216 x 80 and 300 x 300 are the values
    // expected back.
    void SetUp() override {
        dir = render_test::TempDir("sprites");
        render_test::WritePng(dir / "art/board/bar_3.png", 216, 80, {{255, 255, 255, 255}});
        render_test::WritePng(dir / "art/ui/panel.png", 300, 300, {{255, 255, 255, 255}});
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the same art/sprites.json on each call, so a path returned earlier then names the
    // new content. The temporary stream is closed at the end of its statement, which puts the text
    // on disk before a load can open it.
    std::string Write(const std::string& json) {
        const auto file = dir / "art/sprites.json";
        std::ofstream(file) << json;
        return file.string();
    }

    fs::path dir;
    // Must stay above sprites: members are initialised in declaration order, and the reference
    // below is taken from this world.
    engine::World world{engine::WorldConfig{}};
    engine::SpriteRegistry& sprites = world.GetSprites();
};

constexpr const char* kGood = R"({ "sprites": {
    "board/bar_3": { "ppu": 72, "pivot": [0.5, 0.25], "border": [0, 0, 0, 0],
                     "physicsShapes": [ [[-1.5,-0.55],[1.5,-0.55],[1.5,0.55],[-1.5,0.55]], [[0,0],[1,0],[0,1]] ] },
    "ui/panel":    { "ppu": 1, "pivot": [0.5, 0.5], "border": [64, 60, 62, 66] } } })";

TEST_F(SpriteRegistryTest, ReadsMetadataAndImageSizeFromTheHeader) {
    std::string error;
    ASSERT_TRUE(sprites.LoadFile(Write(kGood), error)) << error;
    ASSERT_EQ(sprites.Count(), 2u);
    const engine::Sprite* bar = sprites.Get("board/bar_3");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->file, "art/board/bar_3.png");
    EXPECT_EQ(bar->pixelWidth, 216);
    EXPECT_EQ(bar->pixelHeight, 80);
    // 216 pixels at 72 pixels per unit make 3 world units.
    EXPECT_FLOAT_EQ(bar->Size().x, 3.0f);
    EXPECT_EQ(bar->pivot, (engine::Vec2{0.5f, 0.25f}));
    EXPECT_FALSE(bar->IsSliced());
    ASSERT_EQ(bar->GetPhysicsShapeCount(), 2u);
    EXPECT_EQ(bar->physicsShapes[0][2], (engine::Vec2{1.5f, 0.55f}));
    const engine::Sprite* panel = sprites.Get("ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsSliced());
    EXPECT_FLOAT_EQ(panel->border[3], 66);
    EXPECT_EQ(sprites.Get("ui/none"), nullptr);
}

TEST_F(SpriteRegistryTest, AListedSizeIsTakenWithoutTheImage) {
    std::string error;
    // board/later has no PNG at all, so its load can succeed only through the listed size: 40 x 20
    // pixels at ppu 10 give 4 x 2 units. board/bar_3 does have a 216 x 80 image, which shows which
    // source takes precedence.
    ASSERT_TRUE(sprites.LoadFile(Write(R"({"sprites": {"board/later": {"ppu": 10, "size": [40, 20]},
        "board/bar_3": {"ppu": 72, "size": [108, 40]}}})"),
                                 error))
        << error;
    const engine::Sprite* later = sprites.Get("board/later");
    ASSERT_NE(later, nullptr) << "no image is there yet";
    EXPECT_EQ(later->file, "art/board/later.png");
    EXPECT_FLOAT_EQ(later->Size().x, 4.0f);
    EXPECT_FLOAT_EQ(later->Size().y, 2.0f);
    EXPECT_EQ(sprites.Get("board/bar_3")->pixelWidth, 108) << "the list's size wins over the header's";
}

TEST_F(SpriteRegistryTest, ReloadUpdatesSpritesInPlace) {
    std::string error;
    ASSERT_TRUE(sprites.LoadFile(Write(kGood), error)) << error;
    const engine::Sprite* before = sprites.Get("ui/panel");
    // The new entry leaves out the border, which must fall back to 0 and not keep the 64 from the
    // first load. The values are read through the old pointer to prove that the object itself was
    // updated.
    ASSERT_TRUE(sprites.LoadFile(Write(R"({"sprites": {"ui/panel": {"ppu": 2}}})"), error)) << error;
    // Renderers keep their pointers across a reload.
    EXPECT_EQ(sprites.Get("ui/panel"), before);
    EXPECT_FLOAT_EQ(before->ppu, 2);
    EXPECT_FLOAT_EQ(before->border[0], 0);
}

TEST_F(SpriteRegistryTest, BrokenFileIsAClearErrorAndKeepsWhatWasLoaded) {
    std::string error;
    ASSERT_TRUE(sprites.LoadFile(Write(kGood), error)) << error;
    struct Case {
        std::string json, mustMention;
    };
    // A truncated object, valid JSON of the wrong shape, and an empty document: each must fail as
    // a whole, leaving both sprites and the old ppu of 1 in place.
    const std::vector<Case> cases = {
        {"{ \"sprites\": { \"ui/panel\": { \"ppu\": 1, ", "not valid JSON"},
        {"[1, 2]", "no \"sprites\" object"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Cleared so that the text checked below comes from this case and not from the one before.
        error.clear();
        EXPECT_FALSE(sprites.LoadFile(Write(c.json), error)) << c.json;
        EXPECT_NE(error.find("sprites.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
        EXPECT_EQ(sprites.Count(), 2u);
        EXPECT_FLOAT_EQ(sprites.Get("ui/panel")->ppu, 1);
    }
    EXPECT_FALSE(sprites.LoadFile((dir / "missing.json").string(), error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(SpriteRegistryTest, BadEntriesAreNamedAndSkippedWhileGoodOnesLoad) {
    std::ofstream(dir / "art/board/fake.png") << "GIF89a not a png at all";
    // Four bytes, fewer than the eight of a PNG signature, so the reader meets the end of the file
    // early; fake.png above is longer but starts with the wrong bytes.
    std::ofstream(dir / "art/board/short.png") << "\x89PNG";
    struct Case {
        std::string key, entry, mustMention;
    };
    // Each entry breaks one rule, and the last field is a word the error must contain. Dot
    // segments are refused even where the path would stay inside the folder: board/./bar_3 would
    // otherwise name an existing image. The size cases use a key without an image, so the message
    // must be about the size and not about the absent file.
    const std::vector<Case> cases = {
        {"board/absent", R"({"ppu": 72})", "art/board/absent.png"},
        {"board/fake", R"({"ppu": 72})", "not a PNG"},
        {"board/short", R"({"ppu": 72})", "not a PNG"},
        {"ui/panel", R"({"ppu": 0})", "ppu"},
        {"ui/panel", R"({"pivot": [0.5]})", "pivot"},
        {"ui/panel", R"({"border": [1, 2, "3", 4]})", "border"},
        {"board/bar_3", R"({"physicsShapes": [[[0, 0], [1, 0]]]})", "physics shape"},
        {"../escape", R"({})", "not a path inside"},
        {"board/../../escape", R"({})", "not a path inside"},
        {"board/./bar_3", R"({})", "not a path inside"},
        {"board/..", R"({})", "not a path inside"},
        {"ui/panel", R"(7)", "object"},
        {"board/absent", R"({"size": [0, 10]})", "size"},
        {"board/absent", R"({"size": [10.5, 10]})", "size"},
        {"board/absent", R"({"size": [16385, 10]})", "size"},
        {"board/absent", R"({"size": [10]})", "size"},
    };
    for (const auto& c : cases) {
        // A new world per case, so a sprite loaded by an earlier case cannot satisfy or spoil the
        // lookups below.
        engine::World fresh(engine::WorldConfig{});
        std::string error;
        const std::string json =
            R"({"sprites": {"ui/panel_ok": {"ppu": 1}, ")" + c.key + "\": " + c.entry + "}}";
        render_test::WritePng(dir / "art/ui/panel_ok.png", 10, 10, {{0, 0, 0, 255}});
        // False means that at least one entry was bad, not that nothing was loaded: ui/panel_ok
        // from the same list must still be there.
        EXPECT_FALSE(fresh.GetSprites().LoadFile(Write(json), error)) << c.key << " " << c.entry;
        EXPECT_NE(error.find("\"" + c.key + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
        EXPECT_NE(fresh.GetSprites().Get("ui/panel_ok"), nullptr) << error;
        EXPECT_EQ(fresh.GetSprites().Get(c.key), nullptr) << error;
    }
}

// Worlds made one after another share the last read of a list, never a stale one: a rewritten list or
// image is read again, and a broken list fails again with the same words.
TEST_F(SpriteRegistryTest, EveryWorldSeesTheListAndImagesAsTheyAreNow) {
    std::string error;
    const std::string file = Write(kGood);
    ASSERT_TRUE(sprites.LoadFile(file, error)) << error;
    EXPECT_EQ(sprites.Get("ui/panel")->pixelWidth, 300);

    // Only the image changes here; the list keeps its text. A result remembered for the list alone
    // would still report a width of 300.
    render_test::WritePng(dir / "art/ui/panel.png", 120, 300, {{255, 255, 255, 255}});
    engine::World second(engine::WorldConfig{});
    ASSERT_TRUE(second.GetSprites().LoadFile(file, error)) << error;
    EXPECT_EQ(second.GetSprites().Get("ui/panel")->pixelWidth, 120) << "the image changed";
    EXPECT_EQ(second.GetSprites().Get("board/bar_3")->pixelWidth, 216);

    Write(R"({"sprites": {"ui/panel": {"ppu": 2}, "board/bar_3": {"ppu": 0}}})");
    // The second pass loads an unchanged list, so a remembered failure must bring back the same
    // message and the same partly filled registry, with ui/panel present and board/bar_3 absent.
    for (int pass = 0; pass < 2; ++pass) {
        engine::World later(engine::WorldConfig{});
        std::string why;
        EXPECT_FALSE(later.GetSprites().LoadFile(file, why)) << "the list changed (pass " << pass << ")";
        EXPECT_NE(why.find("\"board/bar_3\": ppu"), std::string::npos) << why;
        ASSERT_NE(later.GetSprites().Get("ui/panel"), nullptr);
        EXPECT_FLOAT_EQ(later.GetSprites().Get("ui/panel")->ppu, 2);
        EXPECT_EQ(later.GetSprites().Get("board/bar_3"), nullptr);
    }

    Write(R"({"sprites": {"ui/panel": {"ppu": 2}, "ui/new": {"ppu": 1}}})");
    engine::World missing(engine::WorldConfig{});
    EXPECT_FALSE(missing.GetSprites().LoadFile(file, error)) << "ui/new.png is not there yet";
    // Nothing but the absent image is supplied between the two loads, so the earlier failure must
    // not be remembered as final.
    render_test::WritePng(dir / "art/ui/new.png", 8, 8, {{0, 0, 0, 255}});
    engine::World mended(engine::WorldConfig{});
    EXPECT_TRUE(mended.GetSprites().LoadFile(file, error)) << error;
    EXPECT_EQ(mended.GetSprites().Get("ui/new")->pixelWidth, 8);
}

}  // namespace
