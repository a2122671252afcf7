#pragma once
// A family of typed values whose keys share a prefix: the value for suffix s lives under
// "<key>_<s>", stored as JSON text like PrefValue. Unlike PrefValue, a stored text that does not
// parse is not papered over with the default: GetValue throws so the caller sees it.
// Defined for int, bool and std::string.
#include <string>

#include "engine/core/Event.h"
#include "engine/prefs/Prefs.h"

namespace lib::zanth::PersistentDataObject {

template <class T>
class PrefValueAdditionSuffixes {
public:
    PrefValueAdditionSuffixes(engine::Prefs& store, std::string key, T defaultValue);

    const std::string& Key() const { return _key; }
    const T& DefaultValue() const { return _defaultValue; }

    // key + "_" + suffixes; an empty suffix leaves the trailing underscore.
    std::string GetPrefKey(const std::string& suffixes) const;
    // The stored value, or the default when absent. Throws std::runtime_error naming the key, the
    // type and the text when the stored text is not JSON of T.
    T GetValue(const std::string& suffixes) const;
    // Stores the value at once, then notifies the subscribers.
    void SetValue(const std::string& suffixes, const T& value);

    // Fires after every SetValue, whatever the suffix.
    engine::Event<> onValueChange;

private:
    engine::Prefs& _store;
    std::string _key;
    T _defaultValue;
};

extern template class PrefValueAdditionSuffixes<int>;
extern template class PrefValueAdditionSuffixes<bool>;
extern template class PrefValueAdditionSuffixes<std::string>;

}  // namespace lib::zanth::PersistentDataObject
