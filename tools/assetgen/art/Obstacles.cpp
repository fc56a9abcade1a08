// The upper-object atlas: every obstacle in its states, the laser linker with its cap, the prism,
// the stone block and its shine, the treasure altar, scorch marks and the trap arrow. Obstacles
// stand on their picture's middle bottom; the cell's centre lies about 54 points above it.
#include "Families.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Joins stem, number, optional suffix and extension: ("obstacle_laser_linker", 2, "_cap") gives
// "obstacle_laser_linker2_cap.png". With the suffix left out, the extension follows the number
// directly.
std::string numbered(const std::string& stem, int n, const std::string& suffix = "")
{
    return stem + std::to_string(n) + suffix + ".png";
}

// Every measure is a fraction of r, so the same routine draws the 62-point lone boulder and the
// 6-point chips. The body is flattened to 0.8 of its width. The outline takes its bumps from the
// caller's rng, so an extra boulder also shifts what is drawn after it.
void boulder(cairo_t* cr, Rng& rng, double x, double y, double r, const Rgb& c, bool cracked)
{
    blob(cr, rng, x, y, r, r * 0.8, 0.12, 8);
    litFill(cr, c, x - r, y - r, x + r * 0.8, y + r * 0.8, kOutline);
    gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.22, 0.45);
    if (cracked) {
        cairo_move_to(cr, x - r * 0.1, y - r * 0.7);
        cairo_line_to(cr, x + r * 0.1, y - r * 0.2);
        cairo_line_to(cr, x - r * 0.15, y + r * 0.1);
        cairo_line_to(cr, x + r * 0.2, y + r * 0.6);
        // The side crack starts at the first crack's second point, so the two join there. Both lie
        // in one path and a single inkLine strokes them together.
        cairo_move_to(cr, x + r * 0.1, y - r * 0.2);
        cairo_line_to(cr, x + r * 0.5, y - r * 0.1);
        inkLine(cr, 2.5);
    }
}

Picture rocks(int state)
{
    // 1 whole, 2 cracked, 3 rubble, 4 a lone boulder that breaks at once.
    const int w = 210, h = 180;
    return paint(w, h, [&](cairo_t* cr) {
        // The seed text contains the state, so whole and cracked rocks share centres and sizes but
        // draw from different sequences. Within one state the order of the draws matters: a new
        // rng call moves everything painted after it.
        Rng rng("rocks" + std::to_string(state));
        castShadow(cr, w / 2.0, h - 42, 96, 34);
        const Rgb c = palette::rock;
        if (state == 3) {
            // The scatter is bounded by the frame: centres lie 70 either side of 105 and radii
            // stay below 22, so the rubble spans about 13 to 197 of the 210 width, before the
            // blob's own wobble.
            for (int i = 0; i < 9; ++i) {
                boulder(cr, rng, w / 2.0 + rng.range(-70, 70), h - 50 + rng.range(-22, 14), rng.range(12, 22),
                    c.mix(palette::sandDark, 0.3), false);
            }
            return;
        }
        if (state == 4) {
            // With a radius of 62 and the 0.8 flattening, the boulder's underside comes to 90 +
            // 49.6, about 140, which is just past the shadow's centre at 138. Changing the radius
            // means moving the centre too, or it will float or sink.
            boulder(cr, rng, w / 2.0, h - 90, 62, c.mix(palette::sandDark, 0.2), false);
            return;
        }
        const bool cracked = state == 2;
        // Painted back to front: the two rear boulders have their centres at 80 and 88, the front
        // one at 118, and it covers where they meet. The tone goes from darker to lighter in the
        // same order, which keeps the three apart.
        boulder(cr, rng, w / 2.0 + 38, h - 100, 50, c.darker(0.05), cracked);
        boulder(cr, rng, w / 2.0 - 36, h - 92, 54, c, cracked);
        boulder(cr, rng, w / 2.0 + 4, h - 62, 46, c.lighter(0.05), cracked);
        // Chips broken off the cracked boulders. They come last so that they lie in front, in a
        // narrow strip around 146 at the foot of the heap.
        if (cracked) {
            for (int i = 0; i < 4; ++i) {
                boulder(cr, rng, w / 2.0 + rng.range(-80, 80), h - 34 + rng.range(-6, 6), rng.range(6, 10), c, false);
            }
        }
    });
}

