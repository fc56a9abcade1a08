// The wall atlases: back-wall segments (left and right, big and small), wall-end columns, the
// exit door with its frame, interior and sliding door, and the arrow and laser holes.
#include "Families.h"

#include "Draw.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kWallHeight = 230; // face height above the base line
constexpr double kCap = 16; // the ledge along the top
constexpr double kMargin = 3; // the segments overlap their neighbours by this much

std::string numbered(const std::string& stem, int n, const std::string& suffix = "")
{
    return stem + std::to_string(n) + suffix + ".png";
}

// y of the base line at x, for a wall whose base rises to the right from (kMargin, h - kMargin).
double baseY(double x, double h)
{
    return h - kMargin - (x - kMargin) / 2;
}

// One wall face: `cells` cells long, drawn for the left wall (base rising to the right); the
// right wall is the mirror image, lit instead of shaded.
void wallFace(cairo_t* cr, int chapter, int variant, int cells, bool lit, double w, double h)
{
    const ChapterColours c = chapterColours(chapter);
    const Rgb base = lit ? c.wall : c.wall.darker(0.18);
    const double x0 = kMargin, x1 = kMargin + 128.0 * cells;
    const auto face = [&](double inset) {
        polygon(cr,
            { { x0, baseY(x0, h) - inset }, { x1, baseY(x1, h) - inset }, { x1, baseY(x1, h) - kWallHeight },
                { x0, baseY(x0, h) - kWallHeight } });
    };
    // Panels meet their neighbours edge to edge: the outline runs along the base only (the
    // ledge draws the top), never down the panel's ends, so no dark seam shows at a join.
    face(0);
    litFill(cr, base, x0, baseY(x1, h) - kWallHeight, x1, baseY(x0, h), 0);
    cairo_move_to(cr, x0, baseY(x0, h));
    cairo_line_to(cr, x1, baseY(x1, h));
    inkLine(cr, 3);
    Rng rng("wall" + std::to_string(chapter) + "_" + std::to_string(variant) + "_" + std::to_string(cells)
        + (lit ? "r" : "l"));
    cairo_save(cr);
    face(0);
    cairo_clip(cr);
    // Brick courses that follow the slope, each brick with its own tone.
    const double course = 38;
    for (int row = 0; row * course < kWallHeight; ++row) {
        const double offset = (row % 2) * 32;
        for (double x = x0 - 64 + offset; x < x1; x += 64) {
            const double y = baseY(x, h) - (row + 1) * course;
            polygon(cr,
                { { x + 2, y + 2 }, { x + 62, y + 2 - 30 }, { x + 62, y + course - 2 - 30 },
                    { x + 2, y + course - 2 } });
            const Rgb tone = base.mix(rng.uniform() < 0.5 ? base.lighter(0.2) : base.darker(0.15), rng.uniform());
            setColour(cr, tone);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            setColour(cr, palette::outline, 0.35);
            cairo_stroke(cr);
            // Top-left bevel of the brick.
            cairo_move_to(cr, x + 4, y + course - 4);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_line_to(cr, x + 60, y + 4 - 28);
            cairo_set_line_width(cr, 2);
            setColour(cr, palette::white, lit ? 0.3 : 0.18);
            cairo_stroke(cr);
        }
    }
    speckle(cr, rng, 0, 0, w, h, 160, 1.3, c.wallDark, 0.4);
    // A frieze band under the ledge.
    polygon(cr,
        { { x0, baseY(x0, h) - kWallHeight + 26 }, { x1, baseY(x1, h) - kWallHeight + 26 },
            { x1, baseY(x1, h) - kWallHeight }, { x0, baseY(x0, h) - kWallHeight } });
    setColour(cr, c.accent.darker(lit ? 0 : 0.15));
    cairo_fill(cr);
    for (double x = x0 + 10; x < x1; x += 32) {
        const double y = baseY(x, h) - kWallHeight + 13;
        diamond(cr, x + 8, y - 4, 14, 12);
        setColour(cr, c.trim.lighter(0.2));
        cairo_fill(cr);
    }
    const int kind = (variant - 1) % 4 + 1;
    if (kind == 2) {
        // A carved sun relief on each cell of the wall.
        for (int i = 0; i < cells; ++i) {
            const double cx = x0 + 64 + 128 * i, cy = baseY(cx, h) - kWallHeight * 0.55;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_matrix_t skew { 1, -0.5, 0, 1, 0, 0 };
            cairo_transform(cr, &skew);
            star(cr, 0, 0, 34, 22, 10);
            setColour(cr, c.wallDark, 0.55);
            cairo_fill(cr);
            ellipse(cr, 0, 0, 17, 17);
            setColour(cr, c.trim, 0.8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (kind == 3) {
        // Vines hanging from the ledge (jungle) or long cracks (temple).
        for (int i = 0; i < cells * 3; ++i) {
            const double x = rng.range(x0 + 10, x1 - 10);
            double y = baseY(x, h) - kWallHeight + 20;
            const double len = rng.range(60, 160);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 12, y + len * 0.3, x - 12, y + len * 0.7, x + 4, y + len);
            cairo_set_line_width(cr, chapter == 2 ? 4 : 2);
            setColour(cr, chapter == 2 ? palette::leafDark : c.wallDark.darker(0.3), 0.8);
            cairo_stroke(cr);
            if (chapter == 2) {
                for (double t = 0.2; t < 1; t += 0.25) {
                    y = baseY(x, h) - kWallHeight + 20 + len * t;
                    blob(cr, rng, x + rng.range(-6, 6), y, 9, 5, 0.2, 6);
                    inkFill(cr, palette::moss.lighter(0.1), 1.2);
                }
            }
        }
    } else if (kind == 4) {
        // Hanging banners.
        for (int i = 0; i < cells; ++i) {
            const double cx = x0 + 64 + 128 * i, top = baseY(cx, h) - kWallHeight + 28;
            polygon(cr,
                { { cx - 22, top + 11 }, { cx + 22, top - 11 }, { cx + 22, top + 110 }, { cx, top + 130 },
                    { cx - 22, top + 143 } });
            litFill(cr, c.accent, cx - 22, top, cx + 22, top + 140, 2.5);
            ellipse(cr, cx, top + 50, 10, 10);
            setColour(cr, palette::gold);
            cairo_fill(cr);
        }
    }
    // Soft shade where the wall meets the floor.
    polygon(cr, { { x0, baseY(x0, h) }, { x1, baseY(x1, h) }, { x1, baseY(x1, h) - 50 }, { x0, baseY(x0, h) - 50 } });
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY(x0, h) - 50, 0, baseY(x0, h));
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Ledge on top, seen from above.
    const double top0 = baseY(x0, h) - kWallHeight, top1 = baseY(x1, h) - kWallHeight;
    polygon(cr, { { x0, top0 }, { x1, top1 }, { x1 - 0.01, top1 - kCap * 0.6 }, { x0, top0 - kCap * 0.6 } });
    litFill(cr, c.wall.lighter(0.25), x0, top1 - kCap, x1, top0, 0);
    for (const double lift : { 0.0, kCap * 0.6 }) {
        cairo_move_to(cr, x0, top0 - lift);
        cairo_line_to(cr, x1, top1 - lift);
        inkLine(cr, 2.5);
    }
    if (chapter == 2) {
        for (double x = x0 + 6; x < x1; x += 18) {
            blob(cr, rng, x, baseY(x, h) - kWallHeight - 6, 14, 8, 0.3, 7);
            inkFill(cr, palette::moss.mix(palette::leaf, rng.uniform()), 1.5);
        }
    }
}

Picture wallSegment(int chapter, int variant, int cells, bool right)
{
    const double w = 128.0 * cells + 2 * kMargin;
    const double h = 64.0 * cells + 2 * kMargin + kWallHeight + kCap + 8;
    // The stage raises small segments and every segment of variant 2 and up by 4 points; they
    // are drawn 4 points lower, so that the courses of bricks run on unbroken from one panel to
    // the next (their last point below the base line is under the floor anyway).
    const double drop = cells == 1 || variant >= 2 ? 4 : 0;
    Picture p = paint(static_cast<int>(w), static_cast<int>(h), [&](cairo_t* cr) {
        cairo_translate(cr, 0, drop);
        wallFace(cr, chapter, variant, cells, right, w, h);
    });
    return right ? p.mirrored() : p;
}

// A wall-end column in the board's own isometric view: a square plinth and capital seen corner
// on, a round fluted shaft between them. It stands on the level of the board's corner, 80
// points above the picture's bottom edge (where the stage anchors it), just outside the corner.
Picture column(int chapter, int variant)
{
    const bool slim = variant >= 3;
    const int w = slim ? 64 : 92, h = 400;
    return paint(w, h, [&](cairo_t* cr) {
        const ChapterColours c = chapterColours(chapter);
        const double cx = w / 2.0, ground = h - 80.0;
        const double block = w - 8.0, shaft = slim ? 15 : 23;
        castShadow(cr, cx, ground + 2, w / 2.0, w / 6.0, 0.35);
        const BoxColours stone = litBox(c.wall);
        // Plinth: its footprint's middle on the ground line.
        const double plinthDepth = 22;
        const double plinthTop = ground - block / 4 - plinthDepth;
        isoBox(cr, cx, plinthTop, block, plinthDepth, stone);
        // Shaft: a cylinder standing on the middle of the plinth's top.
        const double shaftBottom = plinthTop + block / 4;
        const double capitalDepth = 18, capitalTop = 24;
        const double shaftTop = capitalTop + block / 4 + capitalDepth;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - shaft, shaftTop);
        cairo_line_to(cr, cx - shaft, shaftBottom);
        cairo_curve_to(cr, cx - shaft, shaftBottom + shaft * 0.55, cx + shaft, shaftBottom + shaft * 0.55, cx + shaft,
            shaftBottom);
        cairo_line_to(cr, cx + shaft, shaftTop);
        cairo_close_path(cr);
        cairo_pattern_t* round = cairo_pattern_create_linear(cx - shaft, 0, cx + shaft, 0);
        const Rgb hi = c.wall.lighter(0.3), mid = c.wall, lo = c.wall.darker(0.3);
        cairo_pattern_add_color_stop_rgb(round, 0, mid.r, mid.g, mid.b);
        cairo_pattern_add_color_stop_rgb(round, 0.3, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(round, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, round);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(round);
        inkLine(cr, 3);
        // Flutes follow the roundness: closer together toward the sides.
        for (const double t : { -0.7, -0.35, 0.0, 0.35, 0.7 }) {
            const double x = cx + shaft * std::sin(t * M_PI / 2);
            cairo_move_to(cr, x, shaftTop + 6);
            cairo_line_to(cr, x, shaftBottom + shaft * 0.4 * std::cos(t * M_PI / 2) - 4);
            cairo_set_line_width(cr, 1.8);
            setColour(cr, c.wallDark, 0.55);
            cairo_stroke(cr);
        }
        // Capital and its pointed cap in the chapter's accent colour.
        isoBox(cr, cx, capitalTop, block, capitalDepth, stone);
        const double apexY = capitalTop + block / 4 - 24;
        polygon(cr, { { cx - block / 2 + 6, capitalTop + block / 4 }, { cx, apexY }, { cx, capitalTop + block / 2 - 3 } });
        litFill(cr, c.accent, cx - block / 2, apexY, cx, capitalTop + block / 2, 2.5);
        polygon(cr, { { cx, capitalTop + block / 2 - 3 }, { cx, apexY }, { cx + block / 2 - 6, capitalTop + block / 4 } });
        litFill(cr, c.accent.darker(0.2), cx, apexY, cx + block / 2, capitalTop + block / 2, 2.5);
        if (chapter == 2) {
            Rng rng("column2_" + std::to_string(variant));
            for (int i = 0; i < 7; ++i) {
                blob(cr, rng, cx + rng.range(-shaft, shaft), rng.range(shaftTop + 20, shaftBottom - 20), 10, 6, 0.3, 6);
                inkFill(cr, palette::moss, 1.5);
            }
        }
    });
}

// The exit in the left wall, in the frame of the door picture: its base rises 1 in 2 to the right
// from (-14, -2) (y up, origin at the picture's bottom-left corner).
constexpr int kExitW = 124, kExitH = 250;
double exitY(double yUp)
{
    return kExitH - yUp;
}
double exitBase(double x)
{
    return -2 + (x + 14) / 2;
}

// The doorway's skewed opening, 60 wide, matching the rectangular window of the gate.
void openingPath(cairo_t* cr, double left, double bottom)
{
    polygon(cr,
        { { left, exitY(bottom) }, { left + 60, exitY(bottom + 30) }, { left + 60, exitY(bottom + 140) },
            { left, exitY(bottom + 110) } });
}

void doorInterior(cairo_t* cr, double left, double bottom)
{
    openingPath(cr, left, bottom);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, exitY(bottom + 140), 0, exitY(bottom));
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.03, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.12, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    softGlow(cr, left + 30, exitY(bottom + 40), 30, 26, palette::fireMid, 0.25);
}

