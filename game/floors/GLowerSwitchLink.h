// A floor linked to a switch (908): it rises while the switch is pressed and sinks when released.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerSwitch;

class GLowerSwitchLink : public GLower {
public:
    // Created transparent: it shows only once it rises. Null when the frame does not exist.
    static engine::Ref<GLowerSwitchLink> create(const std::string& frameName)
    {
        auto floor = withFrame(new GLowerSwitchLink, frameName, kAnchorMiddleTop);
        if (floor)
            floor->setOpacity(0);
        return floor;
    }

    // Down at the cell: 100 points below where a normal floor stands.
    void setMapPosition(int row, int col) override;
    // Rises to become the cell's floor, or sinks at once, taking whatever stands on it along:
    // the fox falls to its death, an object is lost. A call while the floor moves waits: when
    // the move ends the floor follows its switch's state.
    void risefall(bool rise, GLowerSwitch* controller);

    // Whether the floor is up or rising.
    [[nodiscard]] bool isRisen() const { return m_risen; }
    // Whether it is rising or sinking now.
    [[nodiscard]] bool isBusy() const { return m_busy; }

protected:
    GLowerSwitchLink() = default;

private:
    void rise();
    void sink();
    void onRiseDone();
    void onDropDone();
    // At the end of a move the floor follows its switch when that changed meanwhile.
    void followController();
    // What stands on the cell falls with the floor; the cell's floor goes at once.
    void dropVictim();
    void showFallingCopy(engine::Ref<engine::Sprite> copy, int depth);
    [[nodiscard]] bool hasFloorAt(int row, int col) const;

    bool m_risen = false;
    GLowerSwitch* m_controller = nullptr;
    bool m_busy = false;
};

} // namespace DenGame