Picture keg(int variant)
{
    // 1 (and 3, 4) a gunpowder keg with a fuse; 2 the burst keg.
    const int w = 150, h = 190;
    return paint(w, h, [&](cairo_t* cr) {
        // The body hangs between top (52) and bottom (150), and the lid, hoops, sign and fuse are
        // all placed relative to these, so the keg can be moved or stretched here.
        const double cx = w / 2.0, bottom = h - 40, top = 52, rx = 52;
        castShadow(cr, cx, h - 44, 66, 26);
        if (variant == 2) {
            Rng rng("keg_burst");
            softGlow(cr, cx, bottom - 20, 70, 30, palette::ink, 0.6);
            for (int i = 0; i < 7; ++i) {
                // Seven broken staves stand 16 apart, from 48 left of the middle to 48 right, each
                // shifted by up to 4 and cut to its own height.
                const double x = cx + (i - 3) * 16 + rng.range(-4, 4), hh = rng.range(30, 80);
                cairo_save(cr);
                cairo_translate(cr, x, bottom);
                // The origin is already at the stave's foot, so it tilts about the ground. The
                // angle grows with the distance from the middle, up to 0.54 radians plus jitter,
                // which makes the outer staves lean outward.
                cairo_rotate(cr, (i - 3) * 0.18 + rng.range(-0.1, 0.1));
                polygon(cr, { { -7, 0 }, { 7, 0 }, { 6, -hh }, { 0, -hh - 10 }, { -6, -hh + 4 } });
                litFill(cr, palette::wood.darker(0.35), -7, -hh, 7, 0, 2);
                cairo_restore(cr);
            }
            // The spilled powder is painted after the staves so that it covers their feet and they
            // seem to stick out of the heap.
            ellipse(cr, cx, bottom - 4, rx, 16);
            inkFill(cr, palette::gunpowder, 2.5);
            return;
        }
        // Variant 3 differs from 1 and 4 by its red hoops alone; those two come out alike, as
        // nothing in the whole keg is random.
        const Rgb band = variant == 3 ? palette::buttonRed : palette::metalDark;
        // Barrel body, bulging in the middle.
        cairo_move_to(cr, cx - rx + 6, top);
        // The side's ends are 46 from the middle and its control points 62, so the curve swells to
        // 58 halfway down. The bottom edge sags 12 in the same way, as a round base seen from
        // above.
        cairo_curve_to(cr, cx - rx - 10, top + 40, cx - rx - 10, bottom - 40, cx - rx + 6, bottom);
        cairo_curve_to(cr, cx - 20, bottom + 16, cx + 20, bottom + 16, cx + rx - 6, bottom);
        cairo_curve_to(cr, cx + rx + 10, bottom - 40, cx + rx + 10, top + 40, cx + rx - 6, top);
        cairo_close_path(cr);
        litFill(cr, palette::wood.darker(0.1), cx - rx, top, cx + rx, bottom, kOutline);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * 19, top + 6);
            // The seams between staves follow the barrel's bulge: the outermost runs from 38 off
            // the middle at its ends toward control points at 46. The seam for i = 0 stays
            // straight.
            cairo_curve_to(cr, cx + i * 23, top + 40, cx + i * 23, bottom - 40, cx + i * 19, bottom + 4);
            cairo_set_line_width(cr, 1.5);
            setColour(cr, palette::woodDark, 0.7);
            cairo_stroke(cr);
        }
        // Two hoops, at 74 and 130. Their control points lie 12 lower, so each sags 9 in the
        // middle and seems to wrap around the front of the barrel.
        for (const double y : { top + 22.0, bottom - 20.0 }) {
            cairo_move_to(cr, cx - rx - 3, y);
            cairo_curve_to(cr, cx - 20, y + 12, cx + 20, y + 12, cx + rx + 3, y);
            cairo_set_line_width(cr, 8);
            setColour(cr, band);
            cairo_stroke(cr);
        }
        // The lid's half width, rx - 6 = 46, equals that of the body's top corners, so the ellipse
        // closes the barrel exactly. It has to follow the body to hide its straight upper edge.
        ellipse(cr, cx, top, rx - 6, 14);
        litFill(cr, palette::wood.lighter(0.1), cx - rx, top - 14, cx + rx, top + 14, 2.5);
        // The black powder sign: a round bomb with a spark.
        ellipse(cr, cx, top + 62, 22, 22);
        inkFill(cr, palette::cream, 2);
        ellipse(cr, cx, top + 64, 13, 13);
        setColour(cr, palette::gunpowder);
        cairo_fill(cr);
        star(cr, cx + 10, top + 50, 7, 3, 6);
        setColour(cr, palette::fireMid);
        cairo_fill(cr);
        // Fuse with a spark.
        cairo_move_to(cr, cx + 4, top - 4);
        cairo_curve_to(cr, cx + 10, top - 26, cx + 30, top - 26, cx + 26, top - 40);
        cairo_set_line_width(cr, 4);
        setColour(cr, palette::cream.darker(0.3));
        cairo_stroke(cr);
        fireGlow(cr, cx + 26, top - 42, 12, 12, palette::fireCore, palette::fireMid, palette::fireEdge, 0.9);
    });
}

