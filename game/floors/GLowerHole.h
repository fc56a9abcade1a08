// A hole (902) that blocks walking until something fills it (903).
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerHole : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerHole> create(const std::string& frameName)
    {
        return withFrame(new GLowerHole, frameName, kAnchorMiddleTop);
    }

protected:
    GLowerHole() = default;
};

} // namespace DenGame