void exitFrame(cairo_t* cr, int chapter)
{
    const ChapterColours c = chapterColours(chapter);
    // Pillars either side of the opening (x 22..82) and the lintel over it.
    const auto pillar = [&](double x0, double x1) {
        polygon(cr,
            { { x0, exitY(exitBase(x0)) }, { x1, exitY(exitBase(x1)) }, { x1, exitY(exitBase(x1) + 170) },
                { x0, exitY(exitBase(x0) + 170) } });
        litFill(cr, c.wall.lighter(0.05), x0, exitY(exitBase(x1) + 170), x1, exitY(exitBase(x0)), 3);
    };
    pillar(6, 22);
    pillar(82, 100);
    const double l0 = 2, l1 = 106;
    polygon(cr,
        { { l0, exitY(exitBase(l0) + 150) }, { l1, exitY(exitBase(l1) + 150) }, { l1, exitY(exitBase(l1) + 196) },
            { l0, exitY(exitBase(l0) + 196) } });
    litFill(cr, c.accent, l0, exitY(exitBase(l1) + 196), l1, exitY(exitBase(l0) + 150), 3);
    // A keystone with a gem.
    const double kx = 54, ky = exitY(exitBase(54) + 173);
    diamond(cr, kx, ky, 26, 34);
    litFill(cr, palette::gold, kx - 13, ky - 17, kx + 13, ky + 17, 2.5);
    ellipse(cr, kx, ky, 6, 6);
    setColour(cr, palette::crystal);
    cairo_fill(cr);
    // Torch brackets where the torches burn.
    for (const Point& t : { Point { 20, 104 }, Point { 104, 145 } }) {
        roundedRect(cr, t.x - 6, exitY(t.y) - 2, 12, 20, 3);
        inkFill(cr, palette::metalDark, 2);
    }
}

