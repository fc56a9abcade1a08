// The exit gate of stages with laser linkers: a door in the left or right back wall that slides up
// out of its frame when every linker is linked, and down again when one comes apart.
#pragma once

#include "engine/scene/Node.h"

namespace DenGame {

class GStageExit : public engine::Node {
public:
    // Shut, in the left wall until told otherwise.
    static engine::Ref<GStageExit> create();

    // Which back wall the door is in; before it enters the scene.
    void setLeftPosition(bool left) { m_leftPosition = left; }
    [[nodiscard]] bool isLeftPosition() const { return m_leftPosition; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    // Opens or shuts the door, sliding over 1.3 s when `animate`, at once otherwise; nothing when
    // it is so already. A door told to shut while opening turns back from where it is.
    void setOpen(bool open, bool animate);

    // Builds the frame, the opening and the door for its wall.
    void onEnter() override;
    void onExit() override;

protected:
    GStageExit() = default;

private:
    [[nodiscard]] engine::Node* door() const;

    bool m_open = false;
    bool m_leftPosition = true;
    int m_gateSound = -1;
};

} // namespace DenGame
