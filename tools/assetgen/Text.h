// Lettering on pictures (button captions, logos, titles) with the DejaVu and Nanum faces loaded
// from their files, so the same file always gives the same glyphs.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Display is the game's one display lettering (the title logo, "To be continued...", the
// failure notice): a fat, brush-like hand.
enum class Face { Sans, SansBold, Display, Hangul };

// The font file of a face (from a Debian font package).
[[nodiscard]] const char* faceFile(Face face);
// Selects the face and size on `cr`; throws AssetFailure when the font file is missing.
void selectFace(cairo_t* cr, Face face, double size);

struct TextBox {
    double width = 0;
    double height = 0; // ascent + descent of the face
    double ascent = 0;
};
[[nodiscard]] TextBox measureText(cairo_t* cr, const std::string& utf8);

// Adds the text's outline path centred on (cx, cy) (the box centre, not the baseline).
void textPathCentred(cairo_t* cr, const std::string& utf8, double cx, double cy);

// A caption: filled with `fill`, ringed by an outline `outlineWidth` wide; colours 0..1 RGB.
struct Ink {
    double r, g, b;
};
void drawCaption(
    cairo_t* cr, const std::string& utf8, double cx, double cy, Ink fill, Ink outline, double outlineWidth);

} // namespace assetgen
