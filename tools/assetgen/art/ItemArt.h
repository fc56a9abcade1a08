// The player items drawn at any size: on the field, on the panel buttons, in the tutorial and
// hint pictures. Each draws centred on cx with its base on `bottom`; `s` is the scale (1 = field).
#pragma once

#include <cairo.h>

namespace assetgen {

void drawDynamite(cairo_t* cr, double cx, double bottom, double s, bool big, bool broken);
void drawIceTank(cairo_t* cr, double cx, double bottom, double s, int broken); // 0 whole, 1..3
void drawIceTankCap(cairo_t* cr, double cx, double bottom, double s);
void drawMattress(cairo_t* cr, double cx, double bottom, double s);
// stage 1 flat, 2 and 3 inflating and inflated, 4 burst.
void drawAirBlocker(cairo_t* cr, double cx, double bottom, double s, int stage);
void drawPrismItem(cairo_t* cr, double cx, double bottom, double s);
void drawJackhammer(cairo_t* cr, double cx, double bottom, double s);
// The whole drone as one picture (panel button, hint and tutorial).
void drawDroneWhole(cairo_t* cr, double cx, double bottom, double s);
void drawDroneBody(cairo_t* cr, double cx, double bottom, double s);

} // namespace assetgen
