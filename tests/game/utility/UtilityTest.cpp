/*
 * Pins the text of shortened numbers and the order of the suffixes they use.
 */
#include <gtest/gtest.h>

#include "game/utility/Utility.h"

using nGame::nUtility::Utility;

TEST(UtilityTest, ConvertShortensNumbers) {
    struct Case {
        double input;
        const char* text;
    };
    // Ties round to the even digit, so 12.5 gives 12 and 13.5 gives 14. The suffix is picked
    // before rounding, hence 1000K for 999999. Beyond the last suffix the scaled number stands
    // bare: 1e95 is 1e5 times 1e90.
    const Case cases[] = {
        {0, "0"},          {5, "5"},          {12.5, "12"},    {13.5, "14"},     {999.4, "999"},
        {999.5, "1000"},   {-3.5, "-4"},      {-0.2, "0"},     {1000, "1K"},     {1234, "1.2K"},
        {1250, "1.2K"},    {12345, "12.3K"},  {99950, "100K"}, {100500, "100K"}, {101500, "102K"},
        {123456, "123K"},  {999999, "1000K"}, {5e6, "5M"},     {2.5e9, "2.5B"},  {1e12, "1T"},
        {1.5e15, "1.5aa"}, {3e18, "3ab"},     {1e90, "1az"},   {1e95, "100000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::Convert(c.input), c.text) << c.input;
}

TEST(UtilityTest, FormatHasThirtySuffixesInOrder) {
    const auto& f = Utility::Format();
    EXPECT_EQ(f[0], "K");
    EXPECT_EQ(f[3], "T");
    EXPECT_EQ(f[4], "aa");
    EXPECT_EQ(f[5], "ab");
    EXPECT_EQ(f[29], "az");
}
