// Floor tile surfaces: sandstone slabs in the temple, mossy stone in the jungle.
#include "art/Tile.h"

#include "Families.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// All surfaces below share one frame: the top diamond fills 0..W by 0..H and the side faces hang
// under it. The edge sums rely on W being twice H, so an edge drops one point for every two
// across.
constexpr double W = kTileWidth;
constexpr double H = kTileHeight;

// Maps (u, v) in 0..1 across the diamond's two axes to a point on the top surface:
// u runs from the top vertex toward the right vertex, v toward the left vertex.
Point onTop(double u, double v)
{
    // On a 256 x 128 tile, (0, 0) gives (128, 0), (1, 0) gives (256, 64) and (0.5, 0.5) gives the
    // centre (128, 64).
    return { W / 2 + (u - v) * W / 2, (u + v) * H / 2 };
}

// The groove goes down first, then the lip 2.5 lower. On a slope of one in two that shift is about
// 2.24 across the line, so the lip starts right where the 3-wide groove ends.
void slabLine(cairo_t* cr, Point a, Point b, const Rgb& dark)
{
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, 3);
    setColour(cr, dark, 0.55);
    cairo_stroke(cr);
    // The lit lip just below a groove.
    cairo_move_to(cr, a.x, a.y + 2.5);
    cairo_line_to(cr, b.x, b.y + 2.5);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, palette::white, 0.28);
    cairo_stroke(cr);
}

void crack(cairo_t* cr, Rng& rng, Point from, double length, double angle, const Rgb& dark)
{
    cairo_move_to(cr, from.x, from.y);
    Point p = from;
    for (int i = 0; i < 4; ++i) {
        angle += rng.range(-0.6, 0.6);
        // The angle change carries over from step to step, so the crack wanders. Vertical steps
        // are half the horizontal ones to match the flattened diamond: length 90 moves at most
        // 22.5 across and 11.25 down per step.
        p = { p.x + std::cos(angle) * length / 4, p.y + std::sin(angle) * length / 8 };
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_set_line_width(cr, 2);
    setColour(cr, dark, 0.6);
    cairo_stroke(cr);
}

void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double size)
{
    for (int i = 0; i < 5; ++i) {
        const double dx = rng.range(-size, size) * 0.6;
        const double h = size * rng.range(0.7, 1.2);
        // A blade is one closed shape: up from the left of a 5-wide base to a leaning tip, then
        // back down to the right. The fill keeps the path so that the same shape can be outlined.
        cairo_move_to(cr, x + dx - 2.5, y);
        cairo_curve_to(
            cr, x + dx - 1, y - h * 0.5, x + dx + rng.range(-4, 4), y - h * 0.8, x + dx + rng.range(-5, 5), y - h);
        cairo_curve_to(cr, x + dx + 1, y - h * 0.6, x + dx + 2, y - h * 0.3, x + dx + 2.5, y);
        cairo_close_path(cr);
        const Rgb c = palette::moss.mix(palette::leaf, rng.uniform());
        setColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        setColour(cr, palette::leafDark);
        cairo_stroke(cr);
    }
}

} // namespace

void tileDiamond(cairo_t* cr, double inset)
{
    // Both axes shrink by the same factor, which keeps the 2:1 shape. An inset of 8 gives k =
    // 0.9375, a 240 x 120 diamond: the side vertices move in by 8, the top and bottom ones by 4.
    const double k = 1 - 2 * inset / W;
    diamond(cr, W / 2, H / 2, W * k, H * k);
}

