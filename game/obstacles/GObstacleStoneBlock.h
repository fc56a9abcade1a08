// A stone block (1351): the one obstacle that moves. A blast pushes it away, one cell for a small
// blast and as far as it slides for a big one; on its way it crushes the fox and dynamite, knocks
// ice tanks aside, is stopped by air blockers, holds switches down and smothers flame vents; it
// falls into an open hole and fills it, slides on over ice and rides teleports.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GLower;

class GObstacleStoneBlock : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleStoneBlock> create(const std::string& frameName)
    {
        return withFrame(new GObstacleStoneBlock, frameName, kAnchorMiddleBottom);
    }

    // Stands on the cell raised by 10.
    void setMapPosition(int row, int col) override;
    // The push away from the blast; ignored while the block moves.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;

    // Each frame of a slide: the depth, the fox crushed, what stands in the way, the cell taken.
    virtual void onMoving(float dt);
    // The slide reached its target: the floor there decides what follows.
    virtual void onMovingDone(engine::Node* sender);
    // On ice (at (row, col), come from (fromRow, fromCol)) the block slides on one cell, or
    // passes the push to a block on ice ahead of it.
    void slippery(int row, int col, int fromRow, int fromCol);
    // Falls into the open hole at the cell and fills it.
    void drop(int row, int col);
    void onDropDone(engine::Node* sender);

    [[nodiscard]] bool isMoving() const { return m_moving; }
    [[nodiscard]] const MRowcol& getOccupiedRowcol() const { return m_occupied; }

protected:
    GObstacleStoneBlock() = default;
    void onExit() override;

private:
    // Starts a move to the cell over `seconds` (eased in at `easeRate`, or linear at 0).
    void moveTo(const MRowcol& target, float seconds, float easeRate);
    // A slide stopped by what stands in the way: back to the last free cell, then settle.
    void stopAndGoBack();
    // At rest: the cells and the floor under the block agree with where it stands.
    void settle();
    // Presses the switch or smothers the flame floor under the block's cell.
    void pressFloorAt(const MRowcol& cell);
    // Lets the pressed floor go: the switch is released, the flame floor burns again.
    void releasePressedFloor();
    void holdAction();
    void releaseAction();

    engine::Ref<GLower> m_pressedFloor;
    MRowcol m_occupied;
    bool m_moving = false;
    // The fox was crushed during this slide: once is enough.
    bool m_crushedFox = false;
    // The hole the block falls into.
    MRowcol m_dropCell;
    engine::Ref<engine::Node> m_heldField;
    int m_heldActions = 0;
};

} // namespace DenGame
