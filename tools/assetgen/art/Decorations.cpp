// Floor decorations (weeds, cracks, potholes, pebbles) and their frozen twins.
#include "Families.h"

#include "Draw.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Both twins go through the same drawing code and differ here in colour: frozen mixes the colour
// with ice and lightens the result, while a thawed one gets its colour back untouched.
Rgb frost(const Rgb& c, bool frozen)
{
    return frozen ? c.mix(palette::ice, 0.65).lighter(0.1) : c;
}

// The blades are closed tapering curves rooted on the line y = 72, where the shadow lies. Variants
// 1 to 4 give 8, 10, 12 and 14 blades, and variant 4 also stretches each by 1.3.
void weeds(cairo_t* cr, Rng& rng, bool frozen, int variant)
{
    const int blades = 6 + variant * 2;
    castShadow(cr, 60, 72, 40, 10, 0.2);
    for (int i = 0; i < blades; ++i) {
        const double x = 60 + rng.range(-28, 28), h = rng.range(24, 48) * (variant == 4 ? 1.3 : 1.0);
        const double lean = rng.range(-16, 16);
        cairo_move_to(cr, x - 4, 72);
        cairo_curve_to(cr, x - 2, 72 - h * 0.5, x + lean * 0.5, 72 - h * 0.8, x + lean, 72 - h);
        cairo_curve_to(cr, x + lean * 0.3 + 2, 72 - h * 0.6, x + 3, 72 - h * 0.3, x + 4, 72);
        cairo_close_path(cr);
        const Rgb c = palette::moss.mix(palette::leaf, rng.uniform());
        litFill(cr, frost(c, frozen), x - 6, 72 - h, x + 6, 72, 1.5);
    }
    // Flowers are left out of the frozen twin. They take their random numbers after the last
    // blade, so skipping them leaves the blades of both twins identical; drawing them earlier
    // would shift every blade that follows.
    if (variant % 2 == 0 && !frozen) {
        for (int i = 0; i < 2; ++i) {
            const double x = 60 + rng.range(-20, 20), y = 72 - rng.range(30, 44);
            star(cr, x, y, 6, 3, 5);
            inkFill(cr, i == 0 ? palette::gold : palette::cream, 1);
        }
    }
}

// Each branch is a random walk of five segments that turns by at most 0.7 radians a step. A step
// covers 11 across but 5.5 down, which flattens the crack onto the floor. Variants 1 to 4 have 3,
// 4, 2 and 3 branches.
void crackDeco(cairo_t* cr, Rng& rng, bool frozen, int variant)
{
    const Rgb dark = frozen ? palette::iceDark.darker(0.2) : palette::outline;
    for (int branch = 0; branch < 2 + variant % 3; ++branch) {
        double x = 60 + rng.range(-10, 10), y = 40 + rng.range(-4, 4);
        double angle = rng.range(0, 2 * M_PI);
        cairo_move_to(cr, x, y);
        for (int i = 0; i < 5; ++i) {
            angle += rng.range(-0.7, 0.7);
            x += std::cos(angle) * 11;
            y += std::sin(angle) * 5.5;
            cairo_line_to(cr, x, y);
        }
        // Later branches are thinner: 3.2, 2.7, 2.2 and 1.7. The width would reach zero only at a
        // seventh branch.
        cairo_set_line_width(cr, 3.2 - branch * 0.5);
        setColour(cr, dark, 0.75);
        cairo_stroke(cr);
    }
    if (frozen) {
        softGlow(cr, 60, 40, 50, 24, palette::white, 0.5);
    }
}

void pothole(cairo_t* cr, Rng& rng, bool frozen, int variant)
{
    // The hole is half as high as it is wide: variant 1 is 27 by 13.5 and variant 4 is 42 by 21.
    // The sandy rim is 6 wider and 3 higher, so it shows round the hole.
    const double rx = 22 + variant * 5, ry = rx / 2;
    blob(cr, rng, 60, 40, rx + 6, ry + 3, 0.12, 9);
    setColour(cr, frost(palette::sandDark, frozen), 0.9);
    cairo_fill(cr);
    blob(cr, rng, 60, 41, rx, ry, 0.15, 9);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40 - ry, 0, 40 + ry);
    const Rgb deep = frozen ? palette::iceDark : palette::outline;
    const Rgb shallow = frozen ? palette::ice : palette::sandDark.darker(0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shallow.r, shallow.g, shallow.b);
    cairo_set_source(cr, g);
    // The path is kept for the ink line below. The pattern can be released at once because the
    // cairo context holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    inkLine(cr, 2);
    if (frozen) {
        gloss(cr, 52, 37, rx * 0.5, ry * 0.4, 0.8);
    }
}

void pebbles(cairo_t* cr, Rng& rng, bool frozen, int variant)
{
    const int count = 2 + variant;
    for (int i = 0; i < count; ++i) {
        const double x = 60 + rng.range(-32, 32), y = 44 + rng.range(-10, 10), r = rng.range(7, 14);
        castShadow(cr, x + 2, y + r * 0.5, r * 1.1, r * 0.45, 0.25);
        blob(cr, rng, x, y, r, r * 0.72, 0.15, 7);
        // The shade is drawn at random whether or not the pebble is frozen, so the twin's next
        // pebble starts from the same point in the sequence.
        litFill(cr, frost(palette::rock.mix(palette::sandDark, rng.uniform() * 0.5), frozen), x - r, y - r, x + r,
            y + r, 2);
        gloss(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.2, 0.5);
    }
}

Picture decoration(const std::string& kind, int variant, bool frozen, void (*draw)(cairo_t*, Rng&, bool, int))
{
    return paint(120, 80, [&](cairo_t* cr) {
        Rng rng(kind + std::to_string(variant)); // the twin uses the same shape
        draw(cr, rng, frozen, variant);
        if (frozen) {
            // The sparkles have a generator of their own, so their places do not depend on how
            // many numbers the drawing above has used.
            Rng sparkle(kind + "frost" + std::to_string(variant));
            for (int i = 0; i < 4; ++i) {
                star(cr, sparkle.range(25, 95), sparkle.range(20, 60), 5, 1.5, 4);
                setColour(cr, palette::white, 0.9);
                cairo_fill(cr);
            }
        }
    });
}

} // namespace

void addFloorDecorations(Atlas& atlas)
{
    struct Kind {
        const char* stem;
        void (*draw)(cairo_t*, Rng&, bool, int);
    };
    // The stem serves as both file name and random seed, so renaming one also changes the shapes
    // drawn.
    const Kind kinds[] = { { "stage_deco_weed", weeds }, { "stage_deco_crack", crackDeco },
        { "stage_deco_pothole", pothole }, { "stage_deco_rock", pebbles } };
    for (const Kind& kind : kinds) {
        for (int v = 1; v <= 4; ++v) {
            const std::string stem = kind.stem + std::to_string(v);
            atlas.add(stem + ".png", decoration(kind.stem, v, false, kind.draw));
            atlas.add(stem + "_freeze.png", decoration(kind.stem, v, true, kind.draw));
        }
    }
}

} // namespace assetgen