Picture crate(int variant)
{
    const int w = 190, h = 200;
    return paint(w, h, [&](cairo_t* cr) {
        // The box's front corner ends at top + size / 2 + depth = 12 + 85 + 96 = 193, inside the
        // height of 200. These three values and the frame must change together.
        const double cx = w / 2.0, top = 12, size = 170, depth = 96;
        castShadow(cr, cx, h - 44, 96, 36);
        if (variant == 2) {
            Rng rng("crate_broken");
            // The broken crate is nine loose planks of one size. Each is drawn around its own
            // centre and turned by up to 1.2 radians, and the save and restore keep one plank's
            // turn from adding to the next.
            for (int i = 0; i < 9; ++i) {
                const double x = cx + rng.range(-70, 70), y = h - 46 + rng.range(-26, 12);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.range(-1.2, 1.2));
                roundedRect(cr, -26, -6, 52, 12, 2);
                litFill(cr, palette::wood, -26, -6, 26, 6, 2);
                cairo_restore(cr);
            }
            return;
        }
        isoBox(cr, cx, top, size, depth, litBox(palette::wood));
        // Planks and the cross brace on both faces.
        const double qh = size / 4, hw = size / 2;
        for (int face = 0; face < 2; ++face) {
            const double s = face == 0 ? -1 : 1;
            // For either front face, a is the outer upper corner and b the upper corner the two
            // faces share. The sign s mirrors the work, so one set of lines serves both faces.
            const Point a { cx + s * hw, top + qh }, b { cx, top + 2 * qh };
            for (int i = 1; i < 3; ++i) {
                // Two plank seams at a third and two thirds of the depth, 32 and 64 down. Both
                // ends drop by the same amount, so the seams stay parallel to the face's upper
                // edge.
                const double t = i / 3.0;
                cairo_move_to(cr, a.x, a.y + depth * t);
                cairo_line_to(cr, b.x, b.y + depth * t);
            }
            cairo_set_line_width(cr, 2);
            setColour(cr, palette::woodDark, 0.7);
            cairo_stroke(cr);
            // The two diagonals of the brace, drawn in from the corners by 8. Since s points
            // outward, s * -8 moves the outer end in and s * 8 moves the inner end away from the
            // shared edge.
            cairo_move_to(cr, a.x + s * -8, a.y + 8);
            cairo_line_to(cr, b.x + s * 8, b.y + depth - 8);
            cairo_move_to(cr, a.x + s * -8, a.y + depth - 8);
            cairo_line_to(cr, b.x + s * 8, b.y + 8);
            cairo_set_line_width(cr, 9);
            setColour(cr, palette::woodDark);
            cairo_stroke(cr);
        }
        // A frame line set into the lid, 134 wide and 67 high. Both reductions keep the 2 to 1
        // ratio of the grid, so the line runs parallel to the lid's edges.
        diamond(cr, cx, top + qh, size - 36, qh * 2 - 18);
        cairo_set_line_width(cr, 2);
        setColour(cr, palette::woodDark, 0.6);
        cairo_stroke(cr);
    });
}

Picture metalBlock(int variant)
{
    const int w = 190, h = 210;
    return paint(w, h, [&](cairo_t* cr) {
        // The front corner falls at 10 + 88 + 110 = 208, two above the frame's bottom edge. The
        // atlas entry relies on that corner being at the edge, so size, depth and height belong
        // together.
        const double cx = w / 2.0, top = 10, size = 176, depth = 110;
        castShadow(cr, cx, h - 44, 98, 36);
        const Rgb base = variant % 2 == 0 ? palette::metal.mix(palette::gold, 0.25) : palette::metal;
        isoBox(cr, cx, top, size, depth, litBox(base));
        const double qh = size / 4, hw = size / 2;
        // Rivets along the edges and a bright bevel.
        for (int face = 0; face < 2; ++face) {
            const double s = face == 0 ? -1 : 1;
            for (int i = 0; i < 4; ++i) {
                // The half step centres the four rivets in equal quarters of the edge: t is 0.125,
                // 0.375, 0.625 and 0.875. That keeps them off the corners, where the rivets of the
                // two faces would meet.
                const double t = (i + 0.5) / 4;
                for (const double yy : { 10.0, depth - 10 }) {
                    // As t goes from the outer corner to the shared one, x closes on the middle
                    // and y falls by up to qh, which is the slope of the face. The offset yy sets
                    // the upper row at 10 and the lower at 100.
                    const double x = cx + s * hw * (1 - t), y = top + qh + qh * t + yy;
                    ellipse(cr, x, y, 4, 4);
                    inkFill(cr, base.lighter(0.3), 1.2);
                }
            }
        }
        diamond(cr, cx, top + qh, size - 30, 2 * qh - 15);
        setColour(cr, palette::white, 0.25);
        cairo_fill(cr);
        // The bright bevel runs along the upper left edge of the top, from just inside the left
        // corner to the back corner.
        cairo_move_to(cr, cx - hw + 6, top + qh + 2);
        cairo_line_to(cr, cx, top + 4);
        cairo_set_line_width(cr, 3);
        setColour(cr, palette::white, 0.7);
        cairo_stroke(cr);
    });
}

