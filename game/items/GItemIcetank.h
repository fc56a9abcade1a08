// The ice tank (1003) that freezes floors: set beside the fox and confirmed, its freeze button
// (once the fox has walked away) makes it spray freezing gas for 5.5 s; then the floor of its cell
// and of its four neighbours turns to ice where the floor allows it, frost covers their floor
// decorations, and the tank fades away. A beam bursts a placed tank 0.2 s later without freezing
// anything; a sliding stone block knocks it away.
#pragma once

#include "items/GItemShortRange.h"

#include <vector>

namespace DenGame {

class GLower;

class GItemIcetank : public GItemShortRange {
public:
    // The cap the spraying tank wears (a child of the tank).
    static constexpr int kCapTag = 1;
    // From the freeze button to the freezing.
    static constexpr float kSpraySeconds = 5.5f;
    // From the beam to the burst.
    static constexpr float kBurstDelay = 0.2f;

    // Null when the frame does not exist.
    static engine::Ref<GItemIcetank> create(const std::string& frameName)
    {
        return withFrame(new GItemIcetank, frameName, kAnchorMiddleBottom);
    }

    // Before it is placed cancel and ok; then cancel and freeze.
    void showFunctionButtons(ItemFunctionTag tag) override;
    // Cancel and confirm as every item; the freeze button starts the spray (one action held
    // until the tank has gone), unless the fox stands next to the tank ("p4").
    void onFunction(engine::Node* sender, int tag) override;
    // A sliding stone block knocks the tank away along its travel: no freezing, no sound.
    void passThis(GObject* mover, float angle) override;
    // A beam bursts the placed tank 0.2 s later: no freezing. A tank that sprays stops, and the
    // action it holds is given back with the burst.
    void passLaser() override;

    // The spray is over: the floors in reach turn to ice and the tank fades out.
    void onExhaustStart(engine::Node* sender);
    // The tank has faded out: it goes and play goes on.
    void onExhaustDone(engine::Node* sender);

    // Sprays freezing gas: the cap, two jets and the vapour clouds, then onExhaustStart.
    void showExhaust();
    // One gas jet on `parent`: after `delay` it shows and plays the two spray frames `loops`
    // times, `frameDelay` each, then goes. Mirrored when not facing right; the node is handed
    // back (null when its picture is missing).
    static engine::Node* showSprayIcegas(engine::Node* parent, bool facingRight, float delay, engine::Vec2 position,
        engine::Vec2 anchor, int depth, float frameDelay, int loops, float scaleX, float scaleY, float rotation);

    // Spraying: the freeze button was pressed and the floors have not turned yet.
    [[nodiscard]] bool isSpraying() const { return m_spraying; }

    // A tank taken off the field while it sprays lets go of the action it holds.
    void onExit() override;

protected:
    GItemIcetank() = default;

private:
    // Turns the floor at (row, col) to ice when it allows it, its picture fading in after
    // `delay`; false when the cell is skipped.
    bool freezeCell(int row, int col, float delay);
    // The frozen twins of the decorations on `floor`, fading in after `delay` while the
    // decorations go; each decoration goes once, from every floor's list.
    void freezeDecorations(GLower& floor, float delay);
    // The spray stops (cap and jets go) and the action it held is given back; nothing when the
    // tank does not spray.
    void stopSpray();
    // The burst 0.2 s after a beam reached the tank.
    void onBurstByLaser(float dt);

    // The timers of the spray's end and of the burst.
    static constexpr const char* kExhaustTimer = "exhaust_start";
    static constexpr const char* kBurstTimer = "explosion_bylaser";

    bool m_spraying = false;
    // The jets of the spray, taken away when it stops early.
    std::vector<engine::Ref<engine::Node>> m_jets;
};

} // namespace DenGame
