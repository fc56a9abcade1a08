// An ice floor (905), the frozen floor that the ice tank lays.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerIce : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerIce> create(const std::string& frameName)
    {
        return withFrame(new GLowerIce, frameName, kAnchorMiddleTop);
    }

protected:
    GLowerIce() = default;
};

} // namespace DenGame
