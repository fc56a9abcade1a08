// A gunpowder keg (1202) that explodes when a blast reaches it. Its own blast is always big: it
// breaks what stands beside it, sets off the kegs there 0.3 s later each (so rows of kegs go off
// in a chain), sends stone blocks sliding and kills the fox in a neighbouring cell.
#pragma once

#include "obstacles/GObstacle.h"

namespace DenGame {

class GObstacleBomb : public GObstacle {
public:
    // Null when the frame does not exist.
    static engine::Ref<GObstacleBomb> create(const std::string& frameName)
    {
        return withFrame(new GObstacleBomb, frameName, kAnchorMiddleBottom);
    }

    // Stands on the cell raised by 10.
    void setMapPosition(int row, int col) override;
    // Arms the keg: it explodes 0.3 s after the first wave; later waves change nothing.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;

    // The explosion: the cell is free at once, the blast reaches the four neighbours.
    void onStartExplosion(float dt);
    // The explosion's picture is over: a switch under the keg is let go, the beams look again in
    // a stage with laser linkers, and play goes on.
    void onExplosionDone(engine::Node* explosion);
    // Five pieces of the keg fly off from `at` on the layer.
    static void showFragments(engine::Node* layer, engine::Vec2 at);

    [[nodiscard]] bool isArmed() const { return m_armed; }
    [[nodiscard]] bool hasExploded() const { return m_exploded; }

protected:
    GObstacleBomb() = default;
    // A keg taken off the board while it explodes lets the field's action go.
    void onExit() override;

private:
    // Kills the fox when it stands on the neighbouring cell; true when it did.
    bool blowUpFox(const MRowcol& cell) const;
    void showBlast(engine::Node& layer, engine::Vec2 at);
    // Lets go of the field's action the explosion holds, once.
    void releaseAction();

    bool m_armed = false;
    bool m_exploded = false;
    // The field whose action the explosion holds until its picture is over; null when none.
    engine::Ref<engine::Node> m_heldField;
    // The beams were told to look again 1.5 s after the blast.
    bool m_laserTimerSet = false;
};

} // namespace DenGame
