// Drawings of the player items.
#include "art/ItemArt.h"

#include "Draw.h"

#include <cmath>

namespace assetgen {

using namespace palette;

// Draws the items at any size, each standing on a given bottom middle point. The functions save
// the context, move the origin to that point, scale, paint from back to front and restore, so
// heights are negative numbers in the item's own units. Where an item has several states, a flag
// or number selects the variant, and the more damaged ones may return early. The complete drone is
// built on its body and adds the rotors in the caller's coordinates.
void drawDynamite(cairo_t* cr, double cx, double bottom, double s, bool big, bool broken)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    const int sticks = big ? 3 : 1;
    const double stickW = 22, stickH = big ? 78 : 70;
    castShadow(cr, 0, -6, big ? 44 : 22, 9);
    for (int i = 0; i < sticks; ++i) {
        // Centres the row on 0. Three sticks stand at -20, 0 and 20, so with a width of 22
        // neighbours overlap by 2; a single stick stands at 0.
        const double x = (i - (sticks - 1) / 2.0) * (stickW - 2);
        // Index 1 exists only in the bundle, where it is the middle stick and stands 6 higher than
        // the others.
        const double top = -stickH - 8 - (i == 1 ? 6 : 0);
        cairo_save(cr);
        if (broken) {
            // Moves the pivot to the foot of the stick, so each tips over from its base. The
            // bundle gets angles of -0.2, 0.3 and 0.8, which makes it fall apart unevenly; a
            // single stick gets -0.2.
            cairo_translate(cr, x, -8);
            cairo_rotate(cr, (i - 1) * 0.5 + 0.3);
            cairo_translate(cr, -x, 8);
        }
        roundedRect(cr, x - stickW / 2, top, stickW, stickH, 6);
        litFill(cr, broken ? buttonRed.darker(0.45) : buttonRed, x - stickW / 2, top, x + stickW / 2, top + stickH);
        cairo_rectangle(cr, x - stickW / 2 + 1, top + stickH * 0.35, stickW - 2, 10);
        setColour(cr, cream, broken ? 0.4 : 0.9);
        cairo_fill(cr);
        gloss(cr, x - 4, top + 14, 3, 10, 0.5);
        cairo_restore(cr);
    }
    if (big) {
        // Cord wrapped around the bundle.
        roundedRect(cr, -34, -stickH * 0.45 - 8, 68, 9, 3);
        inkFill(cr, broken ? woodDark : wood.darker(0.2), 2);
    }
    if (!broken) {
        // The fuse starts at the top of the middle stick: y -92 for the bundle, counting its extra
        // 6, and -78 for the single one.
        cairo_move_to(cr, 0, -stickH - 8 - (big ? 6 : 0));
        cairo_curve_to(cr, 4, -stickH - 26, 16, -stickH - 24, 14, -stickH - 38);
        cairo_set_line_width(cr, 4);
        setColour(cr, cream.darker(0.35));
        cairo_stroke(cr);
    } else {
        softGlow(cr, 0, -20, 40, 20, ink, 0.5);
    }
    cairo_restore(cr);
}

void drawIceTank(cairo_t* cr, double cx, double bottom, double s, int broken)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    // Drawn before any tilt, so the shadow stays level under a leaning tank.
    castShadow(cr, 0, -6, 38, 10);
    if (broken == 3) {
        // The tank split open, frost bursting out.
        softGlow(cr, 0, -50, 60, 50, white, 0.8);
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The pieces turn about the bottom point by -0.6, 0 and 0.6, which fans them out. Each
            // has its own save, so the angles do not add up.
            cairo_rotate(cr, (i - 1) * 0.6);
            roundedRect(cr, -12, -80, 24, 50, 8);
            litFill(cr, buttonBlue, -12, -80, 12, -30);
            cairo_restore(cr);
        }
        // The burst variant skips the rest of the tank and must restore the context itself.
        cairo_restore(cr);
        return;
    }
    // State 1 leans to the right and state 2 further to the left; 0 stands upright.
    const double tilt = broken == 1 ? 0.35 : broken == 2 ? -0.5 : 0;
    cairo_rotate(cr, tilt);
    roundedRect(cr, -32, -104, 64, 98, 24);
    litFill(cr, buttonBlue, -32, -104, 32, -6);
    cairo_rectangle(cr, -31, -70, 62, 22);
    setColour(cr, white, 0.9);
    cairo_fill(cr);
    star(cr, 0, -59, 9, 3.5, 6);
    setColour(cr, buttonBlue.darker(0.2));
    cairo_fill(cr);
    gloss(cr, -16, -86, 6, 12, 0.6);
    roundedRect(cr, -12, -116, 24, 14, 3);
    litFill(cr, metal, -12, -116, 12, -102, 2.5);
    // State 3 has already returned, so the crack appears on the two tilted tanks only.
    if (broken != 0) {
        polygon(cr, { { -30, -40 }, { -10, -52 }, { 4, -36 }, { 20, -50 } });
        inkLine(cr, 2.5);
    }
    cairo_restore(cr);
}

