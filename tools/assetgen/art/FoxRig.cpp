// The fox rig: an orange storybook fox with a white chest, a big white-tipped tail, dark paws
// and ear tips. Positions are relative to the feet, y pointing down.
#include "art/FoxRig.h"

#include "Draw.h"
#include "art/ItemArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

// Draws the fox as outlined parts whose joints are worked out from a pose. drawFox puts the feet
// on the canvas, adds the shadow, and sets the scale and roll; drawWholeFox then computes the
// joints and paints the parts from back to front, in an order that depends on the view. The part
// functions know nothing of the canvas and draw in rig units around the points they are given.
// drawFoxHead reuses the front head without the rest. Nothing is kept between calls except the
// state of the cairo context, which both public functions save and restore.
constexpr double kLine = 3.0;

// With y pointing down, a positive angle turns clockwise on screen. Callers therefore negate lean
// and tail swing, so that a positive lean goes left and a positive swing raises the tail.
Point rotated(Point p, Point about, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return { about.x + dx * c - dy * s, about.y + dx * s + dy * c };
}

// A limb: a capsule from `from` to `to` with a dark paw at the end.
void limb(cairo_t* cr, Point from, Point to, double width, const Rgb& fur)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    // The same line is stroked twice: first wide in the outline colour, then narrower in fur. For
    // a width of 14 that is 20 and then 14, leaving a 3 unit edge all round. The first stroke must
    // preserve the path for the second.
    cairo_set_line_width(cr, width + 2 * kLine);
    setColour(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColour(cr, fur);
    cairo_stroke(cr);
    // The paw goes last so that it covers the rounded end of the limb.
    ellipse(cr, to.x, to.y, width * 0.55, width * 0.5);
    setColour(cr, foxDark);
    cairo_fill(cr);
}

// Angle 0 hangs straight down and a quarter turn points left. For length 28 and angle 2.6 the hand
// ends about 14 to the left of the shoulder and 24 above it.
Point armTip(Point shoulder, double angle, double length)
{
    // Facing left: "forward" is toward negative x.
    return { shoulder.x - std::sin(angle) * length, shoulder.y + std::cos(angle) * length };
}

