// Title lettering and small shared icons for the interface families.
#pragma once

#include "Draw.h"
#include "Picture.h"
#include "Text.h"

#include <string>

namespace assetgen {

// A word picture: bold letters in `fill` with a thick ink outline and a soft drop shadow.
[[nodiscard]] Picture wordArt(
    const std::string& text, double size, const Rgb& fill, Face face = Face::SansBold, int padding = 16);
// Draws such lettering centred on (cx, cy) into an existing picture.
void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill,
    Face face = Face::SansBold);

// A gold trophy cup centred on (cx, cy), about 2r tall.
void drawCup(cairo_t* cr, double cx, double cy, double r);
// A five-point star, filled (or an empty slot).
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled);
// A glowing crystal gem, about 2r tall, of colour `c`.
void drawCrystal(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
// A parchment panel with a wooden frame.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius);

} // namespace assetgen
