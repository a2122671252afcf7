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

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "lib/zanth/persistent/PrefValue.h"

namespace nGame::nController {

class PersistentData {
public:
    template <class T>
    using Pref = lib::zanth::PersistentDataObject::PrefValue<T>;

    PersistentData() = delete;

    // Creates every value on `store` (the order below), replacing the ones of an earlier Init.
    // Replaced values stay alive and usable, so a handle or subscription taken before is never left
    // dangling; it just no longer sees writes made through the new values.
    static void Init(engine::Prefs& store, engine::Logger* log);
    // True once Init has run; the accessors throw std::logic_error before that.
    static bool IsInitialized();

    static Pref<int>& Coin();                    // "Coin", 100
    static Pref<int>& Live();                    // "Live", 5
    static Pref<int>& PlayingLevel();            // "PlayingLevel", 0: levels completed
    static Pref<int>& PlayingLevelSpecial();     // "PlayingLevelSpecial", 0
    static Pref<bool>& Sound();                  // "Sound", true
    static Pref<bool>& Vibration();              // "Vibration", true
    static Pref<int>& CountInterAds();           // "CountInterAds", 0
    static Pref<int>& CountRewardAds();          // "CountRewardAds", 0
    static Pref<std::string>& LastActiveTime();  // "LastActiveTime", ""
    static Pref<int>& LiveCounter();             // "LiveCounter", 0: seconds to the next heart
    static Pref<int>& CountBoosterDrill();       // "CountBoosterDrill", 0
    static Pref<int>& CountBoosterHammer();      // "CountBoosterHammer", 0
    static Pref<int>& CountBoosterExtraBox();    // "CountBoosterExtraBox", 0

private:
    struct Values;
    static const Values& Current();
    static std::unique_ptr<Values>& Slot();
    static std::vector<std::unique_ptr<Values>>& Retired();
};

}  // namespace nGame::nController