void tailShape(cairo_t* cr, Point base, double swing, bool front)
{
    // A big fluffy tail curling up and away, with a white tip.
    const double dir = 1; // tails trail to the right of a fox facing left
    // Takes an offset from the tail's base and swings it about that base. With the lying pose's
    // swing of -2.38, the tip offset (54, -82) becomes about (17, 97), so the tail points down
    // past the feet.
    const auto at = [&](double x, double y) { return rotated({ base.x + dir * x, base.y + y }, base, -swing); };
    const Point p0 = at(0, -6), p1 = at(40, 8), p2 = at(66, -30), tip = at(54, -82), q2 = at(30, -50), q1 = at(18, -12),
                p3 = at(0, 8);
    cairo_new_path(cr);
    cairo_move_to(cr, p0.x, p0.y);
    // The first curve is the outer edge up to the tip, the second the inner edge back to the base.
    cairo_curve_to(cr, p1.x, p1.y, p2.x, p2.y, tip.x, tip.y);
    cairo_curve_to(cr, q2.x, q2.y, q1.x, q1.y, p3.x, p3.y);
    cairo_close_path(cr);
    // The outline is needed again for the clip and for the final line, and cairo_clip consumes the
    // current path. The copy belongs to this function and has to be destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    litFill(cr, front ? foxOrange : foxOrange.darker(0.06), base.x, base.y - 80, base.x + 70, base.y + 10, kLine);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    const Point whiteTip = at(50, -72);
    ellipse(cr, whiteTip.x, whiteTip.y, 22, 20);
    setColour(cr, foxWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    // Inked after the white tip, which is painted right up to the clip edge and would otherwise
    // cover part of the line.
    inkLine(cr, kLine);
    cairo_path_destroy(path);
}

void ear(cairo_t* cr, Point a, Point tip, Point b, bool inner)
{
    polygon(cr, { a, tip, b });
    // The shading box takes its left side from a, its right side from b and its bottom from a, so
    // a must be the left base corner.
    litFill(cr, foxOrange, std::min(a.x, tip.x), tip.y, std::max(b.x, tip.x), a.y, kLine);
    if (inner) {
        // The lining is the ear triangle pulled toward the middle of its base: the base corners by
        // 35 percent, the tip by 25. Only the front view asks for it.
        const Point m { (a.x + b.x) / 2, (a.y + b.y) / 2 };
        polygon(cr,
            { { a.x + (m.x - a.x) * 0.35, a.y + (m.y - a.y) * 0.35 },
                { tip.x + (m.x - tip.x) * 0.25, tip.y + (m.y - tip.y) * 0.25 },
                { b.x + (m.x - b.x) * 0.35, b.y + (m.y - b.y) * 0.35 } });
        setColour(cr, cream.darker(0.05));
        cairo_fill(cr);
    }
    // Dark ear tip.
    cairo_save(cr);
    // The triangle is built again because the earlier fill used up the path. As a clip it keeps
    // the dark ellipse around the tip inside the ear.
    polygon(cr, { a, tip, b });
    cairo_clip(cr);
    ellipse(cr, tip.x, tip.y, 9, 11);
    setColour(cr, foxDark);
    cairo_fill(cr);
    cairo_restore(cr);
    polygon(cr, { a, tip, b });
    inkLine(cr, kLine);
}

void eye(cairo_t* cr, Point c, FoxFace face)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (face) {
    case FoxFace::Blink:
    case FoxFace::Cheer:
        cairo_move_to(cr, c.x - 6, c.y + (face == FoxFace::Cheer ? 2 : 0));
        // The sign decides which way the closed eye bends: the control points lie 5 above the
        // centre for Cheer, an upward arc, and 5 below it for Blink.
        cairo_curve_to(cr, c.x - 3, c.y - 5 * (face == FoxFace::Cheer ? 1 : -1), c.x + 3,
            c.y - 5 * (face == FoxFace::Cheer ? 1 : -1), c.x + 6, c.y + (face == FoxFace::Cheer ? 2 : 0));
        inkLine(cr, 3, ink);
        return;
    case FoxFace::Scared:
        // Three points form a wedge that opens to the left.
        cairo_move_to(cr, c.x - 6, c.y - 4);
        cairo_line_to(cr, c.x + 4, c.y);
        cairo_line_to(cr, c.x - 6, c.y + 4);
        inkLine(cr, 3, ink);
        return;
    case FoxFace::Dead:
        // The two passes lay down the two diagonals as one path, which is then inked once as a
        // cross.
        for (const double s : { -1.0, 1.0 }) {
            cairo_move_to(cr, c.x - 5, c.y - 5 * s);
            cairo_line_to(cr, c.x + 5, c.y + 5 * s);
        }
        inkLine(cr, 3, ink);
        return;
    default:
        // Calm, Surprised and Focused leave the switch here and share the open eye below;
        // Surprised enlarges it and Focused adds a brow.
        break;
    }
    const double r = face == FoxFace::Surprised ? 7.5 : 6.5;
    ellipse(cr, c.x, c.y, r, r * 1.15);
    setColour(cr, ink);
    cairo_fill(cr);
    ellipse(cr, c.x - 2, c.y - 3, 2.4, 2.6);
    setColour(cr, white);
    cairo_fill(cr);
    if (face == FoxFace::Focused) {
        cairo_move_to(cr, c.x - 8, c.y - 11);
        cairo_line_to(cr, c.x + 6, c.y - 8);
        inkLine(cr, 3, ink);
    }
}

