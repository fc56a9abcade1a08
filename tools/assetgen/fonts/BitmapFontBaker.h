// Baking a bitmap font (AngelCode text .fnt plus one page picture) from a TrueType font,
// with an outline, a soft drop shadow and a vertical gradient in the fill.
#pragma once

#include "Palette.h"

#include <filesystem>
#include <string>

namespace assetgen::fonts {

struct BitmapFontStyle {
    int pixelSize;
    // Outline thickness around each glyph, in pixels.
    double outline;
    Rgb fillTop, fillBottom, outlineColor;
    // The shadow is the outlined shape moved down by this many pixels.
    int shadowDrop;
    double shadowOpacity;
};

struct BitmapFontSpec {
    // "level_numbers" makes "level_numbers.fnt" and "level_numbers.png".
    std::string name;
    // The characters to bake (ASCII).
    std::string characters;
    BitmapFontStyle style;
};

// Writes the .fnt and its page into `folder`; false with `error` set when the font cannot be
// read or a character is missing from it.
bool bakeBitmapFont(const std::filesystem::path& ttf, const BitmapFontSpec& font, const std::filesystem::path& folder,
    std::string& error);

} // namespace assetgen::fonts
