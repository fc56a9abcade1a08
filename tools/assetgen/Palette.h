// The one palette of every generated picture (and of the particle textures): storybook colours,
// warm temple ruins for chapter 1, jungle greens for chapter 2. Colours are 0..1 RGB.
#pragma once

#include <algorithm>

namespace assetgen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb bytes(int red, int green, int blue) { return { red / 255.0, green / 255.0, blue / 255.0 }; }
    // Toward white by t (0..1).
    [[nodiscard]] constexpr Rgb lighter(double t) const
    {
        return { r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t };
    }
    // Toward black by t (0..1).
    [[nodiscard]] constexpr Rgb darker(double t) const { return { r * (1 - t), g * (1 - t), b * (1 - t) }; }
    [[nodiscard]] constexpr Rgb mix(const Rgb& other, double t) const
    {
        return { r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t };
    }
};

namespace palette {

// Lines and light.
inline constexpr Rgb outline = Rgb::bytes(58, 36, 24); // the dark brown ink around every shape
inline constexpr Rgb ink = Rgb::bytes(40, 26, 18); // text and deepest shadows
inline constexpr Rgb white = Rgb::bytes(255, 255, 255);
inline constexpr Rgb cream = Rgb::bytes(255, 246, 222);
inline constexpr Rgb shadow = Rgb::bytes(40, 24, 14); // cast shadows, drawn translucent

// Chapter 1: temple ruins.
inline constexpr Rgb sand = Rgb::bytes(236, 200, 140);
inline constexpr Rgb sandDark = Rgb::bytes(196, 150, 92);
inline constexpr Rgb terracotta = Rgb::bytes(200, 104, 62);
inline constexpr Rgb terracottaDark = Rgb::bytes(150, 70, 44);
inline constexpr Rgb ochre = Rgb::bytes(210, 152, 40); // the chapter 1 map colour
inline constexpr Rgb templeStone = Rgb::bytes(214, 178, 128);
inline constexpr Rgb templeStoneDark = Rgb::bytes(160, 120, 80);

// Chapter 2: jungle.
inline constexpr Rgb leaf = Rgb::bytes(168, 204, 26); // the chapter 2 map colour
inline constexpr Rgb leafDark = Rgb::bytes(70, 128, 30);
inline constexpr Rgb moss = Rgb::bytes(120, 170, 60);
inline constexpr Rgb jungleStone = Rgb::bytes(150, 164, 132);
inline constexpr Rgb jungleStoneDark = Rgb::bytes(92, 108, 84);
inline constexpr Rgb jungleSoil = Rgb::bytes(124, 96, 60);

// Materials.
inline constexpr Rgb rock = Rgb::bytes(160, 150, 140);
inline constexpr Rgb rockDark = Rgb::bytes(104, 96, 92);
inline constexpr Rgb wood = Rgb::bytes(196, 132, 72);
inline constexpr Rgb woodDark = Rgb::bytes(128, 78, 40);
inline constexpr Rgb bark = Rgb::bytes(120, 84, 52);
inline constexpr Rgb metal = Rgb::bytes(150, 170, 186);
inline constexpr Rgb metalDark = Rgb::bytes(84, 98, 116);
inline constexpr Rgb gold = Rgb::bytes(250, 200, 60);
inline constexpr Rgb goldDark = Rgb::bytes(196, 132, 24);
inline constexpr Rgb ice = Rgb::bytes(190, 232, 250);
inline constexpr Rgb iceDark = Rgb::bytes(110, 176, 220);
inline constexpr Rgb crystal = Rgb::bytes(120, 220, 255);
inline constexpr Rgb crystalDeep = Rgb::bytes(40, 120, 210);
inline constexpr Rgb laserRed = Rgb::bytes(255, 60, 70);
inline constexpr Rgb gunpowder = Rgb::bytes(60, 56, 60);
inline constexpr Rgb rubber = Rgb::bytes(230, 70, 90);

// The fox.
inline constexpr Rgb foxOrange = Rgb::bytes(242, 128, 38);
inline constexpr Rgb foxOrangeDark = Rgb::bytes(196, 86, 24);
inline constexpr Rgb foxWhite = Rgb::bytes(255, 248, 236);
inline constexpr Rgb foxDark = Rgb::bytes(70, 40, 30); // paws, ear tips, nose

// Effects: warm fire and cool magic, most drawn for additive blending.
inline constexpr Rgb fireCore = Rgb::bytes(255, 250, 210);
inline constexpr Rgb fireMid = Rgb::bytes(255, 190, 60);
inline constexpr Rgb fireEdge = Rgb::bytes(240, 80, 20);
inline constexpr Rgb smoke = Rgb::bytes(250, 250, 250); // white smoke, tinted by the game
inline constexpr Rgb magic = Rgb::bytes(150, 230, 255);

// Interface.
inline constexpr Rgb buttonGreen = Rgb::bytes(120, 196, 64);
inline constexpr Rgb buttonRed = Rgb::bytes(228, 84, 72);
inline constexpr Rgb buttonBlue = Rgb::bytes(72, 160, 228);
inline constexpr Rgb buttonOrange = Rgb::bytes(246, 156, 40);
inline constexpr Rgb panel = Rgb::bytes(250, 232, 196);
inline constexpr Rgb panelDark = Rgb::bytes(176, 124, 72);

} // namespace palette

// A chapter's ground, wall and accent colours.
struct ChapterColours {
    Rgb ground, groundDark, wall, wallDark, accent, accentDark, trim;
};

[[nodiscard]] constexpr ChapterColours chapterColours(int chapter)
{
    using namespace palette;
    if (chapter == 2) {
        return { moss, leafDark, jungleStone, jungleStoneDark, leaf, leafDark, jungleSoil };
    }
    return { sand, sandDark, templeStone, templeStoneDark, terracotta, terracottaDark, ochre };
}

} // namespace assetgen
