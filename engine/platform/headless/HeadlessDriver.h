// Runs the engine without a window on the virtual clock, and plays the part of the player:
// touches at world points (one finger or a two-finger pinch) and the back key, injected through
// the same dispatcher entry points as the desktop backend uses.
#pragma once

#include "engine/core/Math.h"
#include "engine/event/Touch.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

class Application;
class Director;

class HeadlessDriver {
public:
    // Drives the director singleton.
    HeadlessDriver();

    // Start-up and the trips to the background that a platform runner reports.
    [[nodiscard]] bool launch(Application& app);
    void enterBackground(Application& app);
    void enterForeground(Application& app);

    // Frames of one frame interval each (1/60 s); stops early when the application ends.
    void runFrames(std::uint64_t frames);
    void runSeconds(double seconds);
    // Runs frames until `done` holds (checked before each frame) or `limitSeconds` of virtual
    // time have passed. True when `done` held.
    bool runUntil(const std::function<bool()>& done, double limitSeconds);

    // One finger (id 0 unless given). Locations are world points.
    void touchBegan(Vec2 at, int id = 0);
    void touchMoved(Vec2 to, int id = 0);
    void touchEnded(Vec2 at, int id = 0);
    void touchCancelled(Vec2 at, int id = 0);
    // Down and up at one point with `holdFrames` frames between.
    void tap(Vec2 at, std::uint64_t holdFrames = 1);
    // Down at `from`, `steps` moves in a straight line to `to`, one frame apart, then up.
    void drag(Vec2 from, Vec2 to, int steps = 10);
    // Fingers 0 and 1 on either side of `center` along x, from `startDistance` apart to
    // `endDistance` apart in `steps` moves, one frame apart, then both up.
    void pinch(Vec2 center, float startDistance, float endDistance, int steps = 10);
    // Press and release of the back key.
    void backKey();

private:
    void send(TouchPhase phase, std::span<const TouchPoint> points);

    Director& m_director;
};

} // namespace engine
