#pragma once
// One typed value kept in the preference store under one key, as a string entry holding the
// value's JSON text (see PrefJson.h for the exact texts). The store is the only copy: every read
// looks the key up and parses it, so two holders of the same key always agree.
//
// A key with no entry reads as the default. A stored text that is not JSON of T also reads as the
// default and logs a warning, on every read, until the value is written again; the text itself
// is left as it is. Every write notifies onValueChange, even when the value did not change.
// Defined for int, bool and std::string.
#include <string>

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace lib::zanth::PersistentDataObject {

template <class T>
class PrefValue {
public:
    // `log` may be null (no warnings are written then).
    PrefValue(engine::Prefs& store, engine::Logger* log, std::string key, T defaultValue);

    const std::string& Key() const { return _key; }
    const T& DefaultValue() const { return _defaultValue; }

    // The stored value, or the default when absent or unreadable.
    T Value() const;
    // Stores the value at once, then notifies the subscribers in subscription order.
    void Value(const T& value);
    void SetValue(const T& value) { Value(value); }

    std::string Serialize(const T& value) const;
    // Parses the text; on failure warns naming the key and the type and returns the default.
    T Deserialize(const std::string& serializedValue) const;

    bool HasKey() const;
    // Removes the entry; later reads give the default. Does not notify.
    void Delete();

    // Fires after every write through Value.
    engine::Event<> onValueChange;

private:
    engine::Prefs& _store;
    engine::Logger* _log;
    std::string _key;
    T _defaultValue;
};

extern template class PrefValue<int>;
extern template class PrefValue<bool>;
extern template class PrefValue<std::string>;

}  // namespace lib::zanth::PersistentDataObject