Picture exitPicture(int chapter, bool withInterior, bool withFrame)
{
    return paint(kExitW, kExitH, [&](cairo_t* cr) {
        if (withInterior) {
            doorInterior(cr, 22, 30);
        }
        if (withFrame) {
            // The frame has a hole where the opening is.
            cairo_push_group(cr);
            exitFrame(cr, chapter);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            openingPath(cr, 22, 28);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
    });
}

Picture exitInterior()
{
    return paint(60, 140, [](cairo_t* cr) {
        cairo_translate(cr, -22, -(kExitH - 30 - 140));
        doorInterior(cr, 22, 30);
    });
}

Picture exitDoor(int chapter)
{
    // A skewed plank door filling the 60 x 140 window.
    return paint(60, 140, [&](cairo_t* cr) {
        const auto y = [](double yUp) { return 140 - yUp; };
        polygon(cr, { { 0, y(0) }, { 60, y(30) }, { 60, y(140) }, { 0, y(110) } });
        litFill(cr, palette::wood.darker(0.1), 0, 0, 60, 140, 3);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, i * 15, y(i * 7.5) - 1);
            cairo_line_to(cr, i * 15, y(i * 7.5 + 110) + 1);
            cairo_set_line_width(cr, 2);
            setColour(cr, palette::woodDark, 0.8);
            cairo_stroke(cr);
        }
        for (const double band : { 24.0, 84.0 }) {
            polygon(cr, { { 0, y(band) }, { 60, y(band + 30) }, { 60, y(band + 40) }, { 0, y(band + 10) } });
            inkFill(cr, chapter == 2 ? palette::metalDark : palette::metal.darker(0.2), 1.5);
        }
        ellipse(cr, 48, y(75), 4, 4);
        inkFill(cr, palette::gold, 1.5);
    });
}

