// The prism item (1008): confirmed beside the fox it becomes a prism obstacle of the laser
// network for good.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemPrism : public GItemShortRange {
public:
    // How long the item stays, unseen, once its obstacle stands.
    static constexpr float kHandOverSeconds = 0.2f;

    // Null when the frame does not exist.
    static engine::Ref<GItemPrism> create(const std::string& frameName)
    {
        return withFrame(new GItemPrism, frameName, kAnchorMiddleBottom);
    }

    // Cancel and ok before it is placed; a confirmed prism becomes a prism obstacle.
    void showFunctionButtons(ItemFunctionTag tag) override
    {
        if (!isPlace())
            showUnplacedButtons(tag);
    }
    // Cancel as every item. Ok puts a prism obstacle (1209) on the cell, which joins the laser
    // network, and the item goes; refused, with ok disabled, when the cell no longer takes it.
    void onFunction(engine::Node* sender, int tag) override;

protected:
    GItemPrism() = default;
};

} // namespace DenGame
