// Payload of the fox-death event: what killed the fox and from which direction.
#pragma once

namespace DenGame {

// Causes of death, the `kind` of a FoxDeathInfo.
enum FoxDeathKind : unsigned int {
    kFoxDeathArrow = 1,
    kFoxDeathBomb = 2, // also a ghost state that ends on a blocked cell
    kFoxDeathStoneBlock = 3,
    kFoxDeathFall = 4,
    kFoxDeathFlame = 5,
    kFoxDeathLaser = 6,
};

struct FoxDeathInfo {
    FoxDeathInfo(unsigned int kind_, float angle_)
        : kind(kind_)
        , angle(angle_)
    {
    }

    unsigned int kind;
    // Bearing in degrees from the cause to the fox (GMathUtil::getAngle); 0 without a direction.
    float angle;
};

} // namespace DenGame
