// The jackhammer (1006) that digs a hole.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemDigger : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemDigger> create(const std::string& frameName)
    {
        return withFrame(new GItemDigger, frameName, kAnchorMiddleBottom);
    }

    // Cancel and dig before it is placed; none after.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            showUnplacedButtons(tag, ItemButton::Dig);
    }
    // A normal floor with nothing on it, and no beam across it: the fox could never walk back
    // through a beam from the hole it digs.
    [[nodiscard]] bool isEnablePlace(int row, int col) override;
    [[nodiscard]] bool isEnablePlace(GObject* floor, GObject* upper) override;

protected:
    GItemDigger() = default;
};

} // namespace DenGame