void drawIceTankCap(cairo_t* cr, double cx, double bottom, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    roundedRect(cr, -16, -22, 32, 22, 5);
    litFill(cr, metal, -16, -22, 16, 0, 2.5);
    // The button reaches 2 units below the top edge of the metal cap and is painted over it, so no
    // gap shows.
    roundedRect(cr, -5, -34, 10, 14, 3);
    inkFill(cr, buttonRed, 2);
    cairo_restore(cr);
}

void drawMattress(cairo_t* cr, double cx, double bottom, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    castShadow(cr, 0, -20, 100, 30);
    // A plump iso mattress lying on the floor.
    cairo_save(cr);
    // The square is halved in height, giving an outline from y -78 to -10. The path survives the
    // restore, so the later fill uses this flat shape while its line width is not squashed.
    cairo_translate(cr, 0, -44);
    cairo_scale(cr, 1, 0.5);
    roundedRect(cr, -68, -68, 136, 136, 34);
    cairo_restore(cr);
    litFill(cr, buttonOrange, -96, -80, 96, -10);
    // The middle seam runs from (-52, -44) to (-8, -14); the other two are the same line shifted
    // by 30 across and 15 down, or back by as much.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -52 + i * 30, -44 - 26 + i * 15 + 26);
        cairo_line_to(cr, 52 + i * 30 - 60, -44 + 26 + i * 15 - 26 + 30);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, buttonOrange.darker(0.35), 0.7);
        cairo_stroke(cr);
    }
    gloss(cr, -30, -62, 26, 8, 0.55);
    cairo_restore(cr);
}

// Stage 1 is folded flat, stage 4 is in shreds, and both return early. The other stages share the
// cushion, which stage 2 draws at 0.8 of full size.
void drawAirBlocker(cairo_t* cr, double cx, double bottom, double s, int stage)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    castShadow(cr, 0, -8, 70, 16);
    if (stage == 1) {
        // Folded rubber lying flat.
        cairo_save(cr);
        cairo_translate(cr, 0, -16);
        // Flattens only the path. It is filled after the restore so that shading and outline work
        // in plain item units.
        cairo_scale(cr, 1, 0.45);
        Rng rng("blocker_flat");
        blob(cr, rng, 0, 0, 64, 40, 0.18, 9);
        cairo_restore(cr);
        litFill(cr, rubber, -64, -36, 64, 0);
        cairo_restore(cr);
        return;
    }
    if (stage == 4) {
        Rng rng("blocker_burst");
        for (int i = 0; i < 6; ++i) {
            // Each shred has its own save, so its random shift and turn start from the item's
            // origin, not from the previous shred.
            cairo_save(cr);
            cairo_translate(cr, rng.range(-50, 50), rng.range(-30, -6));
            cairo_rotate(cr, rng.range(-1, 1));
            polygon(cr, { { -18, 0 }, { -6, -14 }, { 10, -10 }, { 18, 2 }, { 0, 8 } });
            litFill(cr, rubber.darker(0.1), -18, -14, 18, 8, 2);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        return;
    }
    // An inflated cushion wall: a big soft pillow with a valve.
    const double k = stage == 2 ? 0.8 : 1.0;
    // The bottom corners stay at y -12 whatever k is, so a half-filled cushion shrinks toward the
    // floor. Its top lies at about -106 for k 0.8 and at -132 for full size.
    cairo_move_to(cr, -70 * k, -12);
    cairo_curve_to(cr, -84 * k, -60 * k, -70 * k, -120 * k, -20 * k, -128 * k);
    cairo_curve_to(cr, 0, -132 * k, 0, -132 * k, 20 * k, -128 * k);
    cairo_curve_to(cr, 70 * k, -120 * k, 84 * k, -60 * k, 70 * k, -12);
    cairo_curve_to(cr, 30 * k, 0, -30 * k, 0, -70 * k, -12);
    cairo_close_path(cr);
    litFill(cr, rubber, -84 * k, -132 * k, 84 * k, 0);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 28 * k, -120 * k);
        // The seams bulge outward from 28 to 34 with the sides of the cushion, and for i = 0 the
        // line is straight.
        cairo_curve_to(cr, i * 34 * k, -80 * k, i * 34 * k, -40 * k, i * 28 * k, -8);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, rubber.darker(0.35), 0.6);
        cairo_stroke(cr);
    }
    gloss(cr, -36 * k, -92 * k, 16 * k, 24 * k, 0.55);
    ellipse(cr, 48 * k, -30, 8, 6);
    inkFill(cr, gold, 2);
    cairo_restore(cr);
}

