// Drawing helpers shared by every family of pictures: paths, lit fills with dark outlines, soft
// glows and shadows, isometric boxes and seeded irregular shapes. Light comes from the upper left.
#pragma once

#include "Palette.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace assetgen {

// Seeded random numbers, so that every picture is drawn the same way every run.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }
    explicit Rng(std::string_view name);
    [[nodiscard]] std::uint64_t next();
    // In [0, 1).
    [[nodiscard]] double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    [[nodiscard]] double range(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t m_state;
};

struct Point {
    double x = 0;
    double y = 0;
};

inline constexpr double kOutline = 3.0; // width of the dark ink line at natural size

void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);

// Paths (they start a new sub-path; nothing is filled).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void diamond(cairo_t* cr, double cx, double cy, double w, double h);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Point>& points);
// A smooth closed curve through the points (Catmull-Rom turned into Bezier segments).
void smoothClosed(cairo_t* cr, const std::vector<Point>& points);
// An irregular round shape: `count` points around the ellipse, each radius varied by `wobble`.
void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble, int count);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Fills the current path with a gradient of `base` lit from the upper left of the box
// (x0, y0)-(x1, y1), then strokes it with the ink line; the path is consumed.
void litFill(cairo_t* cr, const Rgb& base, double x0, double y0, double x1, double y1, double line = kOutline);
// Flat fill and ink line; the path is consumed.
void inkFill(cairo_t* cr, const Rgb& fill, double line = kOutline);
// Strokes the current path with the ink line; the path is consumed.
void inkLine(cairo_t* cr, double line = kOutline, const Rgb& colour = palette::outline);
// Several overlapping parts outlined as one shape: each `parts` function makes one part's path;
// every part's outline (`line` wide outside it) is drawn first, then every fill, lit over the
// box (x0, y0)-(x1, y1), so that no line shows where two parts join.
void outlinedShapes(cairo_t* cr, const std::vector<std::function<void()>>& parts, const Rgb& fill, double x0,
    double y0, double x1, double y1, double line = kOutline);

// One stop of a radial fade: where along the radius (0 the middle, 1 the edge), its colour and alpha.
struct FadeStop {
    double at;
    Rgb colour;
    double alpha;
};
// Fills the ellipse of radii rx, ry round (cx, cy) with a radial fade through `stops`; an ellipse
// without area draws nothing.
void radialFade(cairo_t* cr, double cx, double cy, double rx, double ry, const std::vector<FadeStop>& stops);
// Soft radial glow: colour at `alpha` in the middle fading to nothing at the ellipse's edge.
void softGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& colour, double alpha);
// Glow with a hot core: `core` in the middle through `mid` to transparent `edge`.
void fireGlow(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& core, const Rgb& mid, const Rgb& edge,
    double alpha);
// The translucent dark ellipse under a standing object.
void castShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A white gloss spot (upper-left highlight).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// Little dots of `colour` scattered over the box, kept inside the current clip.
void speckle(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int count, double size, const Rgb& colour,
    double alpha);

// An isometric box: the top diamond `w` wide (w/2 high) with its top vertex at (cx, top), and
// its two front faces `depth` tall. Faces are lit from the upper left: left face mid, right
// face dark. Ink outlines included.
struct BoxColours {
    Rgb top, left, right;
};
void isoBox(
    cairo_t* cr, double cx, double top, double w, double depth, const BoxColours& colours, double line = kOutline);
[[nodiscard]] BoxColours litBox(const Rgb& base);

} // namespace assetgen