Picture pillar(int variant)
{
    const int w = 130, h = 320;
    return paint(w, h, [&](cairo_t* cr) {
        const double cx = w / 2.0;
        const Rgb stone = variant % 2 == 0 ? palette::jungleStone : palette::templeStone;
        castShadow(cr, cx, h - 44, 62, 24);
        // Both the height lost and the flag for the broken top. Together with the stone's parity
        // it gives four pillars: 1 and 2 whole, 3 and 4 broken, the even ones in jungle stone.
        const double broken = variant >= 3 ? 70 : 0;
        // Plinth, fluted shaft, capital (or a broken top).
        ellipse(cr, cx, h - 48, 56, 22);
        litFill(cr, stone.darker(0.15), cx - 56, h - 70, cx + 56, h - 26, kOutline);
        cairo_rectangle(cr, cx - 56, h - 80, 112, 32);
        litFill(cr, stone.darker(0.08), cx - 56, h - 80, cx + 56, h - 48, kOutline);
        ellipse(cr, cx, h - 80, 56, 22);
        litFill(cr, stone, cx - 56, h - 102, cx + 56, h - 58, kOutline);
        // The height shrinks by as much as the top drops, so the shaft ends at 240 either way: 50
        // + 190 when whole, 120 + 120 when broken. That is the centre of the plinth's upper face.
        cairo_rectangle(cr, cx - 38, 50 + broken, 76, h - 130 - broken);
        // The light is set over the full picture height and not the shaft's own, so whole and
        // broken pillars are shaded alike at the same height.
        litFill(cr, stone, cx - 38, 0, cx + 38, h, kOutline);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * 14, 58 + broken);
            cairo_line_to(cr, cx + i * 14, h - 84);
            cairo_set_line_width(cr, 2.5);
            setColour(cr, stone.darker(0.35), 0.6);
            cairo_stroke(cr);
        }
        if (broken > 0) {
            // The jagged piece reaches 16 below the shaft's upper edge, which hides that flat edge
            // and the upper ends of the flutes. Its highest spike stands at 106.
            polygon(cr,
                { { cx - 38, 52 + broken }, { cx - 10, 40 + broken }, { cx + 6, 60 + broken }, { cx + 22, 36 + broken },
                    { cx + 38, 50 + broken }, { cx + 38, 66 + broken }, { cx - 38, 66 + broken } });
            litFill(cr, stone.lighter(0.15), cx - 38, 36 + broken, cx + 38, 66 + broken, kOutline);
        } else {
            ellipse(cr, cx, 50, 40, 15);
            litFill(cr, stone, cx - 40, 35, cx + 40, 65, kOutline);
            roundedRect(cr, cx - 56, 16, 112, 30, 6);
            litFill(cr, stone.lighter(0.1), cx - 56, 16, cx + 56, 46, kOutline);
        }
    });
}