void drawPrismItem(cairo_t* cr, double cx, double bottom, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    castShadow(cr, 0, -6, 34, 10);
    polygon(cr, { { -26, -14 }, { -18, -84 }, { 0, -108 }, { 18, -84 }, { 26, -14 }, { 0, -4 } });
    litFill(cr, crystal.mix(white, 0.2), -26, -108, 26, -4);
    // A pale facet over the left part of the crystal, sharing three corners with the outline so
    // that it follows the edge.
    polygon(cr, { { -18, -84 }, { 0, -108 }, { 4, -10 }, { -26, -14 } });
    setColour(cr, white, 0.35);
    cairo_fill(cr);
    for (const double a : { -0.6, 0.0, 0.6 }) {
        cairo_move_to(cr, 0, -60);
        // The angle is measured from straight up. For 0.6 the ray ends about 23 to the right and
        // 33 above its start, at y -93.
        cairo_line_to(cr, std::sin(a) * 40, -60 - std::cos(a) * 40);
        cairo_set_line_width(cr, 2);
        setColour(cr, white, 0.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The tip of the chisel is at y -4 and the handle bar tops out at -126. The fox rig positions the
// tool by these heights, so changing them moves the bar away from its hands.
void drawJackhammer(cairo_t* cr, double cx, double bottom, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    castShadow(cr, 0, -6, 30, 9);
    // Chisel, body, handles.
    polygon(cr, { { -5, -30 }, { 5, -30 }, { 2, -4 }, { -2, -4 } });
    litFill(cr, metal, -5, -30, 5, -4, 2);
    roundedRect(cr, -20, -96, 40, 68, 10);
    litFill(cr, buttonOrange, -20, -96, 20, -28);
    cairo_rectangle(cr, -20, -70, 40, 10);
    setColour(cr, ink, 0.8);
    cairo_fill(cr);
    roundedRect(cr, -8, -120, 16, 26, 4);
    litFill(cr, metalDark, -8, -120, 8, -94, 2.5);
    roundedRect(cr, -40, -126, 80, 12, 6);
    litFill(cr, ink.lighter(0.2), -40, -126, 40, -114, 2.5);
    gloss(cr, -8, -84, 5, 12, 0.5);
    cairo_restore(cr);
}

void drawDroneBody(cairo_t* cr, double cx, double bottom, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, s, s);
    // Two arms crossing, a round hull with a glass dome, landing skids.
    for (const double sx : { -1.0, 1.0 }) {
        cairo_move_to(cr, 0, -70);
        cairo_line_to(cr, sx * 64, -124);
        cairo_move_to(cr, 0, -70);
        cairo_line_to(cr, sx * 84, -30);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 12);
        setColour(cr, outline);
        // The path is kept for a second, narrower stroke: 12 and then 7 wide leaves an edge of 2.5
        // on both sides. The two arms of a side share one path, so neither outline cuts across the
        // other.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 7);
        setColour(cr, metalDark.lighter(0.2));
        cairo_stroke(cr);
    }
    // The hull is centred where the arms meet and must come after them to hide the joint.
    ellipse(cr, 0, -70, 46, 34);
    litFill(cr, buttonOrange, -46, -104, 46, -36);
    ellipse(cr, 0, -80, 24, 16);
    litFill(cr, crystal, -24, -96, 24, -64, 2.5);
    gloss(cr, -8, -86, 8, 5, 0.8);
    cairo_move_to(cr, -30, -40);
    cairo_line_to(cr, -36, -16);
    cairo_move_to(cr, 30, -40);
    cairo_line_to(cr, 36, -16);
    cairo_move_to(cr, -46, -16);
    cairo_line_to(cr, -24, -16);
    cairo_move_to(cr, 24, -16);
    cairo_line_to(cr, 46, -16);
    // Both legs and both skids are gathered as separate pieces of one path and inked together.
    inkLine(cr, 4, metalDark);
    cairo_restore(cr);
}

void drawDroneWhole(cairo_t* cr, double cx, double bottom, double s)
{
    drawDroneBody(cr, cx, bottom, s);
    // The centres sit close to the ends of the arms in drawDroneBody, such as (64, -124) and (84,
    // -30). Move them together with the arms.
    const Point rotors[] = { { -61, -126 }, { 65, -126 }, { -85, -31 }, { 85, -31 } };
    for (const Point& r : rotors) {
        // The body has already restored its scale, so positions, radii and line widths are
        // multiplied by s here. At s 0.5 the first rotor is centred 30.5 left of cx and 63 above
        // the bottom, 15 by 4 in radius.
        ellipse(cr, cx + r.x * s, bottom + r.y * s, 30 * s, 8 * s);
        setColour(cr, white, 0.55);
        cairo_fill_preserve(cr);
        inkLine(cr, 2 * s);
        ellipse(cr, cx + r.x * s, bottom + r.y * s, 5 * s, 4 * s);
        inkFill(cr, metalDark, 1.5 * s);
    }
}

} // namespace assetgen
