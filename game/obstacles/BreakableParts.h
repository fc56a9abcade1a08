// What the obstacles that break under blasts share: the fragments they throw, the way they fade
// out of their cell, and the step that lets the cell go (a switch under them released, the
// beams told to look again).
#pragma once

#include "engine/action/MoveActions.h"
#include "engine/core/Math.h"

#include <functional>
#include <span>

namespace engine {
class Node;
}

namespace DenGame {

class GHigher;

namespace Breakable {

// One fragment: its picture, its flight relative to where it starts, and its spin (180 degrees
// a turn, `turns` turns of `turnTime` seconds).
struct Fragment {
    const char* frame;
    engine::BezierPath path;
    float turnTime;
    int turns;
};

// How a burst of fragments flies: seconds along the curves (eased in at `easeRate`), the
// seconds over which each fades, and the pieces' scale.
struct Flight {
    float seconds;
    float easeRate;
    float fadeSeconds;
    float scale = 1;
};

// Throws the fragments from `from` on the layer, above the board's objects. The first fragment
// starts turned by `firstRotation` degrees. Each removes itself when its flight, fade and spin
// are all over.
void throwFragments(engine::Node* layer, engine::Vec2 from, std::span<const Fragment> fragments, Flight flight,
    float firstRotation = 0);

// The broken obstacle's last seconds: it waits 0.6 s, then fades out over `fadeSeconds` while,
// `stepAfter` seconds into the fade, `step` runs; then it removes itself.
void fadeAway(GHigher& obstacle, float fadeSeconds, float stepAfter, std::function<void()> step);

// A piece of broken wood: picture and spin. The pieces fly along curves of their own (the box's
// eight pieces the first eight, the branch's eleven all of them).
struct WoodPiece {
    const char* frame;
    float turnTime;
    int turns;
};
void throwWoodFragments(engine::Node* layer, engine::Vec2 from, std::span<const WoodPiece> pieces, Flight flight);

// The box's and the branch's break: the broken picture, raised by 20 and put behind the objects
// of the board; after 0.6 s it fades out over `fadeSeconds`, and `clearAfter` seconds into the
// fade it leaves its cell and releases it (the clearing step).
void breakWood(GHigher& obstacle, const char* brokenFrame, float fadeSeconds, float clearAfter);

// The obstacle no longer stands on its cell: the cell's upper object is cleared when it is still
// this obstacle.
void leaveCell(GHigher& obstacle);

// The obstacle's cell is free: a switch floor there is released (unless something else presses
// it) and, in a stage with laser linkers, the beams are told to look again.
void releaseCell(const GHigher& obstacle);

} // namespace Breakable
} // namespace DenGame