Picture stump(int variant)
{
    // The decorative wood obstacle: a gnarled tree stump with roots (a log pile for 2 and 4).
    const int w = 210, h = 190;
    return paint(w, h, [&](cairo_t* cr) {
        const double cx = w / 2.0, ground = h - 52;
        Rng rng("stump" + std::to_string(variant));
        // For the log pile alone; the stump lays its own shadow further down and would otherwise
        // stand on two.
        if (variant % 2 == 0)
            castShadow(cr, cx, h - 44, 96, 32);
        if (variant % 2 == 0) {
            for (int row = 0; row < 3; ++row) {
                for (int i = 0; i < 3 - row; ++i) {
                    // Centres each row over the one below: row 0 puts its log ends at 59, 109 and
                    // 159, row 1 at 84 and 134, row 2 at 109. A row is 40 high, the height of a
                    // log, so the rows touch.
                    const double x = cx + 4 + (i - (2 - row) / 2.0) * 50, y = ground - row * 40;
                    cairo_rectangle(cr, x - 52, y - 20, 52, 40);
                    litFill(cr, palette::bark, x - 52, y - 20, x, y + 20, 2.5);
                    ellipse(cr, x, y, 15, 20);
                    litFill(cr, palette::wood.lighter(0.15), x - 15, y - 20, x + 15, y + 20, 2.5);
                    ellipse(cr, x, y, 7, 10);
                    inkLine(cr, 1.5, palette::woodDark);
                }
            }
            return;
        }
        // A soft dark pool of shadow right under the trunk, the stump standing in it.
        castShadow(cr, cx + 6, ground - 6, 78, 22, 0.42);
        // Roots: thick tapered wedges that swell out of the flared base, arch over and dive
        // into the ground. Trunk and roots are one shape: every outline is drawn first, then
        // every fill over it, so that no line crosses where a root grows out of the trunk.
        struct Root {
            double angle; // around the trunk: 0 toward the viewer, positive to the right
            double reach;
        };
        // By the sign of the cosine, the first two roots grow from the far side and the other
        // three from the near side. The last one points almost at the viewer, so its reach is
        // short.
        const Root roots[] = { { -2.2, 40 }, { 2.3, 36 }, { -1.2, 46 }, { 1.25, 44 }, { 0.25, 30 } };
        struct RootShape {
            Point base, tip, d, n;
            double length;
            bool behind;
        };
        std::vector<RootShape> shapes;
        for (const Root& r : roots) {
            const double sx = std::sin(r.angle), sy = std::cos(r.angle);
            RootShape shape;
            // The trunk's foot is taken as a flat ellipse: the sine moves a root sideways by up to
            // 46, the cosine moves it up or down by up to 8.
            shape.base = { cx + sx * 46, ground - 24 + sy * 8 };
            shape.tip = { cx + sx * (52 + r.reach), ground - 4 + sy * 14 };
            const double dx = shape.tip.x - shape.base.x, dy = shape.tip.y - shape.base.y;
            // The height difference is 20 + 6 * sy, at least 14, so the length is never zero and
            // the divisions below hold for any angle.
            shape.length = std::hypot(dx, dy);
            shape.d = { dx / shape.length, dy / shape.length };
            shape.n = { shape.d.y, -shape.d.x }; // the arched, upper side
            shape.behind = sy < 0;
            shapes.push_back(shape);
        }
        const double thick = 16;
        auto rootPath = [&](const RootShape& r) {
            // The open end is 32 wide and set back 18 from the base, into the trunk, so that its
            // blunt edge does not show. From there the two curves narrow to a single point at the
            // tip.
            const Point b0 { r.base.x + r.n.x * thick - r.d.x * 18, r.base.y + r.n.y * thick - r.d.y * 18 };
            const Point b1 { r.base.x - r.n.x * thick - r.d.x * 18, r.base.y - r.n.y * thick - r.d.y * 18 };
            // Drops whatever path is still pending, so that the stroke or fill after it sees this
            // root alone. The trunk's path starts in the same way.
            cairo_new_path(cr);
            cairo_move_to(cr, b0.x, b0.y);
            cairo_curve_to(cr, r.base.x + r.d.x * r.length * 0.45 + r.n.x * thick,
                r.base.y + r.d.y * r.length * 0.45 + r.n.y * thick, r.tip.x - r.d.x * 8 + r.n.x * 5,
                r.tip.y - r.d.y * 8 + r.n.y * 5, r.tip.x, r.tip.y);
            cairo_curve_to(cr, r.tip.x - r.d.x * 10 - r.n.x * 3, r.tip.y - r.d.y * 10 - r.n.y * 3,
                r.base.x + r.d.x * r.length * 0.4 - r.n.x * thick * 0.5,
                r.base.y + r.d.y * r.length * 0.4 - r.n.y * thick * 0.5, b1.x, b1.y);
            cairo_close_path(cr);
        };
        auto trunkPath = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 50, ground - 110);
            cairo_curve_to(cr, cx - 50, ground - 70, cx - 52, ground - 40, cx - 64, ground - 18);
            cairo_curve_to(cr, cx - 30, ground - 6, cx + 30, ground - 6, cx + 64, ground - 18);
            cairo_curve_to(cr, cx + 52, ground - 40, cx + 50, ground - 70, cx + 50, ground - 110);
            cairo_close_path(cr);
        };
        // Half of a stroke falls inside the shape and is covered by the later fill. Doubling the
        // width therefore leaves a visible line of kOutline around the joined silhouette.
        for (const RootShape& r : shapes) {
            rootPath(r);
            inkLine(cr, 2 * kOutline);
        }
        trunkPath();
        inkLine(cr, 2 * kOutline);
        auto fillRoot = [&](const RootShape& r) {
            rootPath(r);
            // The trunk's own light, so that a root in front grows out of it without a seam.
            litFill(cr, r.behind ? palette::bark.darker(0.15) : palette::bark, cx - 66, ground - 110, cx + 66,
                ground - 6, 0);
        };
        // The fills go from far to near: rear roots, trunk, trunk grain, front roots, cut face.
        // Rear roots are darker, and the trunk covers where they start.
        for (const RootShape& r : shapes)
            if (r.behind)
                fillRoot(r);
        trunkPath();
        litFill(cr, palette::bark, cx - 66, ground - 110, cx + 66, ground - 6, 0);
        for (int i = 0; i < 5; ++i) {
            const double x = cx - 38 + i * 19 + rng.range(-3, 3);
            // The grain opens toward the flared foot: a line starting 38 from the middle ends
            // about 13 further out, while one in the middle runs nearly straight.
            const double spread = (x - cx) * 0.35;
            cairo_move_to(cr, x, ground - 100);
            cairo_curve_to(cr, x + rng.range(-3, 3), ground - 70, x + spread * 0.5, ground - 40, x + spread, ground - 18);
            inkLine(cr, 2, palette::woodDark);
        }
        for (const RootShape& r : shapes) {
            if (r.behind)
                continue;
            fillRoot(r);
            // The bark's grain along the root.
            cairo_move_to(cr, r.base.x + r.n.x * 4, r.base.y + r.n.y * 4);
            cairo_curve_to(cr, r.base.x + r.d.x * r.length * 0.5 + r.n.x * 6, r.base.y + r.d.y * r.length * 0.5 + r.n.y * 6,
                r.tip.x - r.d.x * 12 + r.n.x * 2, r.tip.y - r.d.y * 12 + r.n.y * 2, r.tip.x - r.d.x * 8,
                r.tip.y - r.d.y * 8);
            inkLine(cr, 1.5, palette::woodDark);
        }
        // The cut face is as wide as the trunk's upper edge, 50 to each side, and covers that
        // straight edge. The three rings inside grow in even steps to 36 by 15.
        ellipse(cr, cx, ground - 110, 50, 20);
        litFill(cr, palette::wood.lighter(0.15), cx - 50, ground - 130, cx + 50, ground - 90, kOutline);
        for (int r = 1; r <= 3; ++r) {
            ellipse(cr, cx, ground - 110, 12.0 * r, 5.0 * r);
            inkLine(cr, 1.5, palette::woodDark);
        }
        if (variant == 3) {
            blob(cr, rng, cx + 30, ground - 116, 26, 12, 0.3, 7);
            inkFill(cr, palette::moss, 2);
        }
    });
}

