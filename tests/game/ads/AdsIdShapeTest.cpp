// The ids and keys of config/sdk-settings.json are checked by their shape; a near miss of each shape
// (one character short or long, a character outside its class) is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextShape.h"
#include "game/ads/AdsSettings.h"

using nGame::nAds::AdsSettings;

TEST(AdsIdShape, EachIdIsExactlyItsShape) {
    // 40 + 40 + 6 gives 86 characters, and the tail brings in digits, an underscore and a hyphen,
    // so the accepted key uses each of these kinds of character.
    const std::string key86 = std::string(40, 'a') + std::string(40, 'Z') + "09_-xY";
    struct Case {
        bool (*check)(const std::string&);
        std::string text;
        bool ok;
    };
    // Several refused rows keep the right length so that only one thing is wrong. key86.substr(1)
    // has 85 characters, and adding "+" or a zero byte makes 86 again, so those rows must fail on
    // the character. The zero byte needs the std::string constructor, since a literal would end
    // there. In the same way, some rows move or replace a separator without changing the total
    // length.
    const Case cases[] = {
        {AdsSettings::IsSdkKey, key86, true},
        {AdsSettings::IsSdkKey, key86.substr(1), false},
        {AdsSettings::IsSdkKey, key86 + "a", false},
        {AdsSettings::IsSdkKey, key86.substr(1) + "+", false},
        {AdsSettings::IsSdkKey, key86.substr(1) + std::string(1, '\0'), false},
        {AdsSettings::IsAdUnitId, "0123456789abcdef", true},
        {AdsSettings::IsAdUnitId, "0123456789abcdeF", false},
        {AdsSettings::IsAdUnitId, "0123456789abcdeg", false},
        {AdsSettings::IsAdUnitId, "0123456789abcde", false},
        {AdsSettings::IsUuid, "01234567-89ab-CDEF-0123-456789abcdef", true},
        {AdsSettings::IsUuid, "01234567-89ab-CDEF-0123-456789abcde", false},
        {AdsSettings::IsUuid, "01234567-89ab-CDEF-0123-456789abcdef0", false},
        {AdsSettings::IsUuid, "01234567-89ab-CDEF_0123-456789abcdef", false},
        {AdsSettings::IsUuid, "0123456-789ab-CDEF-0123-456789abcdef", false},
        {AdsSettings::IsUuid, "", false},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub-0123456789012345/0123456789", true},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub-0123456789012345/012345678", false},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub-012345678901234/50123456789", false},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub-0123456789012345-0123456789", false},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub0123456789012345/0123456789", false},
        {AdsSettings::IsAdmobUnitId, "ca-app-pub-", false},
    };
    // The text is printed on failure because the loop gives no other clue to which row broke.
    for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.ok) << c.text;
}
