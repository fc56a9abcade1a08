// Drawing the particle pictures with cairo.
#include "particles/ParticleTextures.h"

#include "Draw.h"

#include <cmath>

namespace assetgen::particles {
namespace {

// A radial fade from `alpha` at the centre to 0 at `radius`, shaped like a bell curve.
void bellGlow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    std::vector<FadeStop> stops;
    for (int i = 0; i <= 8; ++i) {
        const double x = i / 8.0;
        stops.push_back({ x, palette::white, alpha * std::exp(-4.5 * x * x) * (1 - x * x) });
    }
    radialFade(cr, cx, cy, rx, ry, stops);
}

} // namespace

Picture glowDot()
{
    return paint(64, 64, [](cairo_t* cr) { bellGlow(cr, 32, 32, 31, 31, 1.0); });
}

Picture flameTongue()
{
    return paint(64, 64, [](cairo_t* cr) {
        // Glows stacked upwards, each smaller: a rounded base narrowing to a tip.
        for (int i = 0; i < 10; ++i) {
            const double t = i / 9.0;
            bellGlow(cr, 32, 42 - 30 * t, 20 * (1 - 0.75 * t), 20 * (1 - 0.6 * t), 0.35);
        }
        bellGlow(cr, 32, 40, 10, 12, 0.6);
    });
}

Picture spark()
{
    return paint(32, 32, [](cairo_t* cr) {
        bellGlow(cr, 16, 16, 15, 15, 0.55);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int ray = 0; ray < 4; ++ray) {
            cairo_save(cr);
            cairo_translate(cr, 16, 16);
            cairo_rotate(cr, ray * M_PI / 2);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 15, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_move_to(cr, 0, -1.6);
            cairo_line_to(cr, 15, 0);
            cairo_line_to(cr, 0, 1.6);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
        bellGlow(cr, 16, 16, 5, 5, 1.0);
    });
}

Picture fragment()
{
    return paint(32, 32, [](cairo_t* cr) {
        Rng rng(std::uint64_t { 0xF2A6 });
        // A chipped, slightly elongated chunk; light grey so a particle colour tints it.
        const Rgb stone = Rgb::bytes(236, 232, 226);
        std::vector<Point> outline;
        constexpr int kCorners = 7;
        for (int i = 0; i < kCorners; ++i) {
            const double a = 2 * M_PI * i / kCorners + rng.range(-0.25, 0.25);
            const double r = rng.range(9, 13);
            outline.push_back({ 16 + r * std::cos(a) * 1.1, 16 + r * std::sin(a) * 0.85 });
        }
        polygon(cr, outline);
        litFill(cr, stone, 6, 6, 26, 26, 2.0);
        // The shaded underside: the lower half of the chunk, darker.
        cairo_save(cr);
        polygon(cr, outline);
        cairo_clip(cr);
        setColour(cr, palette::shadow, 0.25);
        cairo_move_to(cr, 0, 19);
        cairo_line_to(cr, 32, 15);
        cairo_line_to(cr, 32, 32);
        cairo_line_to(cr, 0, 32);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        polygon(cr, outline);
        inkLine(cr, 2.0);
    });
}

} // namespace assetgen::particles