Picture branches(int variant)
{
    // A tangle of fallen branches; 2 is the snapped, scattered tangle.
    const int w = 220, h = 160;
    return paint(w, h, [&](cairo_t* cr) {
        Rng rng("branch" + std::to_string(variant));
        const double cx = w / 2.0, ground = h - 50;
        castShadow(cr, cx, h - 44, 100, 30);
        const int count = variant == 2 ? 5 : 7;
        for (int i = 0; i < count; ++i) {
            // Kept inside the frame: no branch is cut where the picture ends.
            const double a = rng.range(-0.3, 0.3) + (i % 2 == 0 ? 0.22 : -0.22);
            // The longest branch reaches 75 from its centre, and the centre moves by up to 18, so
            // 17 of the 110 on each side remain for the line's thickness. Longer branches need a
            // wider frame.
            const double len = variant == 2 ? rng.range(50, 80) : rng.range(110, 150);
            const double x = cx + rng.range(-18, 18), y = ground - rng.range(10, 44);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -len / 2, 0);
            cairo_curve_to(cr, -len / 6, -10, len / 6, 8, len / 2, -4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 15);
            setColour(cr, palette::outline);
            // Keeps the path for the second stroke. The bark, 9 wide, goes over the dark line of
            // 15 and leaves an outline of 3 on both sides.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 9);
            setColour(cr, palette::bark.lighter(0.1 * (i % 3)));
            cairo_stroke(cr);
            // Twigs with leaves.
            for (int k = 0; k < 2; ++k) {
                // Twigs start within 0.3 of the length from the middle, away from the branch's
                // ends. They are drawn in the branch's turned space and so tilt with it.
                const double t = rng.range(-0.3, 0.3) * len;
                cairo_move_to(cr, t, 0);
                cairo_line_to(cr, t + 14, -22);
                inkLine(cr, 4, palette::bark.darker(0.2));
                // The snapped tangle keeps bare twigs.
                if (variant != 2) {
                    blob(cr, rng, t + 16, -26, 10, 6, 0.3, 6);
                    inkFill(cr, palette::leaf.mix(palette::moss, rng.uniform()), 1.5);
                }
            }
            cairo_restore(cr);
        }
    });
}

Picture linker(int variant)
{
    // Width 159: the cap sits in the socket at (79.5, 82) from the bottom-left.
    const int w = 159, h = 170;
    return paint(w, h, [&](cairo_t* cr) {
        // From the top, the cap's anchor lies at 170 - 82 = 88. The column's upper edge and the
        // socket are placed from capY, so they follow if the anchor moves.
        const double cx = w / 2.0, capY = h - 82;
        castShadow(cr, cx, h - 34, 70, 24);
        const Rgb stone = variant % 2 == 0 ? palette::jungleStone : palette::templeStone;
        // Stepped pedestal.
        ellipse(cr, cx, h - 36, 64, 24);
        litFill(cr, stone.darker(0.2), cx - 64, h - 60, cx + 64, h - 12, kOutline);
        cairo_rectangle(cr, cx - 64, h - 56, 128, 20);
        litFill(cr, stone.darker(0.12), cx - 64, h - 56, cx + 64, h - 36, kOutline);
        ellipse(cr, cx, h - 56, 64, 24);
        litFill(cr, stone, cx - 64, h - 80, cx + 64, h - 32, kOutline);
        cairo_move_to(cr, cx - 40, h - 60);
        cairo_line_to(cr, cx - 30, capY - 6);
        cairo_line_to(cr, cx + 30, capY - 6);
        cairo_line_to(cr, cx + 40, h - 60);
        cairo_close_path(cr);
        litFill(cr, stone.lighter(0.05), cx - 40, capY, cx + 40, h - 60, kOutline);
        // The socket the cap rests in, glowing faintly.
        ellipse(cr, cx, capY - 4, 32, 12);
        inkFill(cr, palette::ink, 2.5);
        softGlow(cr, cx, capY - 4, 30, 11, palette::laserRed, 0.5);
        // Gold bands.
        cairo_move_to(cr, cx - 36, h - 70);
        cairo_curve_to(cr, cx - 10, h - 62, cx + 10, h - 62, cx + 36, h - 70);
        cairo_set_line_width(cr, 5);
        setColour(cr, palette::gold);
        cairo_stroke(cr);
    });
}

Picture linkerCap(int variant)
{
    // A faceted red lens in a gold ring; centred on its anchor.
    return paint(70, 50, [&](cairo_t* cr) {
        const double cx = 35, cy = 25;
        // The ring goes first so that the lens covers its middle. It is set 4 below the anchor,
        // and the lens rises above it to cy - 16.
        ellipse(cr, cx, cy + 4, 32, 14);
        litFill(cr, palette::gold, cx - 32, cy - 10, cx + 32, cy + 18, 2.5);
        // Even caps have the warmer red, by the same parity that gives the even linkers their
        // jungle stone.
        const Rgb gem = variant % 2 == 0 ? palette::laserRed.mix(palette::buttonOrange, 0.3) : palette::laserRed;
        polygon(cr,
            { { cx - 20, cy + 2 }, { cx - 10, cy - 16 }, { cx + 10, cy - 16 }, { cx + 20, cy + 2 }, { cx, cy + 12 } });
        litFill(cr, gem, cx - 20, cy - 16, cx + 20, cy + 12, 2.5);
        polygon(cr, { { cx - 10, cy - 16 }, { cx, cy + 12 }, { cx + 10, cy - 16 } });
        setColour(cr, palette::white, 0.25);
        cairo_fill(cr);
        gloss(cr, cx - 7, cy - 9, 5, 3, 0.9);
    });
}

