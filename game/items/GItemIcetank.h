// The ice tank (1003) that freezes floors.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemIcetank : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemIcetank> create(const std::string& frameName)
    {
        return withFrame(new GItemIcetank, frameName, kAnchorMiddleBottom);
    }

    // Before it is placed cancel and ok; then cancel and freeze.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            return showUnplacedButtons(tag);
        auto cancel = createFunctionButton(ItemButton::Cancel);
        auto freeze = createFunctionButton(ItemButton::Freeze);
        showButtons(position(), { cancel.get(), freeze.get() });
    }

protected:
    GItemIcetank() = default;
};

} // namespace DenGame
