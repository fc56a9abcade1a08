// The air blocker (1007), a balloon wall: confirmed on a free cell beside the fox, the fox pumps it
// up. Standing, it stops a sliding stone block in the cell before its own (it wobbles and stays)
// and catches a trap arrow; the arrow, a beam, a blast or its own blowout button bursts it.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemAirBlocker : public GItemShortRange {
public:
    // How long the fox pumps before the blocker stands inflated.
    static constexpr float kPumpSeconds = 1.7f;
    // How long the burst blocker fades before it goes.
    static constexpr float kBurstFadeSeconds = 3.5f;

    // Null when the frame does not exist.
    static engine::Ref<GItemAirBlocker> create(const std::string& frameName)
    {
        return withFrame(new GItemAirBlocker, frameName, kAnchorMiddleBottom);
    }

    // Before it is placed cancel and ok; then the blowout button alone.
    void showFunctionButtons(ItemFunctionTag tag) override;
    // Cancel as every item. Ok places it and the fox pumps it up (one action, until it stands
    // inflated); refused, with ok disabled, when the cell no longer takes it. Blowout bursts it.
    void onFunction(engine::Node* sender, int tag) override;
    // A blast, an arrow, a beam or the blowout: the blocker bursts into rubber pieces and smoke and
    // frees its cell; pumping stops and play goes on. It passes no shock wave on.
    void shockwave(GObject* source, int dRow, int dCol, bool big) override;
    // A sliding stone block runs into it: it wobbles and stays (the block stops before it).
    void passThis(GObject* mover, float angle) override;
    // A beam bursts it at once.
    void passLaser() override;
    // The pumping is over: the blocker stands inflated and play goes on.
    void onActionDone(engine::Node* sender);

    // The fox is pumping it up.
    [[nodiscard]] bool isInflating() const { return m_inflating; }
    // Burst (fading away, or gone).
    [[nodiscard]] bool isBurst() const { return m_burst; }

    // A blocker taken off the field while the fox pumps lets go of the action it holds.
    void onExit() override;

protected:
    GItemAirBlocker() = default;

private:
    // The two inflation stages rise over the flat blocker; the fox pumps.
    void startPumping();
    // The inflation stages go and the action they held is let go.
    void stopPumping();
    void showBurstSmoke(engine::Vec2 at);
    void showRubberPieces(engine::Vec2 at);

    bool m_inflating = false;
    bool m_burst = false;
    engine::Ref<engine::Sprite> m_stage2;
    engine::Ref<engine::Sprite> m_stage3;
};

} // namespace DenGame
