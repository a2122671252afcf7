/*
 * Checks the way of a message from a world to the logger set for it: it is wrapped in colour tags,
 * and dropped when the switch is off or no logger is set. Switch and logger are kept per world, so
 * the fixture sets its capturing logger for its own world before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "lib/zanth/logger/L.h"

using lib::zanth::nLogger::L;

namespace {

class LTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.EnableCapture(true);
        L::SetLogger(world, &log);
    }
    engine::Logger log;
    // Members are destroyed in reverse order, so the world goes before the logger whose address
    // was registered for it.
    engine::World world{engine::WorldConfig{}};
};

}  // namespace

TEST_F(LTest, WrapsMessageInGreenTags) {
    L::Log(world, "Level 3 loaded");
    L::Log(world, "");
    ASSERT_EQ(log.Captured().size(), 2u);
    EXPECT_EQ(log.Captured()[0].level, engine::LogLevel::Log);
    EXPECT_EQ(log.Captured()[0].message, "<color=green>Level 3 loaded</color>");
    EXPECT_EQ(log.Captured()[1].message, "<color=green></color>");
}

TEST_F(LTest, SwitchedOffOrWithoutLoggerWritesNothing) {
    L::EnableLog(world) = false;
    L::Log(world, "hidden");
    EXPECT_TRUE(log.Captured().empty());
    L::EnableLog(world) = true;
    L::SetLogger(world, nullptr);
    L::Log(world, "dropped");
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(LTest, TheSwitchAndTheLoggerBelongToOneWorld) {
    engine::World other{engine::WorldConfig{}};
    L::EnableLog(other) = false;
    L::Log(world, "still on here");
    L::Log(other, "never routed");
    EXPECT_EQ(log.CapturedMessages(), (std::vector<std::string>{"<color=green>still on here</color>"}));
}
