// Buttons and their disabled twins.
#include "art/Button.h"

#include "Text.h"

#include <algorithm>

namespace assetgen {

// Draws a button in layers: a darker, inked copy of the shape 3 pixels low, the lit face, a gloss,
// and last whatever the icon callback adds on top. captionButton passes lettering as that icon,
// and disabledTwin greys a finished picture instead of drawing anew. The cross and tick draw on a
// context the caller supplies, so they can serve inside such a callback.
Picture buttonPicture(int w, int h, ButtonShape shape, const Rgb& face, const DrawFn& icon)
{
    return paint(w, h, [&](cairo_t* cr) {
        const double m = 4;
        const auto path = [&](double dy) {
            if (shape == ButtonShape::Round) {
                ellipse(cr, w / 2.0, h / 2.0 + dy, w / 2.0 - m, h / 2.0 - m - 3);
            } else {
                // The 3 taken off the height makes room for the rim: at h 100 the face spans 4 to
                // 93 and the rim 7 to 96.
                roundedRect(cr, m, m + dy, w - 2 * m, h - 2 * m - 3, std::min(w, h) * 0.25);
            }
        };
        // A darker rim below the face gives the button its depth.
        path(3);
        setColour(cr, face.darker(0.45));
        cairo_fill_preserve(cr);
        inkLine(cr, kOutline);
        path(0);
        litFill(cr, face, 0, 0, w, h, kOutline);
        gloss(cr, w * 0.36, h * 0.3, w * 0.26, h * 0.14, 0.5);
        icon(cr);
    });
}

Picture captionButton(int w, int h, const Rgb& face, const std::string& caption, double size)
{
    return buttonPicture(w, h, ButtonShape::Rounded, face, [&](cairo_t* cr) {
        // Must come before drawCaption, which measures with the font set on cr; the size is used
        // as given, not fitted to w.
        selectFace(cr, Face::SansBold, size);
        drawCaption(cr, caption, w / 2.0, h / 2.0 - 1, { 1, 1, 1 },
            { palette::outline.r, palette::outline.g, palette::outline.b }, 2.5);
    });
}

Picture disabledTwin(const Picture& picture)
{
    return picture.greyed(0.35);
}

void iconCross(cairo_t* cr, double cx, double cy, double r)
{
    // Both bars go into one path, so all the ink is laid before any white and no dark line cuts
    // through the crossing.
    for (const double s : { -1.0, 1.0 }) {
        cairo_move_to(cr, cx - r, cy - s * r);
        cairo_line_to(cr, cx + r, cy + s * r);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.55 + 5);
    setColour(cr, palette::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.55);
    setColour(cr, palette::white);
    cairo_stroke(cr);
}

void iconTick(cairo_t* cr, double cx, double cy, double r)
{
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx - r * 0.25, cy + r * 0.7);
    cairo_line_to(cr, cx + r, cy - r * 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The ink is 5 wider than the white, so 2.5 shows on each side: at r 20, 15 under 10.
    cairo_set_line_width(cr, r * 0.5 + 5);
    setColour(cr, palette::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.5);
    setColour(cr, palette::white);
    cairo_stroke(cr);
}

} // namespace assetgen
