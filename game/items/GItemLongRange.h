// Base of the items that fly to a distant cell.
#pragma once

#include "items/GItem.h"

namespace DenGame {

class GItemLongRange : public GItem {

protected:
    GItemLongRange() = default;
};

} // namespace DenGame
