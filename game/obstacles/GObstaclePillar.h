// A pillar (1205) that no blast moves and that turns see-through while an item stands on the
// cell straight behind it on screen.
#pragma once

#include "engine/event/EventListener.h"
#include "items/GItem.h"
#include "obstacles/GObstacleDecoration.h"

#include <vector>

namespace DenGame {

class GObstaclePillar : public GObstacleDecoration, public GItemDelegate {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstaclePillar> create(const std::string& frameName)
    {
        return withFrame(new GObstaclePillar, frameName, kAnchorMiddleBottom);
    }

    // The pillar never stops an item.
    bool onBeforeWorkFunction(unsigned int tag, GItem* item) override;
    // An item behind it left the field: opaque again once none is left there.
    void onExitItem() override;
    // "EVT_PLACED_ITEM": an item confirmed on the cell behind makes it see-through.
    void onPlacedItem(const engine::CustomEvent& event);

    void onEnter() override;
    void onExit() override;

protected:
    GObstaclePillar() = default;

private:
    void fadeTo(std::uint8_t opacity);

    engine::Ref<engine::EventListenerCustom> m_placedListener;
    // The items it watches; kept alive so that it can stop watching them when it goes first.
    std::vector<engine::Ref<GItem>> m_watched;
};

} // namespace DenGame
