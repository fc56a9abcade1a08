// A teleport floor (904): a fox that stops on it, or a stone block that comes to rest on it, is
// carried to its link cell, which holds the partner teleport. The departure plays a light show
// here, the arrival another on the partner; the field counts the whole transfer as one action,
// and in stages with laser linkers the network looks again at the hand-over and at the end.
#pragma once

#include "engine/event/EventListener.h"
#include "stage/GLower.h"

namespace DenGame {

class GHigher;

class GLowerTeleport : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerTeleport> create(const std::string& frameName)
    {
        return withFrame(new GLowerTeleport, frameName, kAnchorMiddleTop);
    }

    // The partner teleport's cell; (-1, -1) until set.
    [[nodiscard]] virtual MRowcol getLinkRowcol() const { return m_linkCell; }
    virtual void setLinkRowcol(const MRowcol& cell) { m_linkCell = cell; }
    // A sliding stone block never crosses a teleport: it stops on it.
    [[nodiscard]] bool isPassable() override;

    // The partner floor, when the link leads inside the grid to another teleport floor.
    [[nodiscard]] GLowerTeleport* linkedTeleport() const;
    // Whether a traveller may leave now: the partner exists, nothing stands on it, the fox is
    // not there, and neither floor is in the middle of a transfer.
    [[nodiscard]] bool canSend() const;
    // Starts a departure of the fox (`isFox`) or of a stone block from this floor; nothing when
    // canSend() is false. True when the transfer began.
    bool teleport1(bool isFox, engine::Node* traveller);
    // The arrival of the traveller on this floor.
    void teleport2(bool isFox, engine::Node* traveller);
    // Whether a transfer from or to this floor is under way.
    [[nodiscard]] bool isBusy() const { return m_busy; }

    void onEnter() override;
    void onExit() override;

protected:
    GLowerTeleport() = default;

private:
    void onTeleport();
    void onTeleportDone();
    // The light shows (GLowerTeleportLights.cpp): `t` is the traveller's depth.
    void showDepartureLights(int t);
    void showArrivalLights(int t);
    void showFloorGlow();
    void showTeleportElipselight1(engine::Node& layer, int t);
    void showTeleportElipselight2(engine::Node& layer, int t);
    void showTeleportBeam1(engine::Node& layer, int t);
    void showTeleportBeam2(engine::Node& layer, int t);
    void showTravellerShines(engine::Node& layer, int t, bool arriving);
    [[nodiscard]] std::string shinePicture() const;

    MRowcol m_linkCell;
    engine::Ref<engine::Node> m_traveller;
    bool m_isFox = false;
    bool m_busy = false;
    engine::Ref<engine::EventListenerCustom> m_foxEvent;
};

} // namespace DenGame