void prismShape(cairo_t* cr, double cx, double bottom, const Rgb& glass, double line)
{
    // A tall faceted crystal on a small base.
    ellipse(cr, cx, bottom - 14, 38, 14);
    litFill(cr, palette::templeStone.darker(0.1), cx - 38, bottom - 28, cx + 38, bottom, line);
    polygon(cr,
        { { cx - 30, bottom - 24 }, { cx - 22, bottom - 100 }, { cx, bottom - 130 }, { cx + 22, bottom - 100 },
            { cx + 30, bottom - 24 }, { cx, bottom - 12 } });
    litFill(cr, glass, cx - 30, bottom - 130, cx + 30, bottom - 12, line);
    // A pale wash over the left side makes that facet look lit; the centre edge is drawn after it
    // and stays crisp.
    polygon(cr, { { cx - 22, bottom - 100 }, { cx, bottom - 130 }, { cx + 4, bottom - 20 }, { cx - 30, bottom - 24 } });
    setColour(cr, palette::white, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, cx, bottom - 130);
    cairo_line_to(cr, cx, bottom - 12);
    inkLine(cr, 1.5, glass.darker(0.4));
}

Picture prism(int variant)
{
    // Width 94: the laser flame burns at (47, 65) from the bottom-left.
    const int w = 94, h = 160;
    return paint(w, h, [&](cairo_t* cr) {
        castShadow(cr, w / 2.0, h - 24, 44, 14);
        const Rgb glass = variant % 2 == 0 ? palette::crystal.mix(palette::leaf, 0.35) : palette::crystal;
        prismShape(cr, w / 2.0, h - 8, glass, kOutline);
        // The glow sits on the flame's point, 65 above the bottom edge, inside the glass. It must
        // move along with that anchor.
        softGlow(cr, w / 2.0, h - 65, 20, 20, palette::white, 0.4);
    });
}

