/*
 * Checks an asset singleton that is loaded through the world's resources on first use and then
 * kept for that world. gInstance looks the asset up by its class name, logs the attempt and
 * initialises what it loaded; later calls return the same object. A failed load is not kept, so
 * the next call tries again.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "lib/zanth/singleton/SingletonAsset.h"

namespace demo {

class TuningAsset : public lib::zanth::Tool::SingletonAsset<TuningAsset> {
public:
    int initialised = 0;
    // Empties the slot held for this world, so that the next gInstance has to load again.
    static void Forget(engine::World& world) { instance(world).reset(); }

protected:
    void OnInitialize() override { ++initialised; }
};

class MissingAsset : public lib::zanth::Tool::SingletonAsset<MissingAsset> {};

}  // namespace demo

TEST(SingletonAsset, LoadsOnceByItsClassNameAndInitialisesOnce) {
    engine::Logger log;
    log.EnableCapture(true);
    engine::WorldConfig cfg;
    cfg.log = &log;
    engine::World world(std::move(cfg));
    int made = 0;
    // The name must equal the class name without its namespace, as that is what gInstance asks
    // for.
    world.GetResources().RegisterAsset<demo::TuningAsset>("TuningAsset", [&] {
        ++made;
        return std::make_shared<demo::TuningAsset>();
    });
    demo::TuningAsset::Forget(world);
    auto first = demo::TuningAsset::gInstance(world);
    auto second = demo::TuningAsset::gInstance(world);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(log.CountCaptured("Load: TuningAsset"), 1);
    demo::TuningAsset::Forget(world);
}

TEST(SingletonAsset, AMissingAssetReadsEmptyAndIsTriedAgain) {
    engine::Logger log;
    log.EnableCapture(true);
    engine::WorldConfig cfg;
    cfg.log = &log;
    engine::World world(std::move(cfg));
    EXPECT_FALSE(demo::MissingAsset::gInstance(world));
    EXPECT_FALSE(demo::MissingAsset::gInstance(world));
    // Two calls log two attempts, which shows that the empty result was not cached.
    EXPECT_EQ(log.CountCaptured("Load: MissingAsset"), 2);
}
