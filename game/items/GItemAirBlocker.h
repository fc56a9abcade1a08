// The air blocker (1007) that stops arrows and beams.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirBlocker : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemAirBlocker> create(const std::string& frameName)
    {
        return withFrame(new GItemAirBlocker, frameName, kAnchorMiddleBottom);
    }

    // Before it is placed cancel and ok; then the blowout button alone.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            return showUnplacedButtons(tag);
        auto blowout = createFunctionButton(ItemButton::Blowout);
        showButtons(position(), { blowout.get() });
    }

protected:
    GItemAirBlocker() = default;
};

} // namespace DenGame