// Only the face of the pose is used here. The skull must follow the ears, because it hides their
// bases, and the features must follow the skull and cheeks.
void headFront(cairo_t* cr, Point h, const FoxPose& pose)
{
    // Ears behind the head's outline line, head, cheeks, muzzle, eyes, nose.
    ear(cr, { h.x - 30, h.y - 14 }, { h.x - 34, h.y - 58 }, { h.x - 8, h.y - 28 }, true);
    ear(cr, { h.x + 0, h.y - 30 }, { h.x + 18, h.y - 62 }, { h.x + 28, h.y - 16 }, true);
    std::vector<Point> skull
        = { { h.x - 38, h.y + 2 }, { h.x - 30, h.y - 24 }, { h.x, h.y - 32 }, { h.x + 30, h.y - 20 },
              { h.x + 36, h.y + 6 }, { h.x + 22, h.y + 26 }, { h.x - 6, h.y + 30 }, { h.x - 30, h.y + 22 } };
    smoothClosed(cr, skull);
    litFill(cr, foxOrange, h.x - 38, h.y - 32, h.x + 36, h.y + 30, kLine);
    // White cheeks and muzzle toward the lower left.
    smoothClosed(cr,
        { { h.x - 44, h.y + 8 }, { h.x - 30, h.y - 2 }, { h.x - 8, h.y + 8 }, { h.x + 12, h.y + 18 },
            { h.x + 4, h.y + 30 }, { h.x - 20, h.y + 30 }, { h.x - 38, h.y + 22 } });
    setColour(cr, foxWhite);
    // The fill keeps the path so that the same shape can be outlined on the next line.
    cairo_fill_preserve(cr);
    inkLine(cr, 2);
    eye(cr, { h.x - 20, h.y - 4 }, pose.face);
    eye(cr, { h.x + 6, h.y - 6 }, pose.face);
    ellipse(cr, h.x - 42, h.y + 10, 6, 5);
    setColour(cr, ink);
    cairo_fill(cr);
    gloss(cr, h.x - 43, h.y + 8, 2, 1.5, 0.8);
    // Mouth.
    switch (pose.face) {
    // Both get an open mouth: 8 by 6 for Cheer, a smaller round one of 5 by 5 for Surprised.
    case FoxFace::Cheer:
    case FoxFace::Surprised:
        ellipse(cr, h.x - 28, h.y + 20, pose.face == FoxFace::Cheer ? 8 : 5, pose.face == FoxFace::Cheer ? 6 : 5);
        inkFill(cr, buttonRed.darker(0.2), 2);
        break;
    case FoxFace::Dead:
    case FoxFace::Scared:
        cairo_move_to(cr, h.x - 36, h.y + 22);
        cairo_curve_to(cr, h.x - 31, h.y + 18, h.x - 27, h.y + 24, h.x - 22, h.y + 20);
        inkLine(cr, 2.5, ink);
        break;
    default:
        cairo_move_to(cr, h.x - 38, h.y + 18);
        cairo_curve_to(cr, h.x - 34, h.y + 23, h.x - 28, h.y + 23, h.x - 24, h.y + 17);
        inkLine(cr, 2.5, ink);
        break;
    }
}

// Takes no pose, so the chosen face makes no difference in the back view.
void headBack(cairo_t* cr, Point h)
{
    // Seen from behind: the backs of both ears rise from behind the skull (whose outline covers
    // their bases), the cheek ruff shows as orange tufts at the sides, no muzzle at all.
    ear(cr, { h.x - 32, h.y - 8 }, { h.x - 30, h.y - 56 }, { h.x - 4, h.y - 24 }, false);
    ear(cr, { h.x + 2, h.y - 26 }, { h.x + 20, h.y - 62 }, { h.x + 32, h.y - 10 }, false);
    std::vector<Point> skull
        = { { h.x - 36, h.y }, { h.x - 28, h.y - 22 }, { h.x + 2, h.y - 30 }, { h.x + 30, h.y - 18 },
              { h.x + 36, h.y + 6 }, { h.x + 26, h.y + 20 }, { h.x + 30, h.y + 28 }, { h.x + 12, h.y + 26 },
              { h.x - 8, h.y + 30 }, { h.x - 24, h.y + 24 }, { h.x - 38, h.y + 22 }, { h.x - 32, h.y + 14 } };
    smoothClosed(cr, skull);
    litFill(cr, foxOrange, h.x - 38, h.y - 30, h.x + 36, h.y + 30, kLine);
    // A darker nape where the head meets the neck, and two strokes of fur.
    cairo_save(cr);
    // The nape ellipse is centred on the lower edge of the skull, so half of it would spill onto
    // the body without this clip.
    smoothClosed(cr, skull);
    cairo_clip(cr);
    ellipse(cr, h.x - 2, h.y + 30, 26, 12);
    setColour(cr, foxOrangeDark, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double dx : { -10.0, 8.0 }) {
        cairo_move_to(cr, h.x + dx, h.y - 20);
        cairo_curve_to(cr, h.x + dx + 2, h.y - 12, h.x + dx - 2, h.y - 6, h.x + dx + 1, h.y);
        inkLine(cr, 2, foxOrangeDark.darker(0.2));
    }
}

