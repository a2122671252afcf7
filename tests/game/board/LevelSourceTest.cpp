// The levels past the shipped set come from the source the app hands in; only the window has the next
// one made ahead, so a one-shot run waits for no level it does not play.
#include <gtest/gtest.h>

#include <set>

#include "game/GameSetup.h"
#include "game/LevelSource.h"
#include "tests/support/GameHarness.h"

namespace {

// Covers every level from `first` on and hands out level 1's board for each; remembers what it was asked.
class CountingSource final : public nGame::LevelSource {
public:
    explicit CountingSource(int first) : _first(first) {
        std::string error;
        nGame::ReadLevelFile(nGame::LevelFilePath(PINFALL_ASSETS_DIR, 1), PINFALL_ASSETS_DIR, _board, error);
    }
    bool Covers(int level) const override { return level >= _first; }
    void Prepare(int level) override {
        if (Covers(level)) prepared.insert(level);  // as the generator, which passes over the others
    }
    bool IsReady(int) override { return true; }
    std::shared_ptr<const nGame::nGameComponent::nLevel::LevelRecord> Get(int level, std::string&) override {
        made.insert(level);
        return std::make_shared<const nGame::nGameComponent::nLevel::LevelRecord>(_board);
    }
    std::set<int> prepared, made;

private:
    int _first;
    nGame::nGameComponent::nLevel::LevelRecord _board;
};

TEST(LevelSource, OnlyTheWindowAsksForTheNextLevelAhead) {
    const int last = nGame::LastShippedLevel(PINFALL_ASSETS_DIR);
    struct Case {
        const char* name;
        int level;
        bool makeAhead;
        std::set<int> prepared, made;
    };
    const Case cases[] = {
        {"one-shot, the last shipped level", last, false, {}, {}},
        {"one-shot, a level past the set", last + 1, false, {}, {last + 1}},
        {"window, the last shipped level", last, true, {last + 1}, {}},
        {"window, a level past the set", last + 1, true, {last + 1, last + 2}, {last + 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_shared<CountingSource>(last + 1);
        pinfall::test::HarnessOptions o;
        o.level = c.level;
        o.levelSource = source;
        o.makeAhead = c.makeAhead;
        o.untilLevelLive = true;
        pinfall::test::GameHarness game(std::move(o));
        EXPECT_EQ(source->prepared, c.prepared);
        EXPECT_EQ(source->made, c.made);
    }
}

}  // namespace
