// Small (1001) and big (1002) dynamite: set beside the fox, confirmed, and fired with the
// explosion button once the fox has walked away. A short fuse burns, the stick explodes and its
// four neighbours get a shock wave (weak for the small stick, strong for the big one). A beam
// sets a placed stick off at once; a sliding stone block crushes it without a blast.
#pragma once

#include "items/GItemShortRange.h"

namespace DenGame {

class GItemDynamite : public GItemShortRange {
public:
    // Null when the frame does not exist.
    static engine::Ref<GItemDynamite> create(const std::string& frameName, bool small)
    {
        auto dynamite = withFrame(new GItemDynamite, frameName, kAnchorMiddleBottom);
        if (dynamite)
            dynamite->m_small = small;
        return dynamite;
    }

    // The flag given at creation; behaviour keys on the object code.
    [[nodiscard]] bool isSmall() const { return m_small; }
    // The strong blast of the big stick (1002).
    [[nodiscard]] bool isBig() const;
    // The fuse burns: the stick explodes when it has burnt down.
    [[nodiscard]] bool isLit() const { return m_lit; }

    // Before it is placed cancel and ok; then cancel and explosion.
    void showFunctionButtons(ItemFunctionTag tag) override;
    // Cancel and confirm as every item; the explosion button lights the fuse, unless the fox
    // stands next to the stick ("p1") or a watcher stops it.
    void onFunction(engine::Node* sender, int tag) override;
    // A sliding stone block crushes the stick: no blast, no sound.
    void passThis(GObject* mover, float angle) override;
    // A beam sets the placed stick off at once: no fuse, whoever stands beside it.
    void passLaser() override;

    // The fuse has burnt down (`sparks` is null when a beam set the stick off): the blast, its
    // smoke and shake, the shock wave to the four neighbours; the stick goes unseen.
    void onFireworksDone(engine::Node* sparks);
    // The explosion's picture is over: play goes on.
    void onExplosionDone(engine::Node* explosion);

    // A stick taken off the field while its fuse burns (a floor sinking under it) lets go of the
    // action it holds: play goes on.
    void onExit() override;

protected:
    GItemDynamite() = default;

private:
    void lightFuse();
    // The smoke, scorch, sound, flash and shake of the blast at `centre`.
    void showBlast(engine::Vec2 centre);

    bool m_small = true;
    bool m_lit = false;
};

} // namespace DenGame