void body(cairo_t* cr, Point b, const FoxPose& pose)
{
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    // The rotation comes before the scale, so the squash acts along the body's own leaning axis.
    // Both work about the body's centre, which stays put: at squash 0.84 the top and bottom move
    // from 34 to about 28.6 units away.
    cairo_rotate(cr, -pose.lean);
    cairo_scale(cr, 1, pose.squash);
    smoothClosed(
        cr, { { -4, -34 }, { 20, -26 }, { 28, 2 }, { 22, 28 }, { 0, 34 }, { -22, 28 }, { -28, 2 }, { -22, -26 } });
    litFill(cr, foxOrange, -28, -34, 28, 34, kLine);
    if (pose.view == FoxView::Front) {
        smoothClosed(cr, { { -14, -30 }, { 2, -26 }, { 6, 0 }, { 0, 26 }, { -14, 28 }, { -22, 6 }, { -22, -18 } });
        setColour(cr, foxWhite);
        cairo_fill_preserve(cr);
        inkLine(cr, 2);
    } else {
        // A darker stripe of fur down the back.
        smoothClosed(cr, { { -6, -30 }, { 6, -30 }, { 4, 20 }, { -4, 20 } });
        setColour(cr, foxOrangeDark, 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The point given is midway between the two hands, moved slightly in the back view, so an item
// follows the arm angles by itself.
void held(cairo_t* cr, Point at, FoxHolding holding, bool front)
{
    switch (holding) {
    case FoxHolding::Pump:
        cairo_rectangle(cr, at.x - 7, at.y - 6, 14, 40);
        litFill(cr, buttonGreen, at.x - 7, at.y - 6, at.x + 7, at.y + 34, 2.5);
        roundedRect(cr, at.x - 20, at.y - 12, 40, 9, 4);
        inkFill(cr, metalDark, 2.5);
        break;
    case FoxHolding::Jackhammer:
        // The jackhammer is placed by its bottom. At scale 0.6 its handle bar lies about 14 to 22
        // units above the hand point and the chisel ends about 52 below it.
        drawJackhammer(cr, at.x, at.y + 54, 0.6);
        break;
    case FoxHolding::Remote:
        roundedRect(cr, at.x - 14, at.y - 10, 28, 20, 5);
        litFill(cr, metalDark.lighter(0.2), at.x - 14, at.y - 10, at.x + 14, at.y + 10, 2.5);
        ellipse(cr, at.x - 5, at.y, 3.5, 3.5);
        setColour(cr, buttonRed);
        cairo_fill(cr);
        ellipse(cr, at.x + 5, at.y, 3.5, 3.5);
        setColour(cr, buttonGreen);
        cairo_fill(cr);
        cairo_move_to(cr, at.x + 10, at.y - 10);
        cairo_line_to(cr, at.x + 16, at.y - 28);
        inkLine(cr, 2.5, ink);
        break;
    case FoxHolding::Nothing:
        break;
    }
    (void)front;
}

// All joints are worked out before anything is painted, because the order of painting differs
// between the views while the joints are shared.
void drawWholeFox(cairo_t* cr, const FoxPose& pose)
{
    const Point feet { 0, 0 };
    const Point b { 0, -52 };
    const Point headAt = pose.view == FoxView::Front ? Point { -8, -104 } : Point { -4, -100 };
    // The head follows only half of the lean. For a lean of 0.28 the front head moves from (-8,
    // -104) to about (-15, -102).
    const Point h = rotated(headAt, b, -pose.lean * 0.5);
    const double legSwing = pose.stride * 20;
    const Point hipNear { -11, b.y + 22 }, hipFar { 11, b.y + 24 };
    // The sign of kneeLift picks the foot: 1 raises the near one by 16 and -1 the far one, so both
    // are never raised at once.
    const double liftNear = std::max(0.0, pose.kneeLift) * 16, liftFar = std::max(0.0, -pose.kneeLift) * 16;
    // The feet swing in opposite directions. In run frame 2 the stride of 0.95 puts the near foot
    // at about x -31 and the far one at 31. Dangling feet ignore kneeLift and hang just below
    // ground level.
    const Point footNear
        = pose.legsDangling ? Point { -14 - legSwing, 6 } : Point { -12 - legSwing, feet.y - 4 - liftNear };
    const Point footFar
        = pose.legsDangling ? Point { 16 + legSwing, 4 } : Point { 12 + legSwing, feet.y - 4 - liftFar };
    // Shoulders and tail base turn by the full lean, as the body does, so they stay attached to
    // it. The hips do not turn, which keeps the legs planted.
    const Point shoulderNear = rotated({ -16, b.y - 14 }, b, -pose.lean);
    const Point shoulderFar = rotated({ 12, b.y - 16 }, b, -pose.lean);
    const Point handNear = armTip(shoulderNear, pose.armFront, 28);
    const Point handFar = armTip(shoulderFar, pose.armBack, 26);
    const Point tailBase = rotated({ 20, b.y + 14 }, b, -pose.lean);

    if (pose.view == FoxView::Front) {
        tailShape(cr, tailBase, pose.tail, false);
        limb(cr, hipFar, footFar, 14, foxOrangeDark);
        limb(cr, shoulderFar, handFar, 12, foxOrangeDark);
        body(cr, b, pose);
        limb(cr, hipNear, footNear, 14, foxOrange);
        headFront(cr, h, pose);
        // Painted between the head and the near arm, so the near hand appears to grip the item.
        held(cr, { (handNear.x + handFar.x) / 2, (handNear.y + handFar.y) / 2 }, pose.holding, true);
        limb(cr, shoulderNear, handNear, 12, foxOrange);
    } else {
        // From behind the near side is the far one: its limbs go first, then the body, the
        // head on the shoulders, the limbs of the side turned to us, and the tail nearest.
        limb(cr, shoulderNear, handNear, 12, foxOrangeDark);
        // Painted before the body, which hides the part of the item in front of the fox.
        held(cr, { (handNear.x + handFar.x) / 2 - 6, (handNear.y + handFar.y) / 2 - 4 }, pose.holding, false);
        limb(cr, hipNear, footNear, 14, foxOrangeDark);
        body(cr, b, pose);
        headBack(cr, h);
        limb(cr, hipFar, footFar, 14, foxOrange);
        limb(cr, shoulderFar, handFar, 12, foxOrange);
        tailShape(cr, { tailBase.x, tailBase.y + 4 }, pose.tail, true);
    }
}

} // namespace

void drawFoxHead(cairo_t* cr, double x, double y, double scale, FoxFace face)
{
    // Default values are enough, since headFront reads nothing but the face.
    FoxPose pose;
    pose.face = face;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    headFront(cr, { 0, 0 }, pose);
    cairo_restore(cr);
}

void drawFox(cairo_t* cr, const FoxPose& pose, double scale)
{
    cairo_save(cr);
    const double footX = kFoxWidth / 2.0 + pose.shiftX, footY = kFoxHeight - 10;
    // The pose's size is folded in once, so the shadow, the lift and the drawing all use the same
    // factor.
    scale *= pose.size;
    if (pose.shadow) {
        // Drawn before the lift is applied, so the shadow stays on the ground when the fox rises.
        castShadow(cr, footX, footY, 40 * scale, 9 * scale, 0.3);
    }
    // The lift is multiplied by hand because this move comes before the scale: a lift of 10 at
    // size 0.92 puts the feet at y 170.8 instead of 180. The roll, set last, turns the fox about
    // its feet.
    cairo_translate(cr, footX, footY - pose.lift * scale);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, pose.roll);
    const auto whole = [&] {
        // The group keeps the charring on the fox alone: inside it, ATOP colours only pixels the
        // fox has covered, not the shadow already on the canvas.
        cairo_push_group(cr);
        drawWholeFox(cr, pose);
        if (pose.charred) {
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            cairo_set_source_rgba(cr, 0.12, 0.08, 0.07, 0.72);
            cairo_paint(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    if (pose.cutGap > 0) {
        // Two halves along a slanted cut through the belly, pushed apart.
        for (const double side : { -1.0, 1.0 }) {
            cairo_save(cr);
            // The clip below is set after this move, so each half carries its own edge along and a
            // gap opens between them.
            cairo_translate(cr, side * pose.cutGap / 2, side * pose.cutGap / 4);
            const double far = side < 0 ? -400 : 200;
            // Both halves share the slanted edge, which crosses y -60 at the middle of the body.
            // The far side lies at -400 for the upper half and at 200 for the lower one, well
            // beyond the drawing.
            polygon(cr, { { -200, -110 }, { 200, -10 }, { 200, far }, { -200, far } });
            cairo_clip(cr);
            whole();
            cairo_restore(cr);
        }
        // This early return needs its own restore to match the save at the top.
        cairo_restore(cr);
        return;
    }
    whole();
    cairo_restore(cr);
}

} // namespace assetgen
