// The jackhammer (1006) that digs a hole: set on a normal floor beside the fox, its dig button
// walks the fox onto that cell, the fox drills a hole there and walks back to where it stood.
#pragma once

#include "engine/event/EventListener.h"
#include "items/GItemShortRange.h"

namespace DenGame {

class GItemDigger : public GItemShortRange {
public:
    // How long the fox drills before it walks back.
    static constexpr float kDrillSeconds = 3.0f;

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
    // While dragged, the cell 50 below the finger.
    [[nodiscard]] engine::Vec2 getCorrectedMoveBy() override { return { 0, -50 }; }
    // Cancel as every item. Dig: the fox walks onto the cell (one action held until it is back);
    // refused, with dig disabled, when the cell no longer takes the jackhammer.
    void onFunction(engine::Node* sender, int tag) override;
    // The fox stopped on a cell: on the dig cell it drills; back on its own cell the work is over.
    void onFoxChangePosition(const engine::CustomEvent& event);
    // The drilling is over: the fox walks back.
    void onDigDone(float dt);

    void onEnter() override;
    // A jackhammer taken off the field mid-work lets go of the action it holds.
    void onExit() override;

protected:
    GItemDigger() = default;

private:
    // The dig cell's floor turns into a hole with cracks; the old floor and its decorations go.
    void digHole();
    // The fox is back (or cannot walk back): the action is released and the jackhammer goes.
    void finish();

    MRowcol m_returnCell;
    bool m_digPending = false;
    // Dig ordered and the action not yet released.
    bool m_working = false;
    engine::Ref<engine::EventListenerCustom> m_foxListener;
};

} // namespace DenGame
