// Base of the obstacles: upper objects that block the fox's way.
#pragma once

#include "stage/GHigher.h"

namespace DenGame {

class GObstacle : public GHigher {

protected:
    GObstacle() = default;
};

} // namespace DenGame
