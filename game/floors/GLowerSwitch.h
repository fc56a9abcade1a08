// A switch floor (907) that raises and lowers its linked floors.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GLower.h"

#include <vector>

namespace DenGame {

class GLowerSwitch : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerSwitch> create(const std::string& frameName)
    {
        return withFrame(new GLowerSwitch, frameName, kAnchorMiddleTop);
    }

    // The switch-link floors it controls, in stage-file order; the switch keeps them alive.
    [[nodiscard]] const std::vector<engine::Ref<GCellObject>>& getLinkedFloors() const { return m_linkedFloors; }
    void addLinkedFloor(engine::Ref<GCellObject> floor) { m_linkedFloors.push_back(std::move(floor)); }

    // Presses (the linked floors rise) or releases (they sink with whatever stands on them).
    // A release is refused while something still presses the switch: the fox on it, or an
    // object standing on it.
    void onoff(bool on);
    [[nodiscard]] bool isSwitchOn() const { return m_switchOn; }
    // Whether the fox or an object stands on the switch now.
    [[nodiscard]] bool isPressed() const;
    // "EVTMSG_FOX_CHANGINGPOS": pressed while the fox passes over the switch.
    void onFoxChangingPosition(const engine::CustomEvent& event);

    // Puts the linked floors, still down, at their cells and presses the switch when an object
    // stands on it.
    void onEnter() override;
    void onExit() override;

protected:
    GLowerSwitch() = default;

private:
    std::vector<engine::Ref<GCellObject>> m_linkedFloors;
    bool m_switchOn = false;
    engine::Ref<engine::EventListenerCustom> m_foxEvent;
};

} // namespace DenGame
