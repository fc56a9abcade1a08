// A switch floor (907) that raises and lowers its linked floors.
#pragma once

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

protected:
    GLowerSwitch() = default;

private:
    std::vector<engine::Ref<GCellObject>> m_linkedFloors;
};

} // namespace DenGame
