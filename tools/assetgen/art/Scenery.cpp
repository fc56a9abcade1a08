// Landscape pieces.
#include "art/Scenery.h"

#include "art/FoxRig.h"

#include <cmath>

namespace assetgen {

using namespace palette;

// The gradient runs along x = 0 from y = 0 to h, so the colour changes only with height and every
// row is one even tone. The rectangle starts at the context's origin, so a translated context
// moves the sky with it.
void drawSky(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Samples the ridge at ten points, w / 9 apart, joins them into one smooth curve and closes the
// shape down to `bottom`. Each call takes ten numbers from `rng`, so changing `steps` also changes
// whatever the caller draws later with the same generator.
void drawHills(
    cairo_t* cr, Rng& rng, double w, double ridge, double bottom, double roughness, const Rgb& colour, double line)
{
    std::vector<Point> points;
    const int steps = 9;
    for (int i = 0; i <= steps; ++i) {
        points.push_back({ w * i / steps, ridge + rng.range(-roughness, roughness) });
    }
    cairo_new_path(cr);
    // The shape runs from 10 pixels left of the picture to 10 pixels right of it, which keeps the
    // upright sides of its outline out of view.
    cairo_move_to(cr, -10, bottom);
    cairo_line_to(cr, -10, points.front().y);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        const double mx = (a.x + b.x) / 2;
        // Both control points sit halfway across, one at each end's height, so the curve is level
        // at every sample. Neighbouring pieces therefore meet without a kink, and the ridge never
        // leaves `ridge` plus or minus `roughness`.
        cairo_curve_to(cr, mx, a.y, mx, b.y, b.x, b.y);
    }
    cairo_line_to(cr, w + 10, points.back().y);
    cairo_line_to(cr, w + 10, bottom);
    cairo_close_path(cr);
    // The light end starts at the highest crest the samples can reach.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ridge - roughness, 0, bottom);
    const Rgb hi = colour.lighter(0.12), lo = colour.darker(0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    inkLine(cr, line);
}

// Stacks five tiers from the ground up, each 0.09 w tall and 0.16 w narrower than the one below.
// For w = 240 the tiers are 21.6 tall and shrink from 240 to 86.4 wide; with the shrine the temple
// rises 0.57 w, about 137.
void drawTemple(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, double line)
{
    const int tiers = 5;
    const double tierH = w * 0.09;
    for (int i = 0; i < tiers; ++i) {
        const double tw = w * (1 - i * 0.16);
        const double y = baseY - (i + 1) * tierH;
        cairo_rectangle(cr, cx - tw / 2, y, tw, tierH);
        const Rgb c = stone.lighter(0.04 * i);
        // Spans this tier's own width, so each tier goes from light at its left edge to dark at
        // its right.
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - tw / 2, 0, cx + tw / 2, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, c.lighter(0.15).r, c.lighter(0.15).g, c.lighter(0.15).b);
        cairo_pattern_add_color_stop_rgb(g, 1, c.darker(0.2).r, c.darker(0.2).g, c.darker(0.2).b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        inkLine(cr, line);
    }
    // Shrine on top with a dark doorway, and the stair down the front.
    const double topY = baseY - tiers * tierH;
    cairo_rectangle(cr, cx - w * 0.12, topY - w * 0.12, w * 0.24, w * 0.12);
    setColour(cr, stone.lighter(0.1));
    cairo_fill_preserve(cr);
    inkLine(cr, line);
    cairo_rectangle(cr, cx - w * 0.04, topY - w * 0.08, w * 0.08, w * 0.08);
    setColour(cr, ink, 0.85);
    cairo_fill(cr);
    // Drawn after the tiers so that it covers their middle. It narrows from 0.14 w at the ground
    // to 0.07 w at the top, which makes it seem to recede.
    polygon(
        cr, { { cx - w * 0.07, baseY }, { cx + w * 0.07, baseY }, { cx + w * 0.035, topY }, { cx - w * 0.035, topY } });
    setColour(cr, stone.darker(0.15));
    cairo_fill_preserve(cr);
    inkLine(cr, line * 0.7);
}

void drawTree(cairo_t* cr, Rng& rng, double x, double y, double size, const Rgb& leaves, double line)
{
    cairo_move_to(cr, x - size * 0.06, y);
    cairo_curve_to(
        cr, x - size * 0.04, y - size * 0.3, x - size * 0.08, y - size * 0.5, x - size * 0.03, y - size * 0.6);
    cairo_line_to(cr, x + size * 0.04, y - size * 0.6);
    cairo_curve_to(cr, x + size * 0.08, y - size * 0.5, x + size * 0.05, y - size * 0.3, x + size * 0.07, y);
    cairo_close_path(cr);
    setColour(cr, bark);
    cairo_fill_preserve(cr);
    inkLine(cr, line);
    for (int i = 0; i < 5; ++i) {
        // Crown centres stay within 0.28 of `size` either side of the trunk and start at 0.6, the
        // height where the trunk ends, so the leaves hide its cut top.
        const double bx = x + rng.range(-0.28, 0.28) * size, by = y - size * rng.range(0.6, 0.95);
        blob(cr, rng, bx, by, size * rng.range(0.18, 0.26), size * rng.range(0.14, 0.2), 0.15, 8);
        const Rgb c = leaves.mix(leaves.lighter(0.2), rng.uniform());
        setColour(cr, c);
        cairo_fill_preserve(cr);
        inkLine(cr, line);
    }
}

void drawFronds(cairo_t* cr, Rng& rng, double x, double y, double size, double direction, const Rgb& leaves)
{
    for (int i = 0; i < 5; ++i) {
        // Leaves are 0.32 radians apart around `direction`, each nudged by up to 0.08. As y grows
        // downwards, a direction of -pi / 2 gives a fan that opens upwards.
        const double a = direction + (i - 2) * 0.32 + rng.range(-0.08, 0.08);
        const double len = size * rng.range(0.8, 1.1);
        const double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
        // A vector at right angles to the leaf, 0.16 of `size` long. The two edges use it with
        // opposite signs, so the leaf is symmetrical about its midrib.
        const double nx = -std::sin(a) * size * 0.16, ny = std::cos(a) * size * 0.16;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + (ex - x) * 0.4 + nx, y + (ey - y) * 0.4 + ny, ex + nx * 0.3, ey + ny * 0.3, ex, ey);
        cairo_curve_to(cr, ex - nx * 0.3, ey - ny * 0.3, x + (ex - x) * 0.4 - nx, y + (ey - y) * 0.4 - ny, x, y);
        cairo_close_path(cr);
        litFill(cr, leaves.mix(leafDark, rng.uniform() * 0.4), x - size, y - size, x + size, y + size, 2.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        inkLine(cr, 1.5, leafDark);
    }
}

void drawFoxAt(cairo_t* cr, const FoxPose& pose, double x, double y, double scale)
{
    cairo_save(cr);
    // Moves the point at the middle of the rig's frame, 10 above its bottom, to (x, y). The shift
    // does not depend on `scale`, so the feet stay put only while drawFox scales about that same
    // point.
    cairo_translate(cr, x - kFoxWidth / 2.0, y - (kFoxHeight - 10));
    drawFox(cr, pose, scale);
    cairo_restore(cr);
}

} // namespace assetgen
