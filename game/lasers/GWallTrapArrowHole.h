// An arrow hole (751) in a back wall: from the start of play it shoots an arrow along the row
// (left wall, type 1) or the column (right wall, type 2) in front of it at its rhythm, unless an
// obstacle stands in front of it. Pausing the game pauses it; the end of play stops it.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GWallTrap.h"

namespace DenGame {

class GWallTrapArrowHole : public GWallTrap {
public:
    // Null when the frame does not exist.
    static engine::Ref<GWallTrapArrowHole> create(const std::string& frameName)
    {
        return withFrame(new GWallTrapArrowHole, frameName, kAnchorCentre);
    }

    // Seconds between shots; a rate that is not above 0 leaves the default of 1 s.
    [[nodiscard]] float getFirerate() const { return m_firerate; }
    void setFirerate(float seconds);
    // Seconds before the first shot; 0 waits one firerate instead. Below 0 counts as 0.
    [[nodiscard]] float getDelay() const { return m_delay; }
    void setDelay(float seconds);

    // One shot, when the cell in front of the hole is on the grid and holds no obstacle.
    void fire(float dt);

    ~GWallTrapArrowHole() override;
    void onEnter() override;
    void onExit() override;

protected:
    GWallTrapArrowHole() = default;

private:
    void removeListeners();

    float m_firerate = 1.0f;
    float m_delay = 0.0f;
    engine::Ref<engine::EventListenerCustom> m_startEvent;
    engine::Ref<engine::EventListenerCustom> m_pauseEvent;
    engine::Ref<engine::EventListenerCustom> m_resumeEvent;
    engine::Ref<engine::EventListenerCustom> m_clearEvent;
};

} // namespace DenGame
