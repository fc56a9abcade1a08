// The drone (1005): it appears beside the fox, the player steers it to any free cell of the grid
// and confirms; it flies there and hovers, and its drop-bomb button lets a bomb fall whose big
// blast hits the four cells around the hover cell. It hovers above the grid and blocks nothing.
#pragma once

#include "items/GItemLongRange.h"

namespace DenGame {

class GItemDrone : public GItemLongRange {
public:
    // How high the drone flies over its cell.
    static constexpr float kHoverHeight = 310;
    // The flight's speed in points a second.
    static constexpr float kFlightSpeed = 256;
    // How long the bomb falls.
    static constexpr float kBombFallSeconds = 0.4f;

    // The tags of its parts.
    enum PartTag : int {
        kBodyTag = 1,
        kBombTag = 2,
        kAimingSpotTag = 3,
        kFirstPropellerTag = 11,
        kLastPropellerTag = 15,
    };

    // Null when the frame does not exist.
    static engine::Ref<GItemDrone> create(const std::string& frameName)
    {
        return withFrame(new GItemDrone, frameName, kAnchorMiddleBottom);
    }

    // Over the cell, 310 up; the first cell it is set on is where it starts its flight from.
    void setMapPosition(int row, int col) override;
    // Cancel and ok while steered; after the flight cancel and drop bomb, drop bomb disabled over
    // a cell with an upper object or no floor.
    void showFunctionButtons(ItemFunctionTag tag) override;
    // A floor the fox could walk and nothing on it; no beam test, no neighbourhood.
    [[nodiscard]] bool isEnablePlace(int row, int col) override;
    [[nodiscard]] bool isEnablePlace(GObject* floor, GObject* upper) override;
    [[nodiscard]] bool isEnableActionPlace(GObject* floor, GObject* upper) override;
    // The touch lies on the drone's body.
    [[nodiscard]] bool touchTest(const engine::Touch& touch) override;
    // Steered while the touch that began on it lasts and it has not flown.
    bool touchMoved(const engine::Touch& touch) override;
    // To any cell of the grid: the point is taken 310 below a finger that began on the drone
    // (it flies that high over its cell); no sound.
    bool moveItem(const engine::Touch& touch) override;
    // The finger steers 310 above the cell.
    [[nodiscard]] engine::Vec2 getDragTouchOffset() override { return { 0, kHoverHeight }; }
    // The fox works the remote control.
    void foxAction() override;
    // Cancel (before and after the flight: back to the panel), fly, drop bomb. Nothing is taken
    // while it flies, nor once its bomb has gone.
    void onFunction(engine::Node* sender, int tag) override;

    // The flight is over: the drone hovers over its cell with its aiming spot shown.
    void onMoveDone(engine::Node* sender);
    // The blast is over and the drone has faded: it leaves the field and play goes on.
    void onActionDone(engine::Node* sender);
    // The bomb has fallen: the big blast around the hover cell, and the drone fades out.
    void onBombDropDone(engine::Node* bomb);
    // Tints the drone and its parts.
    void changeColor(engine::Color3B colour) override;
    // The propeller with that tag spins (two frames, forever).
    void animaitionPropeller(int tag);

    // Flying to its hover cell: it takes no touches and no buttons until it hovers.
    [[nodiscard]] bool isFlying() const { return m_flying; }
    // The cell it started from, beside the fox.
    [[nodiscard]] const MRowcol& getStartRowcol() const { return m_startCell; }

    void onEnter() override;
    void onExit() override;

protected:
    GItemDrone() = default;

private:
    // Adds the body, the bomb, the aiming spot and the five propellers.
    void addParts();
    // The cell it flies to when confirmed; invalid (ok disabled, drone tinted) when that cell no
    // longer takes it.
    [[nodiscard]] MRowcol hoverCellToFly();
    void fly(const MRowcol& hover);
    void dropBomb();
    // The fire, smoke, flash, shake and scorch of the bomb's blast at `ground`.
    void showBlast(engine::Vec2 ground);
    // Lets go of the action held for the flight or the blast, if any.
    void releaseAction(bool& held);

    MRowcol m_startCell;
    // The cell it was last set on while steered.
    MRowcol m_steeredCell;
    int m_propellerSound = -1;
    bool m_flying = false;
    bool m_bombDropped = false;
    // The actions it holds on the field: the flight (so nothing is touched until it hovers) and
    // the bomb's blast.
    bool m_holdsFlight = false;
    bool m_holdsBlast = false;
};

} // namespace DenGame
