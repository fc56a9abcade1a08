// A floor linked to a switch (908): it rises while the switch is pressed and sinks when released.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerSwitchLink : public GLower {
public:
    // Created transparent: it shows only once it rises. Null when the frame does not exist.
    static engine::Ref<GLowerSwitchLink> create(const std::string& frameName)
    {
        auto floor = withFrame(new GLowerSwitchLink, frameName, kAnchorMiddleTop);
        if (floor)
            floor->setOpacity(0);
        return floor;
    }

protected:
    GLowerSwitchLink() = default;
};

} // namespace DenGame
