// Contact-sheet layout.
#include "ContactSheet.h"

#include "Text.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Draws a title line and then a grid of equal cells, filled row by row in the map's name order.
// Each cell gets a checkerboard, the picture centred on it and a label with name and size. The
// constants are in pixels and together fix both the sheet's size and each cell's place.
constexpr int kCell = 210;
// Leaves 10 pixels on each side of a 210 cell; the offsets of 10 in contactSheet match that
// margin.
constexpr int kPictureBox = 190;
constexpr int kLabel = 30;
constexpr int kColumns = 8;
constexpr int kHeader = 40;

// The clip trims the last squares when w or h is no multiple of 10. Save and restore must enclose
// it, or everything drawn later would be clipped to this box too.
void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            const double v = ((i + j) % 2 == 0) ? 0.82 : 0.68;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}
} // namespace

Picture contactSheet(const std::string& title, const std::map<std::string, Picture>& pictures)
{
    const int count = static_cast<int>(pictures.size());
    // At least one column, so that an empty map divides by one below and gives a sheet with just
    // the header.
    const int columns = std::min(kColumns, std::max(1, count));
    // Rounds up: 17 pictures in 8 columns give (17 + 7) / 8 = 3 rows, and a height of 40 + 3 * 240
    // = 760.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * kCell, height = kHeader + rows * (kCell + kLabel);
    return paint(width, height, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
        cairo_paint(cr);
        selectFace(cr, Face::SansBold, 20);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 10, 28);
        cairo_show_text(cr, (title + "  (" + std::to_string(count) + " pictures)").c_str());
        int index = 0;
        for (const auto& [name, picture] : pictures) {
            const int x = (index % columns) * kCell, y = kHeader + (index / columns) * (kCell + kLabel);
            ++index;
            checkerboard(cr, x + 10, y + 10, kPictureBox, kPictureBox);
            // The 1.0 keeps small pictures from being enlarged. A 380 x 100 picture gets 0.5,
            // becomes 190 x 50 and sits 70 pixels below the top of its box.
            const double scale
                = std::min({ 1.0, double(kPictureBox) / picture.width(), double(kPictureBox) / picture.height() });
            cairo_save(cr);
            cairo_translate(cr, x + 10 + (kPictureBox - picture.width() * scale) / 2,
                y + 10 + (kPictureBox - picture.height() * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            selectFace(cr, Face::Sans, 10);
            cairo_set_source_rgb(cr, 1, 1, 1);
            const std::string label
                = name + "  " + std::to_string(picture.width()) + "x" + std::to_string(picture.height());
            cairo_move_to(cr, x + 10, y + kPictureBox + 24);
            cairo_show_text(cr, label.c_str());
        }
    });
}

} // namespace assetgen
