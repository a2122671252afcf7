/*
 * Gives the tracker's records their text form. Each record type has an ordered table whose rows
 * read one member, and each enum has a list of names indexed by its value. A row for an enum goes
 * through EnumText and NameOf to Lookup, and a value outside the list comes back as null, which
 * EnumText turns into a number. Row order is meaningful, since the tracker takes the event name
 * and parameters by position. The tables are built on first use and shared afterwards.
 */
#include "game/tracker/DefineEventStruct.h"

#include "game/tracker/DefineUserPropertiesStruct.h"

namespace Analytics {

// One table row per property, named after the member it reads.
#define TRACKER_TEXT(T, member)                                                      \
    RecordProperty<T> {                                                              \
#member, [](const T& r) -> std::optional < std::string> { return r.member; } \
    }
// The property name is the member's spelling, so renaming a member renames what is sent. The
// lambda must capture nothing, because the row stores a plain function pointer. EnumText finds the
// NameOf overload through the enum's namespace.
#define TRACKER_ENUM(T, member)                                                                \
    RecordProperty<T> {                                                                        \
#member, [](const T& r) -> std::optional < std::string> { return EnumText(r.member); } \
    }

namespace {
// N comes from the braced list at the call. The list itself is temporary, but the returned pointer
// is to a string literal and stays valid.
template <class E, size_t N>
const char* Lookup(E v, const char* const (&names)[N]) {
    // The value is the index, so a list must follow its enum's order, counting from 0 without
    // gaps. An ad ACTION_NAME of 5 gives "click"; 6 gives null and is sent as "6".
    const auto i = static_cast<long long>(v);
    return i >= 0 && i < static_cast<long long>(N) ? names[i] : nullptr;
}
}  // namespace

const char* NameOf(Feature_AD_TRACK::Event_Name v) {
    return Lookup(v, {"ad_track"});
}
const char* NameOf(Feature_AD_TRACK::ACTION_NAME v) {
    return Lookup(v, {"request", "load", "load_fail", "show", "show_fail", "click"});
}
const char* NameOf(Feature_AD_TRACK::Ad_Format v) {
    return Lookup(v, {"inter", "reward_ads", "banner", "open_ads"});
}
const char* NameOf(Feature_AD_TRACK::Ad_Platform v) {
    return Lookup(v, {"ironSource", "admob", "AppLovin"});
}
const char* NameOf(Feature_LEVEL_STATUS::EVENT_NAME v) {
    return Lookup(v, {"level_status"});
}
// The underscores are part of the text sent. "NONE" has to match TrackerController::NONE exactly,
// since LogEvent drops a property by comparing with it.
const char* NameOf(Feature_LEVEL_STATUS::ACTION_NAME v) {
    return Lookup(v, {"NONE", "_start", "_finish", "_replay", "_quit"});
}
const char* NameOf(Feature_LEVEL_STATUS::RESULT v) {
    return Lookup(v, {"NONE", "_win", "_lose"});
}
const char* NameOf(Feature_BOOSTER::EVENT_NAME v) {
    return Lookup(v, {"booster"});
}
const char* NameOf(Feature_BOOSTER::TYPE v) {
    return Lookup(v, {"NONE", "_in", "_out"});
}
const char* NameOf(Feature_BOOSTER::RECEIPT_TYPE v) {
    return Lookup(v, {"NONE", "_ads", "_coin", "_chest", "_free", "_daily_reward"});
}
const char* NameOf(Feature_COIN::EVENT_NAME v) {
    return Lookup(v, {"coin"});
}
const char* NameOf(Feature_COIN::TYPE v) {
    return Lookup(v, {"NONE", "_in", "_out"});
}
// The attribution tokens are stored under these same names, so a changed spelling here would no
// longer find its token.
const char* NameOf(ML_EVENT_TYPE v) {
    return Lookup(
        v, {"fs_level_win_30", "fs_level_win_40", "fs_level_win_50", "fs_level_win_60", "fs_level_win_70"});
}
const char* NameOf(USER_PROPERTIES::USER_PROPERTIES_TYPE v) {
    return Lookup(v, {"unlock_level"});
}

const PropertyTable<Feature_AD_TRACK>& Feature_AD_TRACK::Properties() {
    using T = Feature_AD_TRACK;
    // eventName must stay the first row, because the first value kept becomes the event's name.
    // None of this record's enums has a NONE value, so its first four rows are sent every time;
    // the text rows drop out when empty.
    static const PropertyTable<T> table{
        TRACKER_ENUM(T, eventName),
        TRACKER_ENUM(T, action_name),
        TRACKER_ENUM(T, ad_format),
        TRACKER_ENUM(T, ad_platform),
        TRACKER_TEXT(T, ad_source),
        TRACKER_TEXT(T, placement),
        TRACKER_TEXT(T, status_internet),
        TRACKER_TEXT(T, ad_unit_name),
        TRACKER_TEXT(T, mediation_error_info),
        TRACKER_TEXT(T, network_error_info),
    };
    return table;
}

const PropertyTable<Feature_LEVEL_STATUS>& Feature_LEVEL_STATUS::Properties() {
    using T = Feature_LEVEL_STATUS;
    // Rows read left to right, then down. With level "12", action_name _start and the rest at
    // their defaults, the event level_status carries just level=12 and action_name=_start.
    static const PropertyTable<T> table{
        TRACKER_ENUM(T, eventName), TRACKER_TEXT(T, level),          TRACKER_ENUM(T, action_name),
        TRACKER_TEXT(T, duration),  TRACKER_TEXT(T, process_object), TRACKER_TEXT(T, user_offer),
        TRACKER_TEXT(T, booster),   TRACKER_ENUM(T, result),         TRACKER_TEXT(T, default_time),
    };
    return table;
}

const PropertyTable<Feature_BOOSTER>& Feature_BOOSTER::Properties() {
    using T = Feature_BOOSTER;
    // type and receipt_type drop out while they are NONE, and the four text properties while they
    // are empty.
    static const PropertyTable<T> table{
        TRACKER_ENUM(T, eventName), TRACKER_ENUM(T, type),         TRACKER_TEXT(T, type_booster),
        TRACKER_TEXT(T, value),     TRACKER_ENUM(T, receipt_type), TRACKER_TEXT(T, quantity),
    };
    return table;
}

const PropertyTable<Feature_COIN>& Feature_COIN::Properties() {
    using T = Feature_COIN;
    static const PropertyTable<T> table{
        TRACKER_ENUM(T, eventName),
        TRACKER_ENUM(T, type),
        TRACKER_TEXT(T, value),
        TRACKER_TEXT(T, position),
    };
    return table;
}

const PropertyTable<USER_PROPERTIES>& USER_PROPERTIES::Properties() {
    using T = USER_PROPERTIES;
    // SetUserProperties takes row 0 as the name and row 1 as the value, so these two must stay
    // first and in this order.
    static const PropertyTable<T> table{
        TRACKER_ENUM(T, user_properties),
        TRACKER_TEXT(T, value),
    };
    return table;
}

#undef TRACKER_TEXT
#undef TRACKER_ENUM

}  // namespace Analytics