void stoneBlockShape(cairo_t* cr, double w, int variant, bool silhouette)
{
    const double cx = w / 2.0, top = 6, depth = 130;
    // The flat white hexagon uses the full width, while the real block is 6 narrower. It returns
    // before the stone is chosen, so the variant has no effect on it.
    if (silhouette) {
        const double hw = w / 2, qh = w / 4;
        polygon(cr,
            { { cx, top }, { cx + hw, top + qh }, { cx + hw, top + qh + depth }, { cx, top + 2 * qh + depth },
                { cx - hw, top + qh + depth }, { cx - hw, top + qh } });
        setColour(cr, palette::white);
        cairo_fill(cr);
        return;
    }
    const Rgb stone = variant % 2 == 0 ? palette::jungleStone : palette::templeStone.darker(0.05);
    isoBox(cr, cx, top, w - 6, depth, litBox(stone));
    // A carved face on the front: a stern glyph that says "this one moves".
    const double qh = (w - 6) / 4;
    cairo_save(cr);
    // The centre of the left front face: a quarter of the block's width left of the middle,
    // halfway down the slope of its upper edge (1.5 * qh) and half the depth below that.
    cairo_translate(cr, cx - (w - 6) / 4, top + 1.5 * qh + depth / 2);
    // Adds half of x to y and leaves x alone. Level lines then fall to the right with the left
    // face's slope, while upright lines stay upright, so the glyph seems carved into the wall.
    cairo_matrix_t skew { 1, 0.5, 0, 1, 0, 0 };
    cairo_transform(cr, &skew);
    roundedRect(cr, -34, -36, 68, 72, 10);
    setColour(cr, stone.darker(0.3), 0.6);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 14, -10, 7, 5);
        setColour(cr, palette::crystal);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -16, 12, 32, 6);
    setColour(cr, stone.darker(0.5));
    cairo_fill(cr);
    cairo_restore(cr);
    // Arrows on the top: the block slides.
    cairo_save(cr);
    cairo_translate(cr, cx, top + qh);
    // Flattens a plain square drawing onto the top face. As the turns below come after this scale,
    // they happen in the unflattened plane: an arrow tip lies 42 out to the side but 21 out toward
    // the front or back.
    cairo_scale(cr, 1, 0.5);
    for (int i = 0; i < 4; ++i) {
        // The turns add up, so four passes place arrows a quarter turn apart and the last one
        // comes back to the start.
        cairo_rotate(cr, M_PI / 2);
        polygon(cr, { { -10, -28 }, { 10, -28 }, { 0, -42 } });
        setColour(cr, stone.darker(0.35), 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Picture stoneBlock(int variant, bool silhouette)
{
    // The height is margin, top diamond, depth and margin: 6 + 112 + 130 + 6 = 254. The first 6
    // and the 130 repeat top and depth in stoneBlockShape and must be changed with them. Block and
    // shine share this frame, so they can be laid over each other.
    const int w = 224, h = 6 + 224 / 2 + 130 + 6;
    return paint(w, h, [&](cairo_t* cr) { stoneBlockShape(cr, w, variant, silhouette); });
}

Picture altar()
{
    // Anchored at its middle top: the crystal floats over the flat top, its shadow 48 below the
    // picture's top edge.
    const int w = 300, h = 300;
    return paint(w, h, [](cairo_t* cr) {
        const double cx = w / 2.0;
        const Rgb stone = palette::templeStone;
        castShadow(cr, cx, h - 60, 148, 56);
        // The steps are stacked from the bottom up, each covering part of the one below. The
        // middle step's base is centred at 50 + 52.5 + 70 = 172.5, which is also the centre of the
        // lowest step's top.
        isoBox(cr, cx, h - 200, 290, 60, litBox(stone.darker(0.1)));
        isoBox(cr, cx, h - 250, 210, 70, litBox(stone));
        isoBox(cr, cx, 12, 130, 120, litBox(stone.lighter(0.05)));
        // Gold inlay on the column.
        cairo_move_to(cr, cx - 50, 60);
        cairo_line_to(cr, cx, 85);
        cairo_line_to(cr, cx + 50, 60);
        cairo_set_line_width(cr, 5);
        setColour(cr, palette::gold);
        cairo_stroke(cr);
        ellipse(cr, cx, 110, 10, 10);
        inkFill(cr, palette::crystal, 2);
    });
}

Picture scorch(bool leftFace)
{
    // Soot on one front face of an obstacle; mark 1 (left face) hangs from its bottom-right corner.
    Picture p = paint(110, 100, [](cairo_t* cr) {
        // One fixed seed serves both faces, so the two marks are exact mirror images of each
        // other.
        Rng rng("scorch");
        cairo_translate(cr, 55, 60);
        // Takes half of x from y, so the soot rises to the right like the right front face. The
        // left mark needs no skew of its own, since mirroring turns the slope around.
        cairo_matrix_t skew { 1, -0.5, 0, 1, 0, 0 };
        cairo_transform(cr, &skew);
        for (int i = 0; i < 7; ++i) {
            // The soft spots overlap near the middle, where the soot builds up darkest, and thin
            // out toward the rim. The flecks that follow break up the smooth edge.
            softGlow(
                cr, rng.range(-22, 22), rng.range(-18, 22), rng.range(18, 34), rng.range(16, 28), palette::ink, 0.55);
        }
        for (int i = 0; i < 6; ++i) {
            star(cr, rng.range(-30, 30), rng.range(-20, 25), rng.range(6, 12), 2, 5);
            setColour(cr, palette::ink, 0.6);
            cairo_fill(cr);
        }
    });
    return leftFace ? p.mirrored() : p;
}

Picture arrow()
{
    // Points down to the right along the grid (1 across, 1/2 down), as shot from the left wall.
    return paint(96, 56, [](cairo_t* cr) {
        cairo_translate(cr, 48, 28);
        // The arrow is drawn level, from -42 to 46, and turned about the frame's centre. With y
        // running down, the positive angle of about 26.6 degrees dips the head to the right.
        cairo_rotate(cr, std::atan(0.5));
        cairo_rectangle(cr, -40, -2.5, 70, 5);
        inkFill(cr, palette::wood, 1.5);
        polygon(cr, { { 30, -8 }, { 46, 0 }, { 30, 8 } });
        litFill(cr, palette::metal, 30, -8, 46, 8, 1.5);
        for (int s = -1; s <= 1; s += 2) {
            // One feather on either side of the shaft, mirrored by s. Multiplying by 10.0 keeps
            // the value a double, as an int variable in the braces would be a narrowing
            // conversion.
            polygon(cr, { { -42, 0 }, { -30, s * 10.0 }, { -22, s * 10.0 }, { -32, 0 } });
            inkFill(cr, palette::buttonRed, 1.5);
        }
    });
}

} // namespace

// Adds 50 pictures: eleven for each of the four variants, then six single ones. The painters do
// not check their number; one they don't treat specially gets the default look, so a fifth variant
// would draw without complaint.
void addObstacles(Atlas& atlas)
{
    for (int v = 1; v <= 4; ++v) {
        atlas.add(numbered("obstacle_rocks", v), rocks(v));
        atlas.add(numbered("obstacle_gunpowder", v), keg(v));
        atlas.add(numbered("obstacle_woodbox", v), crate(v));
        // The block's bottom corner is the frame's bottom edge, where the stage puts it on its cell.
        atlas.addTiling(numbered("obstacle_metalblock", v), metalBlock(v));
        atlas.add(numbered("obstacle_pillar", v), pillar(v));
        atlas.add(numbered("obstacle_wood", v), stump(v));
        atlas.add(numbered("obstacle_wood_branch", v), branches(v));
        atlas.add(numbered("obstacle_laser_linker", v), linker(v));
        atlas.add(numbered("obstacle_laser_linker", v, "_cap"), linkerCap(v));
        atlas.add(numbered("obstacle_prism", v), prism(v));
        atlas.add(numbered("obstacle_stoneblock", v), stoneBlock(v, false));
    }
    // The shine is the block's shape filled to its frame; the altar stands on its frame's bottom
    // edge as it stands on its cells.
    atlas.addTiling("obstacle_stoneblock1_shine.png", stoneBlock(1, true));
    atlas.addTiling("treasure_altar.png", altar());
    // A shadow 112 by 44 centred in 120 by 50, which leaves a few points of margin. It is a
    // picture of its own, apart from the altar.
    atlas.add("treasure_crystal_shadow.png", paint(120, 50, [](cairo_t* cr) { castShadow(cr, 60, 25, 56, 22, 0.6); }));
    // The mirrored mark is number 1, for the left face; number 2 is the soot as painted, for the
    // right.
    atlas.add("explosion_block_mark1.png", scorch(true));
    atlas.add("explosion_block_mark2.png", scorch(false));
    atlas.add("trap_arrow.png", arrow());
}

} // namespace assetgen
