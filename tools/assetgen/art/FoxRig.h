// The fox, drawn from a small rig of body parts: one pose per frame, seen three-quarters from the
// front (facing down-left) or from the back (facing up-left). The engine mirrors it for the other
// two directions.
#pragma once

#include <cairo.h>

namespace assetgen {

enum class FoxView { Front, Back };
enum class FoxFace { Calm, Blink, Surprised, Scared, Cheer, Dead, Focused };
enum class FoxHolding { Nothing, Pump, Jackhammer, Remote };

struct FoxPose {
    FoxView view = FoxView::Front;
    FoxFace face = FoxFace::Calm;
    FoxHolding holding = FoxHolding::Nothing;
    double lift = 0; // whole fox raised off the ground (jumps, bobbing)
    double lean = 0; // body tilt in radians, positive leans forward (to the left)
    double squash = 1; // vertical scale of the body (landing, breathing)
    double roll = 0; // whole-fox rotation about its feet (lying down)
    double headTilt = 0; // radians
    double tail = 0; // tail swing in radians, positive raises it
    double stride = 0; // -1..1 leg swing of the run cycle (positive: the near leg forward)
    double kneeLift = 0; // -1..1 the foot swinging through is raised: positive the near one
    double armFront = 0.2; // arm angles in radians from hanging down, positive raises forward
    double armBack = -0.1;
    bool legsDangling = false;
    bool charred = false; // burnt: dark, smoking
    bool shadow = true;
    double cutGap = 0; // split in two by a laser, halves this far apart
    double shiftX = 0; // feet moved sideways on the canvas (lying poses)
    double size = 1; // the fox's own scale (lying poses are drawn a little smaller to fit)
};

// Canvas of every fox frame (the fox stands on the middle of its bottom edge).
inline constexpr int kFoxWidth = 200;
inline constexpr int kFoxHeight = 190;

// Draws the pose on a kFoxWidth x kFoxHeight canvas, scaled by `scale` about the feet.
void drawFox(cairo_t* cr, const FoxPose& pose, double scale = 1.0);
// The fox's head alone, seen from the front, its middle at (x, y) (the ears rise 62 units above
// it, the muzzle reaches 44 to the left and the chin 30 below, times `scale`).
void drawFoxHead(cairo_t* cr, double x, double y, double scale, FoxFace face);

} // namespace assetgen
