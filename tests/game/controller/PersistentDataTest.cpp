#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/controller/PersistentData.h"

using nGame::nController::PersistentData;

TEST(PersistentDataTest, InitDeclaresEveryValueWithItsKeyAndDefaultWithoutWriting) {
    auto store = engine::Prefs::InMemory();
    PersistentData::Init(*store, nullptr);
    ASSERT_TRUE(PersistentData::IsInitialized());

    struct IntCase {
        std::function<PersistentData::Pref<int>&()> get;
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
        EXPECT_EQ(c.get().Key(), c.key);
        EXPECT_EQ(c.get().Value(), c.def) << c.key;
    }
    EXPECT_EQ(PersistentData::Sound().Key(), "Sound");
    EXPECT_TRUE(PersistentData::Sound().Value());
    EXPECT_EQ(PersistentData::Vibration().Key(), "Vibration");
    EXPECT_TRUE(PersistentData::Vibration().Value());
    EXPECT_EQ(PersistentData::LastActiveTime().Key(), "LastActiveTime");
    EXPECT_EQ(PersistentData::LastActiveTime().Value(), "");
    EXPECT_EQ(store->WriteCount(), 0u);

    PersistentData::Coin().Value(250);
    PersistentData::Sound().Value(false);
    PersistentData::LastActiveTime().Value("2024-05-01T10:00:00Z");
    EXPECT_EQ(store->GetString("Coin"), "250");
    EXPECT_EQ(store->GetString("Sound"), "false");
    EXPECT_EQ(store->GetString("LastActiveTime"), R"("2024-05-01T10:00:00Z")");
}

TEST(PersistentDataTest, InitAgainReplacesTheValuesAndOldHandlesStaySafe) {
    auto store = engine::Prefs::InMemory();
    PersistentData::Init(*store, nullptr);
    auto& oldCoin = PersistentData::Coin();
    int oldCalls = 0;
    const auto token = oldCoin.onValueChange.Subscribe([&] { ++oldCalls; });

    PersistentData::Init(*store, nullptr);
    auto& coin = PersistentData::Coin();
    EXPECT_NE(&coin, &oldCoin);
    coin.Value(7);
    EXPECT_EQ(oldCalls, 0);

    // Same store underneath: the replaced holder still reads and can be unsubscribed from.
    EXPECT_EQ(oldCoin.Value(), 7);
    oldCoin.onValueChange.Unsubscribe(token);
}
