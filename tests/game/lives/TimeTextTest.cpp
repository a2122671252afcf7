/*
 * Checks how the game turns times into text and back: a number of seconds into a countdown, a UTC
 * moment into the stored form, and a stored form into the seconds passed since then. The stored
 * text links the last two, since what UtcText writes must be readable by ParseUtcText and Offline.
 * Moments are built from calendar fields and passed in, so no result depends on the machine's
 * clock or time zone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/log/Log.h"
#include "game/utility/Utility.h"

using nGame::nUtility::Utility;
using namespace std::chrono;

namespace {

// Seconds are a double so that a case can sit between two whole seconds. The cast then cuts the
// sum to the clock's own tick.
engine::UtcClock::TimePoint At(int y, unsigned mo, unsigned d, int h, int mi, double s) {
    return engine::UtcClock::TimePoint(
        duration_cast<system_clock::duration>(sys_days{year{y} / month{mo} / day{d}}.time_since_epoch() +
                                              hours{h} + minutes{mi} + duration<double>(s)));
}

TEST(TimeTextTest, ConvertTime2PicksTheFormatBySizeAndSignsEachPart) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The signed total picks the format, and each part keeps its own sign. So -3700 counts as
    // under an hour: the hour is dropped, -61 minutes leave -1, and the seconds are -40, giving
    // -01:-40. In contrast 90061 is one each of day, hour, minute and second.
    const Case cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {1799, "29:59"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {5398, "01:29:58"},
        {86399, "23:59:59"},
        {86400, "01:00:00:00"},
        {90061, "01:01:01:01"},
        {-90, "-01:-30"},
        {-1, "00:-01"},
        {-3700, "-01:-40"},
        {8640000, "100:00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::ConvertTime2(c.seconds), c.text) << c.seconds;
}

TEST(TimeTextTest, StoredTimeIsFixedFormatUtcAndReadsBack) {
    // The .75 is cut, not rounded, so the text ends in 09.
    const auto t = At(2026, 3, 7, 4, 5, 9.75);
    EXPECT_EQ(Utility::UtcText(t), "03/07/2026 04:05:09");
    EXPECT_EQ(Utility::UtcText(At(2025, 12, 31, 23, 59, 59)), "12/31/2025 23:59:59");
    const auto back = Utility::ParseUtcText("03/07/2026 04:05:09");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(
        *back,
        std::chrono::duration_cast<std::chrono::seconds>(At(2026, 3, 7, 4, 5, 9).time_since_epoch()).count());
    // Near misses: unpadded or missing fields, impossible dates, hour 24, other separators and a
    // trailing space. Reading is strict and does not repair any of them.
    for (const char* bad :
         {"", "3/7/2026 04:05:09", "03/07/2026 04:05", "02/30/2026 00:00:00", "13/01/2026 00:00:00",
          "03/07/2026 24:00:00", "03-07-2026 04:05:09", "2026-03-07T04:05:09Z", "03/07/2026 04:05:09 "})
        EXPECT_FALSE(Utility::ParseUtcText(bad).has_value()) << bad;
}

TEST(TimeTextTest, OfflineRoundsHalfToEvenAndGoesNegativeWhenTheClockWentBack) {
    const std::string stored = "03/07/2026 04:05:00";
    struct Case {
        double nowSeconds;  // seconds after the stored minute
        int offline;
    };
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The same holds
    // below zero, where -1.5 gives -2.
    const Case cases[] = {{0, 0},   {400, 400}, {0.5, 0},   {1.5, 2},    {2.5, 2},
                          {2.6, 3}, {-0.5, 0},  {-1.5, -2}, {-700, -700}};
    for (const Case& c : cases)
        EXPECT_EQ(Utility::Offline(stored, At(2026, 3, 7, 4, 5, 0) + duration_cast<system_clock::duration>(
                                                                         duration<double>(c.nowSeconds))),
                  c.offline)
            << c.nowSeconds;
}

TEST(TimeTextTest, OfflineCountsEmptyAndUnreadableTextAsZero) {
    engine::Logger log;
    log.EnableCapture(true);
    const auto now = At(2026, 3, 7, 4, 5, 0);
    // Empty text gives 0 silently, whereas unreadable text gives 0 and one log message.
    EXPECT_EQ(Utility::Offline("", now, &log), 0);
    EXPECT_TRUE(log.Captured().empty());
    EXPECT_EQ(Utility::Offline("7.3.2026 04:05:00", now, &log), 0);
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].message.find("not a readable time"), std::string::npos);
    // A time far in the past saturates instead of overflowing.
    EXPECT_EQ(Utility::Offline("01/01/0001 00:00:00", now), 2147483647);
}

}  // namespace
