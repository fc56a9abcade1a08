// An arrow shot by an arrow hole: it flies along its lane, kills the fox it meets there, bursts
// an air blocker, glances off any other obstacle and fades away off the grid.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GObject.h"

namespace DenGame {

class GTrapArrow : public GObject {
public:
    // Null when the frame does not exist.
    static engine::Ref<GTrapArrow> create(const std::string& frameName)
    {
        return withFrame(new GTrapArrow, frameName, kAnchorCentre);
    }

    // Flies by `step` every 0.05 s from now on.
    void fly(engine::Vec2 step);
    // Whether it still flies and strikes.
    [[nodiscard]] bool isRunable() const { return !m_stopped; }

    ~GTrapArrow() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    GTrapArrow() = default;

private:
    // Stops flying and striking for good.
    void stop();
    // The end of an arrow that glanced off an obstacle at p: it drops or spins away, then goes.
    void glance(engine::Vec2 p);
    void removeListeners();

    bool m_stopped = false;
    engine::Ref<engine::EventListenerCustom> m_pauseEvent;
    engine::Ref<engine::EventListenerCustom> m_resumeEvent;
};

} // namespace DenGame
