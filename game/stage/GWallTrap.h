// Base of the traps set into the back walls (arrow and laser holes).
#pragma once

#include "stage/GFieldObject.h"

namespace DenGame {

class GWallTrap : public GFieldObject {
protected:
    GWallTrap() = default;
};

} // namespace DenGame
