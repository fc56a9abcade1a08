// Shared drawing helpers.
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Supplies repeatable random numbers and the Cairo helpers that pictures are built from. Path
// functions leave a path on the context, which litFill, inkFill or inkLine then uses up; the two
// fills preserve it so that inkLine can stroke and clear it. Glows and shadows go through
// radialFade, which makes its own ellipse but does not clear a pending path, so the path should be
// empty before it is called. blob and speckle draw from the caller's Rng, so the order of calls is
// part of what a picture looks like.
Rng::Rng(std::string_view name)
    : Rng(0)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, so a name gives the same seed
        // whether char is signed or not.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // Replaces the state left by Rng(0). A change to the name or to these constants changes every
    // number that follows.
    m_state = h * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

// The state just steps by an odd constant modulo 2^64, so it passes through every 64-bit value
// before repeating and no seed gets stuck; the shifts and multiplications do the scattering.
std::uint64_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void setColour(cairo_t* cr, const Rgb& c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Keeps the corner arcs from overlapping: a 40 x 20 box asked for radius 15 gets 10.
    radius = std::min({ radius, w / 2, h / 2 });
    // Drops the current point; otherwise Cairo would join an earlier path to the first arc with a
    // line. The straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double w, double h)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A scale of zero cannot be inverted and would put the context into an error state, hence the
    // small minimum.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, and with the old matrix back a later stroke has an even width
    // instead of being stretched with the ellipse.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points)
{
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        // After a new sub-path the first line_to acts as a move_to, so the first point needs no
        // special case.
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<Point>& p)
{
    const std::size_t n = p.size();
    // Too few points for a curve; this also keeps p[0] below from being read when the list is
    // empty.
    if (n < 3) {
        polygon(cr, p);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        // Each handle is a sixth of the chord between the neighbours. With p0 (0, 0), p1 (6, 0)
        // and p2 (12, 6), the handle leaving p1 lies at (6 + 2, 0 + 1) = (8, 1). The indices wrap
        // round, so the closing joint is as smooth as the others.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
            p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble, int count)
{
    std::vector<Point> points;
    const double start = rng.range(0, 2 * M_PI);
    for (int i = 0; i < count; ++i) {
        const double a = start + 2 * M_PI * i / count;
        // A wobble of 0.1 puts the point at 0.9 to 1.1 times the radius. One factor serves both
        // axes, so points move straight in or out from the centre.
        const double k = 1 + rng.range(-wobble, wobble);
        points.push_back({ cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k });
    }
    smoothClosed(cr, points);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    std::vector<Point> p;
    for (int i = 0; i < points * 2; ++i) {
        // Minus a quarter turn makes the first outer tip point up at rotation 0. Five points give
        // ten corners, 36 degrees apart, outer and inner in turn.
        const double a = rotation - M_PI / 2 + M_PI * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        p.push_back({ cx + std::cos(a) * r, cy + std::sin(a) * r });
    }
    polygon(cr, p);
}

void litFill(cairo_t* cr, const Rgb& base, double x0, double y0, double x1, double y1, double line)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb hi = base.lighter(0.28), lo = base.darker(0.22);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    inkLine(cr, line);
}

void outlinedShapes(cairo_t* cr, const std::vector<std::function<void()>>& parts, const Rgb& fill, double x0,
    double y0, double x1, double y1, double line)
{
    for (const auto& part : parts) {
        part();
        // The stroke is centred on the path and the fills later cover its inner half: for a line
        // of 3, 6 is stroked and 3 stays visible outside.
        inkLine(cr, 2 * line);
    }
    for (const auto& part : parts) {
        part();
        // A line of 0 makes litFill clear the path without inking it, ready for the next part.
        litFill(cr, fill, x0, y0, x1, y1, 0);
    }
}

void inkFill(cairo_t* cr, const Rgb& fill, double line)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    inkLine(cr, line);
}

void inkLine(cairo_t* cr, double line, const Rgb& colour)
{
    if (line <= 0) {
        // The path is dropped even when nothing is stroked, or it would become part of the next
        // shape.
        cairo_new_path(cr);
        return;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, line);
    setColour(cr, colour);
    cairo_stroke(cr);
}

void softGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& colour, double alpha)
{
    fireGlow(cr, cx, cy, rx, ry, colour, colour, colour, alpha);
}

void fireGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& core, const Rgb& mid, const Rgb& edge,
    double alpha)
{
    // With alpha 0.8 the stops get 0.8, 0.6, 0.24 and 0. The last one keeps the edge colour, so
    // the rim fades without shifting in hue.
    radialFade(cr, cx, cy, rx, ry,
        { { 0, core, alpha }, { 0.35, mid, alpha * 0.75 }, { 0.7, edge, alpha * 0.3 }, { 1, edge, 0 } });
}

void castShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    const Rgb s = palette::shadow;
    radialFade(cr, cx, cy, rx, ry, { { 0, s, alpha }, { 0.7, s, alpha * 0.8 }, { 1, s, 0 } });
}

void radialFade(cairo_t* cr, double cx, double cy, double rx, double ry, const std::vector<FadeStop>& stops)
{
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The gradient is a unit circle; the scale above stretches it and the arc alike into the
    // ellipse.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    for (const FadeStop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(g, stop.at, stop.colour.r, stop.colour.g, stop.colour.b, stop.alpha);
    }
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    softGlow(cr, cx, cy, rx, ry, palette::white, alpha);
}

void speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double size, const Rgb& colour,
    double alpha)
{
    for (int i = 0; i < count; ++i) {
        // Each dot takes four numbers, in the order x, y, size, alpha; reordering them changes
        // every speckled picture.
        const double px = x + rng.uniform() * w, py = y + rng.uniform() * h;
        const double r = size * rng.range(0.5, 1.2);
        setColour(cr, colour, alpha * rng.range(0.5, 1.0));
        ellipse(cr, px, py, r, r * 0.7);
        cairo_fill(cr);
    }
}

BoxColours litBox(const Rgb& base)
{
    return { base.lighter(0.12), base.darker(0.12), base.darker(0.32) };
}

void isoBox(cairo_t* cr, double cx, double top, double w, double depth, const BoxColours& c, double line)
{
    // For w = 256, hw is 128 and qh 64: the side corners lie 64 below the top vertex and the front
    // corner 128 below it.
    const double hw = w / 2, qh = w / 4;
    // Left face.
    polygon(cr,
        { { cx - hw, top + qh }, { cx, top + 2 * qh }, { cx, top + 2 * qh + depth }, { cx - hw, top + qh + depth } });
    litFill(cr, c.left, cx - hw, top + qh, cx, top + 2 * qh + depth, line);
    // Right face.
    polygon(cr,
        { { cx, top + 2 * qh }, { cx + hw, top + qh }, { cx + hw, top + qh + depth }, { cx, top + 2 * qh + depth } });
    litFill(cr, c.right, cx, top + qh, cx + hw, top + 2 * qh + depth, line);
    // Top.
    diamond(cr, cx, top + qh, w, 2 * qh);
    // Drawn last, so that its ink lies over the upper edges of both faces.
    litFill(cr, c.top, cx - hw, top, cx + hw, top + 2 * qh, line);
}

} // namespace assetgen
