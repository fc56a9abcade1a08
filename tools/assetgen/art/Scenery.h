// Landscape pieces for the large pictures (stage backgrounds, title, intro, ending): skies,
// rolling hills, temple silhouettes and jungle foliage, all in the shared palette.
#pragma once

#include "Draw.h"

namespace assetgen {

void drawSky(cairo_t* cr, double w, double h, const Rgb& top, const Rgb& bottom);
// A band of hills whose ridge wanders around `ridge` (y), filled down to `bottom`.
void drawHills(
    cairo_t* cr, Rng& rng, double w, double ridge, double bottom, double roughness, const Rgb& colour, double line = 0);
// A stepped temple, its base centred on (cx, baseY), `w` wide at the bottom.
void drawTemple(cairo_t* cr, double cx, double baseY, double w, const Rgb& stone, double line = kOutline);
// A round-crowned jungle tree (trunk foot at (x, y), about `size` tall).
void drawTree(cairo_t* cr, Rng& rng, double x, double y, double size, const Rgb& leaves, double line = kOutline);
// A fan of big jungle leaves rooted at (x, y).
void drawFronds(cairo_t* cr, Rng& rng, double x, double y, double size, double direction, const Rgb& leaves);
// The fox at `scale` with its feet at (x, y).
struct FoxPose;
void drawFoxAt(cairo_t* cr, const FoxPose& pose, double x, double y, double scale);

} // namespace assetgen
