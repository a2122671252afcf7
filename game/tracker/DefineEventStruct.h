/*
 * Plain data that a caller fills in and hands to the tracker, which reads it through the record's
 * Properties table. Unset text is empty, and most optional enums start at NONE; both are left out
 * when an event is sent. The enum numbers double as indexes into the name lists behind NameOf. A
 * new member therefore needs a table row, and a new enumerator a name at the matching place.
 */
#pragma once
// The tracker's event records. The first property of each is the event's name; the others are its
// parameters, in the order they are sent. Only Feature_AD_TRACK is sent by the game today; the others
// complete the catalogue for the screens that will report them.
#include <string>

#include "game/tracker/RecordProperty.h"

namespace Analytics {

// Unlike the other events, its enums have no NONE: a field left alone is still sent, as request,
// inter or ironSource, so callers should set all three.
struct Feature_AD_TRACK {
    enum class Event_Name { ad_track = 0 };
    enum class ACTION_NAME { request = 0, load = 1, load_fail = 2, show = 3, show_fail = 4, click = 5 };
    enum class Ad_Format { inter = 0, reward_ads = 1, banner = 2, open_ads = 3 };
    enum class Ad_Platform { ironSource = 0, admob = 1, AppLovin = 2 };

    Event_Name eventName = Event_Name::ad_track;
    ACTION_NAME action_name = ACTION_NAME::request;
    Ad_Format ad_format = Ad_Format::inter;
    Ad_Platform ad_platform = Ad_Platform::ironSource;
    std::string ad_source;
    std::string placement;
    std::string status_internet;
    // The debug log masks this value by comparing the property name with "ad_unit_name". Renaming
    // the member would make the log print it.
    std::string ad_unit_name;
    std::string mediation_error_info;
    std::string network_error_info;

    // The rows live in one shared table, not in the record, so copying a record copies only its
    // values.
    static const PropertyTable<Feature_AD_TRACK>& Properties();
};

struct Feature_LEVEL_STATUS {
    enum class EVENT_NAME { level_status = 0 };
    // The leading underscores also appear in the names sent, so _start goes out as "_start".
    enum class ACTION_NAME { NONE = 0, _start = 1, _finish = 2, _replay = 3, _quit = 4 };
    enum class RESULT { NONE = 0, _win = 1, _lose = 2 };

    EVENT_NAME eventName = EVENT_NAME::level_status;
    // Numbers such as this are held as text so that "not set" can be told from zero: an empty
    // string is dropped, "0" is sent.
    std::string level;
    ACTION_NAME action_name = ACTION_NAME::NONE;
    std::string duration;
    std::string process_object;
    std::string user_offer;
    std::string booster;
    // Stays NONE for an action without an outcome, and the event then has no result parameter.
    RESULT result = RESULT::NONE;
    std::string default_time;

    static const PropertyTable<Feature_LEVEL_STATUS>& Properties();
};

struct Feature_BOOSTER {
    enum class EVENT_NAME { booster = 0 };
    enum class TYPE { NONE = 0, _in = 1, _out = 2 };
    // New values belong at the end: inserting one in the middle shifts those after it against the
    // name list.
    enum class RECEIPT_TYPE { NONE = 0, _ads = 1, _coin = 2, _chest = 3, _free = 4, _daily_reward = 5 };

    EVENT_NAME eventName = EVENT_NAME::booster;
    // Left at NONE, the event is sent without a type.
    TYPE type = TYPE::NONE;
    std::string type_booster;
    std::string value;
    RECEIPT_TYPE receipt_type = RECEIPT_TYPE::NONE;
    std::string quantity;

    static const PropertyTable<Feature_BOOSTER>& Properties();
};

struct Feature_COIN {
    enum class EVENT_NAME { coin = 0 };
    enum class TYPE { NONE = 0, _in = 1, _out = 2 };

    // The one enum value keeps the first property from ever being empty, so it can serve as the
    // event's name.
    EVENT_NAME eventName = EVENT_NAME::coin;
    TYPE type = TYPE::NONE;
    std::string value;
    std::string position;

    static const PropertyTable<Feature_COIN>& Properties();
};

// Milestone events, sent to analytics and (under their tokens) to attribution.
enum class ML_EVENT_TYPE {
    // Unlike the records, a milestone has no properties; its name is all that is sent to
    // analytics.
    fs_level_win_30 = 0,
    fs_level_win_40 = 1,
    fs_level_win_50 = 2,
    fs_level_win_60 = 3,
    fs_level_win_70 = 4
};

// Each overload returns null for a value outside its list. An enum used in a table needs its own
// overload in this namespace, or EnumText does not compile for it.
const char* NameOf(Feature_AD_TRACK::Event_Name v);
const char* NameOf(Feature_AD_TRACK::ACTION_NAME v);
const char* NameOf(Feature_AD_TRACK::Ad_Format v);
const char* NameOf(Feature_AD_TRACK::Ad_Platform v);
const char* NameOf(Feature_LEVEL_STATUS::EVENT_NAME v);
const char* NameOf(Feature_LEVEL_STATUS::ACTION_NAME v);
const char* NameOf(Feature_LEVEL_STATUS::RESULT v);
const char* NameOf(Feature_BOOSTER::EVENT_NAME v);
const char* NameOf(Feature_BOOSTER::TYPE v);
const char* NameOf(Feature_BOOSTER::RECEIPT_TYPE v);
const char* NameOf(Feature_COIN::EVENT_NAME v);
const char* NameOf(Feature_COIN::TYPE v);
const char* NameOf(ML_EVENT_TYPE v);

}  // namespace Analytics
