#include <gtest/gtest.h>

#include "lib/zanth/logger/L.h"

using lib::zanth::nLogger::L;

namespace {

class LTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.EnableCapture(true);
        L::SetLogger(&log);
    }
    void TearDown() override {
        L::SetLogger(nullptr);
        L::EnableLog = true;
    }
    engine::Logger log;
};

}  // namespace

TEST_F(LTest, WrapsMessageInGreenTags) {
    L::Log("Level 3 loaded");
    L::Log("");
    ASSERT_EQ(log.Captured().size(), 2u);
    EXPECT_EQ(log.Captured()[0].level, engine::LogLevel::Log);
    EXPECT_EQ(log.Captured()[0].message, "<color=green>Level 3 loaded</color>");
    EXPECT_EQ(log.Captured()[1].message, "<color=green></color>");
}

TEST_F(LTest, SwitchedOffOrWithoutLoggerWritesNothing) {
    L::EnableLog = false;
    L::Log("hidden");
    EXPECT_TRUE(log.Captured().empty());
    L::EnableLog = true;
    L::SetLogger(nullptr);
    L::Log("dropped");
    EXPECT_TRUE(log.Captured().empty());
}
