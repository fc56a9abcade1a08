// An ice floor (905), the frozen floor that the ice tank lays. The fox walks it like a normal
// floor; a sliding stone block glides on over it. Ice never freezes again.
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
