// The air mattress (1004) that fills a hole.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirMattress : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemAirMattress> create(const std::string& frameName)
    {
        return withFrame(new GItemAirMattress, frameName, kAnchorMiddleBottom);
    }

    // Cancel and ok before it is placed; none after.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            showUnplacedButtons(tag);
    }
    // A hole, whatever stands over it; no beam test.
    [[nodiscard]] bool isEnablePlace(int row, int col) override;
    [[nodiscard]] bool isEnablePlace(GObject* floor, GObject* upper) override;

protected:
    GItemAirMattress() = default;
};

} // namespace DenGame