// A hole in the wall: slot for arrows or a lens for the laser; type 1 sits in the left wall.
Picture wallTrap(int chapter, int variant, bool laser)
{
    const int w = 80, h = 90;
    Picture p = paint(w, h, [&](cairo_t* cr) {
        const ChapterColours c = chapterColours(chapter);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_matrix_t skew { 1, -0.5, 0, 1, 0, 0 };
        cairo_transform(cr, &skew);
        roundedRect(cr, -30, -26, 60, 52, 10);
        litFill(cr, c.wall.darker(0.25), -30, -26, 30, 26, 3);
        if (laser) {
            ellipse(cr, 0, 0, 17, 17);
            inkFill(cr, palette::metalDark, 2.5);
            softGlow(cr, 0, 0, 22, 22, palette::laserRed, 0.6);
            ellipse(cr, 0, 0, 9, 9);
            setColour(cr, palette::laserRed.lighter(0.3));
            cairo_fill(cr);
            gloss(cr, -3, -3, 4, 4, 0.9);
        } else {
            roundedRect(cr, -20, -7, 40, 14, 6);
            setColour(cr, palette::ink);
            cairo_fill(cr);
            for (int i = -1; i <= 1; i += 2) {
                ellipse(cr, i * 22, 0, 4, 4);
                inkFill(cr, palette::metal, 1.5);
            }
        }
    });
    return variant % 2 == 0 ? p.mirrored() : p;
}

} // namespace

