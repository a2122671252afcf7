#pragma once
// The user-property record: its first property names the user property, the second holds its value.
#include <string>

#include "game/tracker/RecordProperty.h"

namespace Analytics {

struct USER_PROPERTIES {
    enum class USER_PROPERTIES_TYPE { unlock_level = 0 };

    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
    std::string value;

    static const PropertyTable<USER_PROPERTIES>& Properties();
};

const char* NameOf(USER_PROPERTIES::USER_PROPERTIES_TYPE v);

}  // namespace Analytics
