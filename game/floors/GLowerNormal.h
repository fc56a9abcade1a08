// A normal floor (901), on which the fox walks.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerNormal : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerNormal> create(const std::string& frameName)
    {
        return withFrame(new GLowerNormal, frameName, kAnchorMiddleTop);
    }

protected:
    GLowerNormal() = default;
};

} // namespace DenGame
