/*
 * Reads and writes one typed preference through the store, with PrefJson doing the text
 * conversion. Nothing is cached: Value looks the key up and hands the text to Deserialize, which
 * falls back to the default.
 */
#include "lib/zanth/persistent/PrefValue.h"

#include "lib/zanth/persistent/PrefJson.h"

namespace lib::zanth::PersistentDataObject {

template <class T>
PrefValue<T>::PrefValue(engine::Prefs& store, engine::Logger* log, std::string key, T defaultValue)
    : _store(store), _log(log), _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}

template <class T>
T PrefValue<T>::Value() const {
    // An absent key returns here, before Deserialize, and so logs no warning.
    if (!_store.HasKey(_key)) return _defaultValue;
    // A number kept in the store's own number form (a hand edit, another tool) reads as its text.
    return Deserialize(_store.GetAsText(_key));
}

template <class T>
void PrefValue<T>::Value(const T& value) {
    _store.SetString(_key, Serialize(value));
    // Comes after the store write, so a subscriber that calls Value sees the new value.
    onValueChange.Invoke();
}

template <class T>
std::string PrefValue<T>::Serialize(const T& value) const {
    return PrefJson::Write<T>(value);
}

template <class T>
T PrefValue<T>::Deserialize(const std::string& serializedValue) const {
    if (auto v = PrefJson::Read<T>(serializedValue)) return std::move(*v);
    if (_log) {
        _log->Warning("Failed to deserialize Keystash key '" + _key + "' to type '" +
                      PrefJson::TypeName<T>() + "'. Using default value.");
    }
    return _defaultValue;
}

template <class T>
bool PrefValue<T>::HasKey() const {
    return _store.HasKey(_key);
}

template <class T>
void PrefValue<T>::Delete() {
    _store.DeleteKey(_key);
}

// The member bodies are visible only here, so another T needs its own line.
template class PrefValue<int>;
template class PrefValue<bool>;
template class PrefValue<std::string>;

}  // namespace lib::zanth::PersistentDataObject
