// Word art, cups, stars, crystals and panels.
#include "art/Lettering.h"

#include <cmath>

namespace assetgen {

using namespace palette;

// All offsets and widths are fractions of `size`, so the look holds at any size. The face is
// selected before the save, so the restore at the end does not undo that choice.
void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill, Face face)
{
    selectFace(cr, face, size);
    // Drop shadow, ink outline, then the lit letters.
    cairo_save(cr);
    // Cairo's save does not cover the current path, so anything the caller left there would
    // otherwise be stroked along with the shadow.
    cairo_new_path(cr);
    textPathCentred(cr, text, cx + size * 0.05, cy + size * 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of this width falls outside the letters. The shadow is stroked as wide as the outline
    // so that it matches the outlined word; at size 58 that is about 9.3.
    cairo_set_line_width(cr, size * 0.16);
    setColour(cr, ink, 0.35);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    textPathCentred(cr, text, cx, cy);
    cairo_set_line_width(cr, size * 0.16);
    setColour(cr, outline);
    // The letter path is kept for the fill, which then covers the inner half of the outline and
    // leaves the letters at full weight.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * 0.4);
    const Rgb hi = fill.lighter(0.35), lo = fill.darker(0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this drops only the one made here.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

Picture wordArt(const std::string& text, double size, const Rgb& fill, Face face, int padding)
{
    // Measure on a scratch surface first.
    double width = 0, height = 0;
    // Only the measurements are wanted; the 1 by 1 picture is just a way to get a context. Face
    // and size must match those passed to drawWord below.
    const Picture scratch = paint(1, 1, [&](cairo_t* cr) {
        selectFace(cr, face, size);
        const TextBox box = measureText(cr, text);
        width = box.width;
        height = box.height;
    });
    // The share of `size` makes room for the outline and the shifted shadow, which the measured
    // box leaves out. At size 24 with padding 4, a measured width of 70 gives 79 + 8 = 87.
    const int w = static_cast<int>(width + size * 0.4) + 2 * padding,
              h = static_cast<int>(height + size * 0.3) + 2 * padding;
    return paint(w, h, [&](cairo_t* cr) { drawWord(cr, text, w / 2.0, h / 2.0, size, fill, face); });
}

// The cup reaches from 0.85r above cy to 0.88r below it. The handles go first so that the bowl
// hides their inner halves.
void drawCup(cairo_t* cr, double cx, double cy, double r)
{
    // Handles, bowl, stem, base.
    for (const double s : { -1.0, 1.0 }) {
        ellipse(cr, cx + s * r * 0.62, cy - r * 0.45, r * 0.3, r * 0.3);
        // The added 4 is fixed, so the handle's outline is 2 on either side whatever r is.
        cairo_set_line_width(cr, r * 0.16 + 4);
        setColour(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, r * 0.16);
        setColour(cr, gold);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - r * 0.62, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.62, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.62, cy - r * 0.1, cx + r * 0.3, cy + r * 0.2, cx, cy + r * 0.22);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.2, cx - r * 0.62, cy - r * 0.1, cx - r * 0.62, cy - r * 0.85);
    cairo_close_path(cr);
    litFill(cr, gold, cx - r, cy - r, cx + r, cy + r * 0.3);
    // The stem starts slightly above the bowl's lowest point and runs into the base, so no seam
    // shows.
    cairo_rectangle(cr, cx - r * 0.1, cy + r * 0.2, r * 0.2, r * 0.4);
    inkFill(cr, goldDark);
    roundedRect(cr, cx - r * 0.45, cy + r * 0.58, r * 0.9, r * 0.3, r * 0.08);
    litFill(cr, woodDark, cx - r * 0.45, cy + r * 0.58, cx + r * 0.45, cy + r * 0.88);
    gloss(cr, cx - r * 0.3, cy - r * 0.55, r * 0.12, r * 0.25, 0.7);
    star(cr, cx, cy - r * 0.4, r * 0.22, r * 0.1, 5);
    setColour(cr, white, 0.85);
    cairo_fill(cr);
}

// Both states use the same outline, so a filled star fits exactly over its empty slot.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled)
{
    star(cr, cx, cy, r, r * 0.48, 5);
    if (filled) {
        litFill(cr, gold, cx - r, cy - r, cx + r, cy + r);
        gloss(cr, cx - r * 0.25, cy - r * 0.3, r * 0.25, r * 0.15, 0.7);
    } else {
        inkFill(cr, ink.lighter(0.25), kOutline);
    }
}

// The glow lies underneath and reaches 1.3r, beyond the gem itself. Half-clear facets over the lit
// body then darken the right side and brighten the upper left.
void drawCrystal(cairo_t* cr, double cx, double cy, double r, const Rgb& c)
{
    softGlow(cr, cx, cy, r * 1.3, r * 1.3, c.lighter(0.4), 0.55);
    polygon(cr,
        { { cx, cy - r }, { cx + r * 0.45, cy - r * 0.35 }, { cx + r * 0.35, cy + r * 0.6 }, { cx, cy + r },
            { cx - r * 0.35, cy + r * 0.6 }, { cx - r * 0.45, cy - r * 0.35 } });
    litFill(cr, c, cx - r * 0.45, cy - r, cx + r * 0.45, cy + r);
    polygon(cr, { { cx, cy - r }, { cx + r * 0.45, cy - r * 0.35 }, { cx, cy + r } });
    setColour(cr, c.darker(0.3), 0.5);
    cairo_fill(cr);
    polygon(cr, { { cx, cy - r }, { cx - r * 0.45, cy - r * 0.35 }, { cx - r * 0.1, cy - r * 0.1 } });
    setColour(cr, white, 0.6);
    cairo_fill(cr);
    gloss(cr, cx - r * 0.18, cy - r * 0.3, r * 0.08, r * 0.22, 0.9);
}

// w and h include the shadow: the frame itself is 8 smaller each way. At (6, 6) with 448 by 428
// the frame is 440 by 420 and the parchment 412 by 392, inset by 14 on each side. Both sides must
// exceed 36 for the parchment to have any area.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    roundedRect(cr, x + 4, y + 8, w - 8, h - 8, radius);
    setColour(cr, ink, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x, y, w - 8, h - 8, radius);
    litFill(cr, panelDark, x, y, x + w, y + h, kOutline);
    roundedRect(cr, x + 14, y + 14, w - 36, h - 36, radius * 0.7);
    litFill(cr, panel, x, y, x + w, y + h, 2.5);
}

} // namespace assetgen
