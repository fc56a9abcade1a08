// Base of the player's items: placed beside the fox, dragged to a cell and set off.
#pragma once

#include "stage/GHigher.h"

namespace DenGame {

class GItem : public GHigher {

protected:
    GItem() = default;
};

} // namespace DenGame
