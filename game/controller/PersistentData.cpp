/*
 * Keeps one set of preference values per world, in a slot of that world, and hands them out by
 * reference. Init has to run first: it builds the set on the world's preference store, and every
 * accessor then goes through Current, which throws while no set exists. The two functions that
 * take a bare store work without a world's set.
 */
#include "game/controller/PersistentData.h"

#include <stdexcept>
#include <vector>

namespace nGame::nController {

namespace {
// Shared by Init and the two store-level functions, so that both ways of reaching the entry agree
// on its key and default.
constexpr const char* kPlayingLevelKey = "PlayingLevel";
constexpr int kPlayingLevelDefault = 0;
}  // namespace

// Init fills every pointer and the accessors dereference them unchecked, so a field added here
// also needs a line in Init.
struct PersistentData::Values {
    std::unique_ptr<Pref<int>> coin, live, playingLevel, playingLevelSpecial;
    std::unique_ptr<Pref<bool>> sound, vibration, music;
    std::unique_ptr<Pref<int>> countInterAds, countRewardAds;
    std::unique_ptr<Pref<std::string>> lastActiveTime;
    std::unique_ptr<Pref<int>> liveCounter, countBoosterDrill, countBoosterHammer, countBoosterExtraBox;
    std::unique_ptr<Pref<bool>> colorBlind;
    std::unique_ptr<Pref<std::string>> language;
};

// The current set is null until the first Init, which is what IsInitialized and Current test for.
struct PersistentData::Store {
    std::unique_ptr<Values> current;
    // Values replaced by a later Init: a few small objects per Init, kept so nobody holding one dangles.
    std::vector<std::unique_ptr<Values>> retired;
};

void PersistentData::Init(engine::World& world) {
    engine::Prefs& store = world.GetPrefs();
    engine::Logger* log = &world.GetLog();
    auto v = std::make_unique<Values>();
    auto i = [&](const char* key, int def) { return std::make_unique<Pref<int>>(store, log, key, def); };
    auto b = [&](const char* key, bool def) { return std::make_unique<Pref<bool>>(store, log, key, def); };
    v->coin = i("Coin", 100);
    v->live = i("Live", 5);
    v->playingLevel = i(kPlayingLevelKey, kPlayingLevelDefault);
    v->playingLevelSpecial = i("PlayingLevelSpecial", 0);
    v->sound = b("Sound", true);
    v->vibration = b("Vibration", true);
    v->music = b("Music", true);
    v->countInterAds = i("CountInterAds", 0);
    v->countRewardAds = i("CountRewardAds", 0);
    v->lastActiveTime = std::make_unique<Pref<std::string>>(store, log, "LastActiveTime", "");
    v->liveCounter = i("LiveCounter", 0);
    v->countBoosterDrill = i("CountBoosterDrill", 0);
    v->countBoosterHammer = i("CountBoosterHammer", 0);
    v->countBoosterExtraBox = i("CountBoosterExtraBox", 0);
    v->colorBlind = b("ColorBlind", false);
    v->language = std::make_unique<Pref<std::string>>(store, log, "Language", "");
    // The slot is touched only once the new set is complete, so an exception while building it
    // leaves the earlier set in use. Moving the old set into the retired list moves only its
    // pointer; the values keep their addresses, and references to them stay valid.
    Store& slot = world.Slot<Store>();
    if (slot.current) slot.retired.push_back(std::move(slot.current));
    slot.current = std::move(v);
}

// Reads through a temporary value with no logger, which needs nothing but the store.
int PersistentData::StoredPlayingLevel(engine::Prefs& store) {
    return Pref<int>(store, nullptr, kPlayingLevelKey, kPlayingLevelDefault).Value();
}

// The write goes through a temporary value, so handlers subscribed to a world's PlayingLevel are
// not called.
void PersistentData::StorePlayingLevel(engine::Prefs& store, int completed) {
    Pref<int>(store, nullptr, kPlayingLevelKey, kPlayingLevelDefault).Value(completed);
}

bool PersistentData::IsInitialized(engine::World& world) {
    const Store* slot = world.FindSlot<Store>();
    return slot && slot->current;
}

// The const covers the set's pointers, not what they point to, so the accessors can still return
// writable values.
const PersistentData::Values& PersistentData::Current(engine::World& world) {
    const Store* slot = world.FindSlot<Store>();
    if (!slot || !slot->current) throw std::logic_error("PersistentData used before PersistentData::Init");
    return *slot->current;
}

// Like the other accessors, it looks up the current set on each call. A reference kept across a
// second Init still points to the retired value, so ask again after one.
PersistentData::Pref<int>& PersistentData::Coin(engine::World& world) {
    return *Current(world).coin;
}
// No range is enforced here; LiveController caps the number when adding hearts and refuses to
// spend one at zero.
PersistentData::Pref<int>& PersistentData::Live(engine::World& world) {
    return *Current(world).live;
}
PersistentData::Pref<int>& PersistentData::PlayingLevel(engine::World& world) {
    return *Current(world).playingLevel;
}
PersistentData::Pref<int>& PersistentData::PlayingLevelSpecial(engine::World& world) {
    return *Current(world).playingLevelSpecial;
}
PersistentData::Pref<bool>& PersistentData::Sound(engine::World& world) {
    return *Current(world).sound;
}
PersistentData::Pref<bool>& PersistentData::Vibration(engine::World& world) {
    return *Current(world).vibration;
}
PersistentData::Pref<bool>& PersistentData::Music(engine::World& world) {
    return *Current(world).music;
}
PersistentData::Pref<int>& PersistentData::CountInterAds(engine::World& world) {
    return *Current(world).countInterAds;
}
PersistentData::Pref<int>& PersistentData::CountRewardAds(engine::World& world) {
    return *Current(world).countRewardAds;
}
PersistentData::Pref<std::string>& PersistentData::LastActiveTime(engine::World& world) {
    return *Current(world).lastActiveTime;
}
// Has meaning only together with LastActiveTime: LiveController subtracts the seconds gone by
// since that moment, so 1200 stored 300 seconds ago leaves 900. Changing one alone shifts the
// countdown.
PersistentData::Pref<int>& PersistentData::LiveCounter(engine::World& world) {
    return *Current(world).liveCounter;
}
PersistentData::Pref<int>& PersistentData::CountBoosterDrill(engine::World& world) {
    return *Current(world).countBoosterDrill;
}
PersistentData::Pref<int>& PersistentData::CountBoosterHammer(engine::World& world) {
    return *Current(world).countBoosterHammer;
}
PersistentData::Pref<int>& PersistentData::CountBoosterExtraBox(engine::World& world) {
    return *Current(world).countBoosterExtraBox;
}
PersistentData::Pref<bool>& PersistentData::ColorBlind(engine::World& world) {
    return *Current(world).colorBlind;
}
// The code is not checked here; PlayerSettings::Language falls back to the device's language when
// it does not know it.
PersistentData::Pref<std::string>& PersistentData::Language(engine::World& world) {
    return *Current(world).language;
}

}  // namespace nGame::nController
