// An arrow shot by an arrow hole.
#pragma once

#include "stage/GObject.h"

namespace DenGame {

class GTrapArrow : public GObject {
public:
    // Null when the frame does not exist.
    static engine::Ref<GTrapArrow> create(const std::string& frameName)
    {
        return withFrame(new GTrapArrow, frameName, kAnchorCentre);
    }

protected:
    GTrapArrow() = default;
};

} // namespace DenGame
