// The air mattress (1004) that fills a hole: confirmed on an open hole beside the fox, it drops in
// with a bounce and fills the hole for good, so the fox can walk across.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirMattress : public GItemShortRange {
public:
    // How long the drop into the hole lasts.
    static constexpr float kBounceSeconds = 0.9f;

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
    // A hole; no beam test.
    [[nodiscard]] bool isEnablePlace(int row, int col) override;
    // A hole whatever obstacle stands over it, unless an item holds it (a mattress dropping in).
    [[nodiscard]] bool isEnablePlace(GObject* floor, GObject* upper) override;
    // Cancel as every item. Ok claims the hole at once (nothing else may go there while the
    // mattress drops in) and starts the drop; refused, with ok disabled, when the hole has been
    // claimed since.
    void onFunction(engine::Node* sender, int tag) override;
    // The drop is over: the hole is filled for good and the mattress goes.
    void onActionDone(engine::Node* sender);

protected:
    GItemAirMattress() = default;

private:
    // The dust thrown up as the mattress drops in.
    void showDust(engine::Vec2 at);
};

} // namespace DenGame
