/*
 * Checks stored player values on a bare engine world, without booting the game. Init ties
 * accessors to keys and defaults, and a read with nothing stored returns the default and writes
 * nothing. Values written through an accessor land as text in the Prefs of that world. A second
 * Init on the same world swaps the holders but keeps the store, so old and new holders read the
 * same data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/controller/PersistentData.h"

using nGame::nController::PersistentData;

TEST(PersistentDataTest, InitDeclaresEveryValueWithItsKeyAndDefaultWithoutWriting) {
    engine::World world{engine::WorldConfig{}};
    engine::Prefs* store = &world.GetPrefs();
    PersistentData::Init(world);
    ASSERT_TRUE(PersistentData::IsInitialized(world));

    // The accessor itself is kept as a function, so one loop can fetch the holder from this test's
    // world for each row.
    struct IntCase {
        std::function<PersistentData::Pref<int>&(engine::World&)> get;
        const char* key;
        int def;
    };
    const std::vector<IntCase> ints = {
        {PersistentData::Coin, "Coin", 100},
        {PersistentData::Live, "Live", 5},
        {PersistentData::PlayingLevel, "PlayingLevel", 0},
        {PersistentData::PlayingLevelSpecial, "PlayingLevelSpecial", 0},
        {PersistentData::CountInterAds, "CountInterAds", 0},
        {PersistentData::CountRewardAds, "CountRewardAds", 0},
        {PersistentData::LiveCounter, "LiveCounter", 0},
        {PersistentData::CountBoosterDrill, "CountBoosterDrill", 0},
        {PersistentData::CountBoosterHammer, "CountBoosterHammer", 0},
        {PersistentData::CountBoosterExtraBox, "CountBoosterExtraBox", 0},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(c.get(world).Key(), c.key);
        EXPECT_EQ(c.get(world).Value(), c.def) << c.key;
    }
    EXPECT_EQ(PersistentData::Sound(world).Key(), "Sound");
    EXPECT_TRUE(PersistentData::Sound(world).Value());
    EXPECT_EQ(PersistentData::Vibration(world).Key(), "Vibration");
    EXPECT_TRUE(PersistentData::Vibration(world).Value());
    EXPECT_EQ(PersistentData::LastActiveTime(world).Key(), "LastActiveTime");
    EXPECT_EQ(PersistentData::LastActiveTime(world).Value(), "");
    // Placed after the reads on purpose: a getter that saved its default would raise this count
    // just as Init would.
    EXPECT_EQ(store->WriteCount(), 0u);

    PersistentData::Coin(world).Value(250);
    PersistentData::Sound(world).Value(false);
    PersistentData::LastActiveTime(world).Value("2024-05-01T10:00:00Z");
    EXPECT_EQ(store->GetString("Coin"), "250");
    EXPECT_EQ(store->GetString("Sound"), "false");
    // Numbers and booleans are stored bare, but a string keeps its quotes in the stored text.
    EXPECT_EQ(store->GetString("LastActiveTime"), R"("2024-05-01T10:00:00Z")");
}

TEST(PersistentDataTest, InitAgainReplacesTheValuesAndOldHandlesStaySafe) {
    engine::World world{engine::WorldConfig{}};
    PersistentData::Init(world);
    auto& oldCoin = PersistentData::Coin(world);
    int oldCalls = 0;
    const auto token = oldCoin.onValueChange.Subscribe([&] { ++oldCalls; });

    PersistentData::Init(world);
    auto& coin = PersistentData::Coin(world);
    EXPECT_NE(&coin, &oldCoin);
    coin.Value(7);
    // The 7 went through the new holder, so the old holder's subscriber hears nothing even though
    // its value has changed.
    EXPECT_EQ(oldCalls, 0);

    // Same store underneath: the replaced holder still reads and can be unsubscribed from.
    EXPECT_EQ(oldCoin.Value(), 7);
    oldCoin.onValueChange.Unsubscribe(token);
}
