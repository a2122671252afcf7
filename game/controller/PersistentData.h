#pragma once
// Every value the game remembers between runs, each with its key and default, in one place.
// All other code reads and writes progress through these accessors.
//
// Each value is a string entry of the preference store holding the value's JSON text:
//   int    -> decimal digits, '-' when negative, nothing else: 250 is stored as 250
//   bool   -> true or false
//   string -> the text in double quotes, with \" \\ and control characters escaped; "" when empty
// A key that was never written has no entry and reads as its default.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "lib/zanth/persistent/PrefValue.h"

namespace nGame::nController {

class PersistentData {
public:
    template <class T>
    using Pref = lib::zanth::PersistentDataObject::PrefValue<T>;

    PersistentData() = delete;

    // Creates every value on the world's store (the order below), replacing the ones of an earlier Init
    // in that world. Replaced values stay alive with the world, so a handle or subscription taken before
    // is never left dangling; it just no longer sees writes made through the new values.
    static void Init(engine::World& world);
    // True once Init has run in this world; the accessors throw std::logic_error before that.
    static bool IsInitialized(engine::World& world);

    static Pref<int>& Coin(engine::World& world);                    // "Coin", 100
    static Pref<int>& Live(engine::World& world);                    // "Live", 5
    static Pref<int>& PlayingLevel(engine::World& world);            // "PlayingLevel", 0: levels completed
    static Pref<int>& PlayingLevelSpecial(engine::World& world);     // "PlayingLevelSpecial", 0
    static Pref<bool>& Sound(engine::World& world);                  // "Sound", true
    static Pref<bool>& Vibration(engine::World& world);              // "Vibration", true
    static Pref<bool>& Music(engine::World& world);                  // "Music", true: the music switch
    static Pref<int>& CountInterAds(engine::World& world);           // "CountInterAds", 0
    static Pref<int>& CountRewardAds(engine::World& world);          // "CountRewardAds", 0
    static Pref<std::string>& LastActiveTime(engine::World& world);  // "LastActiveTime", ""
    static Pref<int>& LiveCounter(engine::World& world);        // "LiveCounter", 0: seconds to the next heart
    static Pref<int>& CountBoosterDrill(engine::World& world);  // "CountBoosterDrill", 0
    static Pref<int>& CountBoosterHammer(engine::World& world);    // "CountBoosterHammer", 0
    static Pref<int>& CountBoosterExtraBox(engine::World& world);  // "CountBoosterExtraBox", 0
    static Pref<bool>& ColorBlind(engine::World& world);  // "ColorBlind", false: a symbol for each colour
    // "Language", "": the language the player chose in the settings ("de", "pt_BR", ...); "" follows
    // the device's language
    static Pref<std::string>& Language(engine::World& world);

    // The levels completed, read or written on a store before any world's values exist (the boot's
    // chosen level, the level made ahead): the same key, text and default as PlayingLevel.
    static int StoredPlayingLevel(engine::Prefs& store);
    static void StorePlayingLevel(engine::Prefs& store, int completed);

    // The keys kept by their owners outside these values: the loading screen's first-run flag and the
    // ad revenue report's two float entries.
    static constexpr const char* kFirstTimeLoadKey = "firstTimeLoad";
    static constexpr const char* kTotalRevenueKey = "Total_Revenue";
    static constexpr const char* kTroasCacheKey = "TaichiTroasCache";

private:
    struct Values;
    struct Store;  // the world's slot: the current values and the replaced ones
    static const Values& Current(engine::World& world);
};

}  // namespace nGame::nController
