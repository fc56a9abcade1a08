// A laser linker (1208): a node of the laser network. A beam that reaches it powers it; once its
// flame is lit it passes beams on to every linker or prism in sight, and it drops them all when
// its last incoming beam is cut. The stage's exit opens when every linker is powered.
#pragma once

#include "engine/event/EventListener.h"
#include "lasers/GLaser.h"
#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleLaserLinker : public GObstacle, public GLaser {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleLaserLinker> create(const std::string& frameName)
    {
        return withFrame(new GObstacleLaserLinker, frameName, kAnchorMiddleBottom);
    }

    void onEnter() override;
    void onExit() override;
    void setMapPosition(int row, int col) override;
    // Stores the contact and, when that changes whether a beam reaches the object, powers it
    // (its flame, then its own beams) or takes its power and its beams away.
    void setLaserContact(int direction, std::int16_t value, float delay) override;

    // Whether at least one beam reaches it.
    [[nodiscard]] bool isPowered() const { return m_powered; }
    // "EVT_CHANGE_LASER": with a cell index (null for none), cuts its beam over that cell;
    // without, a powered object looks for new targets.
    void onChangeLaserTrack(const int* cellIndex);
    // Looks for new targets (the end of its flame, or a while after one of its beams was cut).
    void onOpenLaser();

protected:
    GObstacleLaserLinker() = default;

    // The look of power: the linker's cap rises while powered.
    virtual void showPower(bool powered, float delay);
    // The flame lit on a newly powered object, which then looks for targets.
    virtual void lightFlame(float delay);
    // Tells the field that the linker was linked or unlinked; a prism counts for nothing.
    virtual void reportLink(bool linked);

private:
    void losePower();

    bool m_powered = false;
    engine::Ref<engine::EventListenerCustom> m_laserEvent;
};

} // namespace DenGame
