// Two worlds in one process share nothing: played side by side, frame by frame in one thread or on two
// threads, each level gives the same taps and the same log as when it is played alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/GameSetup.h"
#include "game/tools/PlayBot.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

struct Transcript {
    std::vector<std::string> taps;  // "frame x y"
    std::vector<std::string> log;   // "frame<TAB>message"
    nGame::PlayResult result = nGame::PlayResult::None;
};

// One level played by the greedy bot, one frame per Step().
class Player {
public:
    explicit Player(const std::filesystem::path& level)
        : _game(level, 77), _bot(nGame::nTools::PlayBot::Create("greedy")) {}

    // False once the level is decided or the time is up.
    bool Step() {
        if (Done()) return false;
        if (auto tap = _bot.BeforeFrame(_game.World()))
            _taps.push_back(std::to_string(_game.Frame() + 1) + " " + std::to_string(tap->x) + " " +
                            std::to_string(tap->y));
        _game.Step();
        return true;
    }
    bool Done() const {
        return nGame::GetPlayResult(*_game.world) != nGame::PlayResult::None || _game.Frame() >= kMaxFrames;
    }
    Transcript Result() const { return {_taps, _game.Transcript(), nGame::GetPlayResult(*_game.world)}; }

private:
    static constexpr long kMaxFrames = 60 * 60;
    GameHarness _game;
    nGame::nTools::BotPacer _bot;
    std::vector<std::string> _taps;
};

Transcript Alone(const std::filesystem::path& level) {
    Player p(level);
    while (p.Step()) {
    }
    return p.Result();
}

void ExpectSame(const Transcript& a, const Transcript& b, const char* how) {
    EXPECT_EQ(a.result, b.result) << how;
    EXPECT_EQ(a.taps, b.taps) << how;
    EXPECT_EQ(a.log, b.log) << how;
}

TEST(TwoWorlds, PlayedSideBySideEachPlaysAsAlone) {
    const std::filesystem::path levels[2] = {
        GameHarness::Fixture("blockers"),
        std::filesystem::path(PINFALL_ASSETS_DIR) / "levels" / "level 7.json"};
    const Transcript alone[2] = {Alone(levels[0]), Alone(levels[1])};
    for (const auto& t : alone) {
        ASSERT_NE(t.result, nGame::PlayResult::None);
        ASSERT_FALSE(t.taps.empty());
    }

    {
        Player a(levels[0]), b(levels[1]);
        // Both step in every round, whichever has finished first.
        for (bool going = true; going;) {
            const bool aGoes = a.Step();
            going = b.Step() || aGoes;
        }
        ExpectSame(a.Result(), alone[0], "interleaved");
        ExpectSame(b.Result(), alone[1], "interleaved");
    }

    Transcript threaded[2];
    std::thread second([&] { threaded[1] = Alone(levels[1]); });
    threaded[0] = Alone(levels[0]);
    second.join();
    ExpectSame(threaded[0], alone[0], "threads");
    ExpectSame(threaded[1], alone[1], "threads");
}

}  // namespace
}  // namespace pinfall::test
