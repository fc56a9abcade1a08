// One finger on the screen as listeners see it: where it is, where it was and where it started.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A finger position as the platform reports it: in world space (design points, (0, 0) at the
// bottom-left of the window).
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

struct Touch {
    int id = 0;
    Vec2 location;
    // Location at the previous event of this finger (the start location at its first event).
    Vec2 previousLocation;
    Vec2 startLocation;

    [[nodiscard]] Vec2 delta() const noexcept { return location - previousLocation; }
};

} // namespace engine
