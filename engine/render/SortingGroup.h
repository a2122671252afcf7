#pragma once
// Sorts every renderer below its node as one unit: among its siblings the group sorts by its own order,
// and inside it the renderers sort by theirs.
#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
