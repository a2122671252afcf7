/*
 * Stores typed values as JSON text, one preference entry per suffix. Reads and writes both build
 * the entry's key through GetPrefKey, so they meet at the same entry. No value is cached here:
 * each read goes to the store and parses again.
 */
#include "lib/zanth/persistent/PrefValueAdditionSuffixes.h"

#include <stdexcept>

#include "engine/log/MessageText.h"
#include "lib/zanth/persistent/PrefJson.h"

namespace lib::zanth::PersistentDataObject {

template <class T>
PrefValueAdditionSuffixes<T>::PrefValueAdditionSuffixes(engine::Prefs& store, std::string key, T defaultValue)
    : _store(store), _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}

template <class T>
std::string PrefValueAdditionSuffixes<T>::GetPrefKey(const std::string& suffixes) const {
    return _key + "_" + suffixes;
}

template <class T>
T PrefValueAdditionSuffixes<T>::GetValue(const std::string& suffixes) const {
    const std::string prefKey = GetPrefKey(suffixes);
    // Tested before parsing, so an absent entry gives the default while a present but unreadable
    // one throws.
    if (!_store.HasKey(prefKey)) return _defaultValue;
    const std::string text = _store.GetAsText(prefKey);
    if (auto v = PrefJson::Read<T>(text)) return std::move(*v);
    // Only the start of the text, escaped: a damaged entry can be long and hold any bytes.
    throw std::runtime_error("Stored value of key '" + prefKey + "' is not a valid " +
                             PrefJson::TypeName<T>() + ": '" + engine::MessageText::Escape(text, 64) + "'");
}

template <class T>
void PrefValueAdditionSuffixes<T>::SetValue(const std::string& suffixes, const T& value) {
    _store.SetString(GetPrefKey(suffixes), PrefJson::Write<T>(value));
    // Comes after the store write, so a subscriber reading back finds the new value.
    onValueChange.Invoke();
}

// The header declares these instantiations extern, so they must be emitted here.
template class PrefValueAdditionSuffixes<int>;
template class PrefValueAdditionSuffixes<bool>;
template class PrefValueAdditionSuffixes<std::string>;

}  // namespace lib::zanth::PersistentDataObject