void addWalls(Atlas& atlas, int chapter)
{
    for (int v = 1; v <= 4; ++v) {
        atlas.add(numbered("stage_wall_left_big", v), wallSegment(chapter, v, 2, false));
        atlas.add(numbered("stage_wall_left_small", v), wallSegment(chapter, v, 1, false));
        atlas.add(numbered("stage_wall_right_big", v), wallSegment(chapter, v, 2, true));
        atlas.add(numbered("stage_wall_right_small", v), wallSegment(chapter, v, 1, true));
        atlas.add(numbered("stage_column", v), column(chapter, v));
        atlas.add(numbered("stage_walltrap_arrow_hole", v), wallTrap(chapter, v, false));
        atlas.add(numbered("stage_walltrap_laser_hole", v), wallTrap(chapter, v, true));
    }
    const Picture open = exitPicture(chapter, true, true);
    atlas.add("stage_exit1.png", open);
    atlas.add("stage_exit2.png", open.mirrored());
    const Picture front = exitPicture(chapter, false, true);
    atlas.add("stage_exit_front1.png", front);
    atlas.add("stage_exit_front2.png", front.mirrored());
    atlas.add("stage_exit_in1.png", exitInterior());
    atlas.add("stage_exit_door1.png", exitDoor(chapter));
}

} // namespace assetgen
