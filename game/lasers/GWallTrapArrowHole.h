// An arrow hole (751) in a back wall that shoots arrows across the grid.
#pragma once

#include "stage/GWallTrap.h"

namespace DenGame {

class GWallTrapArrowHole : public GWallTrap {
public:
    // Null when the frame does not exist.
    static engine::Ref<GWallTrapArrowHole> create(const std::string& frameName)
    {
        return withFrame(new GWallTrapArrowHole, frameName, kAnchorCentre);
    }

    // Seconds between shots.
    [[nodiscard]] float getFirerate() const { return m_firerate; }
    void setFirerate(float seconds) { m_firerate = seconds; }
    // Seconds before the first shot.
    [[nodiscard]] float getDelay() const { return m_delay; }
    void setDelay(float seconds) { m_delay = seconds; }

protected:
    GWallTrapArrowHole() = default;

private:
    float m_firerate = 1.0f;
    float m_delay = 0.0f;
};

} // namespace DenGame
