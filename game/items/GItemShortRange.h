// Base of the items that work on the cell where they are placed.
#pragma once

#include "items/GItem.h"

namespace DenGame {

class GItemShortRange : public GItem {

protected:
    GItemShortRange() = default;
};

} // namespace DenGame
