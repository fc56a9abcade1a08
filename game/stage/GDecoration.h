// Base of the decorations: back-wall segments and floor decorations.
#pragma once

#include "stage/GFieldObject.h"

namespace DenGame {

class GDecoration : public GFieldObject {
protected:
    GDecoration() = default;
};

} // namespace DenGame