void drawTileTop(cairo_t* cr, int chapter, int variant)
{
    const ChapterColours c = chapterColours(chapter);
    // Variants wrap in fours, so 5 is drawn as 1 and 8 as 4; variant 0 gives kind 0 and falls to
    // the flagstone default. The generator's key below uses the unwrapped variant.
    const int kind = (variant - 1) % 4 + 1;
    Rng rng("tile" + std::to_string(chapter) + "_" + std::to_string(variant));
    const Rgb base = chapter == 2 ? palette::jungleStone.mix(palette::moss, 0.25) : c.ground;
    const Rgb dark = chapter == 2 ? palette::jungleStoneDark : c.groundDark;

    // The clip keeps the paint, speckles, cracks and moss inside the diamond, since several of
    // them cover its whole bounding box.
    cairo_save(cr);
    tileDiamond(cr);
    cairo_clip(cr);
    // Base with light from the upper left.
    cairo_pattern_t* g = cairo_pattern_create_linear(W * 0.2, 0, W * 0.75, H);
    const Rgb hi = base.lighter(0.22), lo = base.darker(0.14);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Mottled stone.
    for (int i = 0; i < 14; ++i) {
        const Point p = onTop(rng.uniform(), rng.uniform());
        softGlow(
            cr, p.x, p.y, rng.range(14, 34), rng.range(7, 16), rng.uniform() < 0.5 ? base.lighter(0.3) : dark, 0.25);
    }
    speckle(cr, rng, 0, 0, W, H, 90, 1.4, dark, 0.35);
    speckle(cr, rng, 0, 0, W, H, 40, 1.2, palette::white, 0.35);

    switch (kind) {
    case 2: // four slabs
        slabLine(cr, onTop(0.5, 0), onTop(0.5, 1), dark);
        slabLine(cr, onTop(0, 0.5), onTop(1, 0.5), dark);
        break;
    case 3: // worn, cracked
        crack(cr, rng, onTop(0.3, 0.35), 90, 0.4, dark);
        crack(cr, rng, onTop(0.7, 0.6), 70, 2.6, dark);
        softGlow(cr, onTop(0.8, 0.8).x, onTop(0.8, 0.8).y, 40, 18, dark, 0.3);
        break;
    case 4: { // engraved inlay
        const Point m = onTop(0.5, 0.5);
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        // Cairo applies the latest transform to the points first, so the square is turned by 45
        // degrees and then flattened. The 88 square becomes a diamond about 124 wide and 62 high,
        // parallel to the tile's edges; the opposite order would give a tilted rectangle.
        cairo_scale(cr, 1, 0.5);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -44, -44, 88, 88);
        cairo_set_line_width(cr, 4);
        setColour(cr, dark, 0.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, -24, -24, 48, 48);
        setColour(cr, c.accent, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    default: // one big flagstone with a soft corner chip
        crack(cr, rng, onTop(0.15, 0.8), 40, -0.3, dark);
        break;
    }
    if (chapter == 2) {
        // Moss creeping in from the edges.
        for (int i = 0; i < 7; ++i) {
            // One coordinate runs freely along an edge while the other is pinned at 0.04 or 0.96,
            // just inside it, so each patch hugs one of the four edges.
            const bool alongU = rng.uniform() < 0.5;
            const double t = rng.uniform();
            const Point p
                = alongU ? onTop(t, rng.uniform() < 0.5 ? 0.04 : 0.96) : onTop(rng.uniform() < 0.5 ? 0.04 : 0.96, t);
            softGlow(cr, p.x, p.y, rng.range(22, 40), rng.range(10, 18), palette::moss.darker(0.1), 0.55);
        }
    }
    cairo_restore(cr);

    if (chapter == 2) {
        // Tufts wait until the clip is gone, so blades rooted near a back edge can rise past it.
        for (int i = 0; i < 3; ++i) {
            const Point p = onTop(rng.range(0.1, 0.9), rng.range(0.1, 0.9));
            grassTuft(cr, rng, p.x, p.y, rng.range(8, 13));
        }
    }
}

void drawTileSides(cairo_t* cr, int chapter, double depth)
{
    const ChapterColours c = chapterColours(chapter);
    const Rgb side = chapter == 2 ? palette::jungleSoil : c.accent.mix(c.groundDark, 0.5);
    // Left face (lit) and right face (in shade).
    polygon(cr, { { 0, H / 2 }, { W / 2, H }, { W / 2, H + depth }, { 0, H / 2 + depth } });
    litFill(cr, side.lighter(0.05), 0, H / 2, W / 2, H + depth, 2.5);
    polygon(cr, { { W / 2, H }, { W, H / 2 }, { W, H / 2 + depth }, { W / 2, H + depth } });
    litFill(cr, side.darker(0.25), W / 2, H / 2, W, H + depth, 2.5);
    // Brick courses on the faces.
    cairo_set_line_width(cr, 1.5);
    setColour(cr, palette::outline, 0.3);
    cairo_move_to(cr, 0, H / 2 + depth * 0.5);
    cairo_line_to(cr, W / 2, H + depth * 0.5);
    cairo_line_to(cr, W, H / 2 + depth * 0.5);
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i) {
        // Mortar joints, staggered between the two courses.
        const double x = W / 2 * i / 4;
        // Odd joints sit in the upper course on the left face and in the lower course on the
        // right; even ones swap. At i = 1 the left joint starts at x = 32, y = 80 on the top edge.
        const double lower = (i % 2 == 0) ? depth * 0.5 : 0;
        cairo_move_to(cr, x, H / 2 + x / 2 + lower);
        cairo_rel_line_to(cr, 0, depth * 0.5);
        cairo_move_to(cr, W - x, H / 2 + x / 2 + depth * 0.5 - lower);
        cairo_rel_line_to(cr, 0, depth * 0.5);
    }
    cairo_stroke(cr);
    if (chapter == 2) {
        // Roots and leaves hanging over the edge.
        Rng rng("tile_sides2");
        for (int i = 0; i < 6; ++i) {
            const double x = rng.range(8, W - 8);
            // Follows the diamond's lower edges: x = 64 gives y = 96, and x = 200 gives y = 92.
            const double y = (x < W / 2 ? H / 2 + x / 2 : H / 2 + (W - x) / 2);
            softGlow(cr, x, y + 6, rng.range(10, 18), rng.range(5, 9), palette::moss, 0.8);
        }
    }
}

// Light runs along both upper edges and dark along both lower ones, with alpha scaling the two
// together. There is no save and restore, so the round cap, line width and colour stay set on cr
// for the caller.
void drawTileRim(cairo_t* cr, double alpha)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    setColour(cr, palette::white, 0.45 * alpha);
    cairo_move_to(cr, 4, H / 2);
    cairo_line_to(cr, W / 2, 2);
    cairo_line_to(cr, W - 4, H / 2);
    cairo_stroke(cr);
    setColour(cr, palette::outline, 0.55 * alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 2, H / 2);
    cairo_line_to(cr, W / 2, H - 1);
    cairo_line_to(cr, W - 2, H / 2);
    cairo_stroke(cr);
}

} // namespace assetgen
