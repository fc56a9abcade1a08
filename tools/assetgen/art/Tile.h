// The floor tile's surfaces, shared by the floor family and the stage thumbnails: the top
// diamond (0..256 x 0..128) and the two front faces below it.
#pragma once

#include "Draw.h"

namespace assetgen {

// Stone top of a normal floor of that chapter and variant (1 flagstone, 2 four slabs,
// 3 worn and cracked, 4 with an engraved inlay; higher variants repeat them).
void drawTileTop(cairo_t* cr, int chapter, int variant);
// The two front faces, `depth` tall, under the diamond.
void drawTileSides(cairo_t* cr, int chapter, double depth);
// The diamond's rim: a light upper-left edge and a dark lower-right edge.
void drawTileRim(cairo_t* cr, double alpha = 1.0);
// Adds the diamond path of the tile top, shrunk by `inset` points toward its centre.
void tileDiamond(cairo_t* cr, double inset = 0);

} // namespace assetgen
