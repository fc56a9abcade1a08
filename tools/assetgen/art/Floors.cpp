// The floor atlases: normal, hole (open and filled), ice, teleport with its marks, flame floor with
// its vents, switch (off and on), switch-linked floor, the crack pieces and the placement mask.
#include "Families.h"

#include "Draw.h"
#include "art/Tile.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The tile sizes again as doubles, so that halves and fractions of them in the drawing code are
// not cut to whole numbers. The integer originals are still used for picture sizes.
constexpr double W = kTileWidth;
constexpr double H = kTileHeight;
constexpr double D = kTileDepth;
constexpr int kVariants = 4;
// A floor picture holds the top diamond with the tile's side faces below it, hence height plus
// depth.
const int kPictureHeight = kTileHeight + kTileDepth;

std::string numbered(const std::string& stem, int n, const std::string& suffix = "")
{
    return stem + std::to_string(n) + suffix + ".png";
}

Picture tile(int chapter, const DrawFn& top)
{
    // The sides go first so that the top, with its rim, covers the edge where they meet. The top
    // callback draws in whole-picture coordinates, with the diamond starting at y = 0.
    return paint(kTileWidth, kPictureHeight, [&](cairo_t* cr) {
        drawTileSides(cr, chapter, D);
        top(cr);
    });
}

void normalTop(cairo_t* cr, int chapter, int variant)
{
    // The plain floor is also the base of the pit, teleport, flame, switch and link tops, so a
    // change here shows in all of them.
    drawTileTop(cr, chapter, variant);
    drawTileRim(cr);
}

// An open pit inside the tile's rim; `fill` draws what lies in it (nothing for an open hole).
void pitTop(cairo_t* cr, int chapter, int variant, const DrawFn& fill)
{
    normalTop(cr, chapter, variant);
    const double inset = 22;
    cairo_save(cr);
    // The inner diamond is both the clip and the first shape filled, which is why the clip
    // preserves the path. Everything up to the restore is cut off at the pit's edge.
    tileDiamond(cr, inset);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inset / 2, 0, H - inset / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.03, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.10, 0.07);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The pit's two far walls, catching a little light.
    const ChapterColours c = chapterColours(chapter);
    // k is the size of the inner diamond relative to the tile. It puts the left corner exactly at
    // the inset, x = 22, and the right one at W - 22, so the walls start where the clip does.
    const double k = 1 - 2 * inset / W;
    const double top = H / 2 - H * k / 2, left = W / 2 - W * k / 2, right = W / 2 + W * k / 2;
    polygon(cr, { { left, H / 2 }, { W / 2, top }, { W / 2, top + 34 }, { left + 30, H / 2 + 10 } });
    setColour(cr, c.groundDark.darker(0.35));
    cairo_fill(cr);
    polygon(cr, { { W / 2, top }, { right, H / 2 }, { right - 30, H / 2 + 10 }, { W / 2, top + 34 } });
    setColour(cr, c.groundDark.darker(0.55));
    cairo_fill(cr);
    // The contents are drawn over the walls and still under the clip, so a block or mattress
    // larger than the opening is trimmed to it and cannot spill onto the rim.
    fill(cr);
    cairo_restore(cr);
    // The edge is drawn after the restore; under the clip the outer half of the line would be
    // lost. The path has to be built again because the fills have used it up.
    tileDiamond(cr, inset);
    inkLine(cr, 2.5);
}

void blockInPit(cairo_t* cr)
{
    // The top of a stone block that dropped in, sitting a little below the rim.
    diamond(cr, W / 2, H / 2 + 8, W * 0.7, H * 0.7);
    litFill(cr, palette::rock, W * 0.2, H * 0.2, W * 0.8, H * 0.9, 2.5);
    // The seed is fixed, so the block looks the same in every variant and chapter.
    Rng rng("pit_block");
    cairo_save(cr);
    diamond(cr, W / 2, H / 2 + 8, W * 0.7, H * 0.7);
    cairo_clip(cr);
    speckle(cr, rng, 0, 0, W, H, 60, 1.5, palette::rockDark, 0.5);
    cairo_restore(cr);
}

void mattressInPit(cairo_t* cr)
{
    // The air mattress wedged into the hole: plump orange tubes.
    for (int i = 0; i < 4; ++i) {
        // t takes the values -0.375, -0.125, 0.125 and 0.375, which moves the tubes by 30 to the
        // right and 15 up each time, from lower left to upper right. They are 34 in half-width, so
        // each overlaps the one before and the row has no gaps.
        const double t = (i - 1.5) / 4.0;
        ellipse(cr, W / 2 + t * 120, H / 2 + 6 - t * 60, 34, 26);
        litFill(cr, palette::buttonOrange, W / 2 + t * 120 - 30, H / 2 - 20 - t * 60, W / 2 + t * 120 + 30,
            H / 2 + 30 - t * 60, 2.5);
        gloss(cr, W / 2 + t * 120 - 10, H / 2 - 6 - t * 60, 12, 6, 0.6);
    }
}

void iceTop(cairo_t* cr, int variant)
{
    tileDiamond(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(W * 0.15, 0, W * 0.8, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.5, palette::ice.r, palette::ice.g, palette::ice.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::iceDark.r, palette::iceDark.g, palette::iceDark.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The variant seeds the streaks, cracks and flecks, which all draw from this one sequence.
    // Adding a random call among them changes everything painted after it.
    Rng rng("ice" + std::to_string(variant));
    cairo_save(cr);
    tileDiamond(cr);
    cairo_clip(cr);
    // Only even variants show the frozen block. It takes no random numbers and is painted before
    // the streaks, so the shine lies over it.
    if (variant % 2 == 0) {
        // A block frozen under the ice shows through.
        diamond(cr, W / 2, H / 2 + 4, W * 0.62, H * 0.62);
        setColour(cr, palette::rock, 0.35);
        cairo_fill(cr);
    }
    // Streaks of shine and frost cracks.
    for (int i = 0; i < 3; ++i) {
        const double x = 50 + i * 50 + rng.range(-10, 10);
        cairo_move_to(cr, x, 30 + i * 6);
        cairo_line_to(cr, x + 40, 20 + i * 6);
        cairo_line_to(cr, x + 90, 60 + i * 6);
        cairo_line_to(cr, x + 50, 70 + i * 6);
        cairo_close_path(cr);
        setColour(cr, palette::white, 0.28);
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        // Each crack is a short walk of three steps. It starts at least 40 in from the sides and
        // 30 from top and bottom, and the clip trims whatever still leaves the diamond.
        double x = rng.range(40, W - 40), y = rng.range(30, H - 30);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 3; ++k) {
            x += rng.range(-20, 20);
            y += rng.range(-8, 8);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 1.5);
        setColour(cr, palette::white, 0.8);
        cairo_stroke(cr);
    }
    speckle(cr, rng, 0, 0, W, H, 30, 1.5, palette::white, 0.9);
    cairo_restore(cr);
    // The rim comes after the restore so that the clip cannot cut into it.
    drawTileRim(cr, 0.8);
}

Picture iceTile(int variant)
{
    // Ice does not go through tile() because its sides have the colours of ice and not those of
    // the chapter. The left face is the lighter of the two, and the picture is the same for every
    // chapter.
    return paint(kTileWidth, kPictureHeight, [&](cairo_t* cr) {
        polygon(cr, { { 0, H / 2 }, { W / 2, H }, { W / 2, H + D }, { 0, H / 2 + D } });
        litFill(cr, palette::ice.darker(0.05), 0, H / 2, W / 2, H + D, 2.5);
        polygon(cr, { { W / 2, H }, { W, H / 2 }, { W, H / 2 + D }, { W / 2, H + D } });
        litFill(cr, palette::iceDark, W / 2, H / 2, W, H + D, 2.5);
        iceTop(cr, variant);
    });
}

// Concentric rune ring, drawn flat on the floor (an ellipse twice as wide as high).
void runeRing(cairo_t* cr, double cx, double cy, double rx, const Rgb& colour, double alpha, double line)
{
    const double ry = rx / 2;
    for (int ring = 0; ring < 2; ++ring) {
        // The second ring is 0.72 of the first. The rune marks below sit at 0.86, halfway between
        // the two.
        const double k = ring == 0 ? 1.0 : 0.72;
        ellipse(cr, cx, cy, rx * k, ry * k);
        cairo_set_line_width(cr, line);
        setColour(cr, colour, alpha);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // The extra eighth of pi turns the eight marks by 22.5 degrees, so none of them falls on
        // the ring's horizontal or vertical axis.
        const double a = i * M_PI / 4 + M_PI / 8;
        const double x = cx + std::cos(a) * rx * 0.86, y = cy + std::sin(a) * ry * 0.86;
        diamond(cr, x, y, 9, 6);
        setColour(cr, colour, alpha);
        cairo_fill(cr);
    }
}

void teleportTop(cairo_t* cr, int chapter, int variant)
{
    // The floor underneath is always variant 1; what the variant changes is the rune colour, by
    // odd and even. teleportMark picks its colour the same way, so the two choices must be changed
    // together.
    normalTop(cr, chapter, 1);
    const Rgb stone = chapterColours(chapter).wallDark;
    ellipse(cr, W / 2, H / 2, 92, 46);
    litFill(cr, stone.lighter(0.1), W / 2 - 92, H / 2 - 46, W / 2 + 92, H / 2 + 46, 2.5);
    const Rgb rune = variant % 2 == 0 ? palette::crystal.mix(palette::leaf, 0.4) : palette::crystal;
    runeRing(cr, W / 2, H / 2, 80, rune.darker(0.45), 0.9, 3);
}

Picture teleportMark(int variant, bool bright)
{
    // Anchored at its middle bottom 35 below the floor's middle; its ring lies on the floor's
    // centre, 55 above the picture's bottom.
    const int w = 184, h = 112;
    return paint(w, h, [&](cairo_t* cr) {
        const double cx = w / 2.0, cy = h - 55.0;
        const Rgb rune = variant % 2 == 0 ? palette::crystal.mix(palette::leaf, 0.4) : palette::crystal;
        if (bright) {
            softGlow(cr, cx, cy, 90, 50, palette::white, 0.9);
            // The bright mark draws a white ring 5 wide and then the coloured one 3 wide over it,
            // leaving a white edge of 1 on each side.
            runeRing(cr, cx, cy, 80, palette::white, 1.0, 5);
            runeRing(cr, cx, cy, 80, rune, 0.9, 3);
        } else {
            softGlow(cr, cx, cy, 84, 44, rune, 0.35);
            runeRing(cr, cx, cy, 80, rune, 0.95, 3);
        }
    });
}

void flameTop(cairo_t* cr, int chapter, int variant)
{
    // Only two base floors are used: variant 1 keeps its own and all the others stand on variant
    // 4.
    normalTop(cr, chapter, variant == 1 ? 1 : 4);
    // An iron plate around the vent.
    ellipse(cr, W / 2, H / 2, 70, 35);
    litFill(cr, palette::metalDark, W / 2 - 70, H / 2 - 35, W / 2 + 70, H / 2 + 35, 2.5);
    ellipse(cr, W / 2, H / 2, 60, 30);
    setColour(cr, palette::ink, 0.5);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        // Six bolts, 60 degrees apart, on an ellipse of 65 by 32.5. That is the middle of the iron
        // ring left between the plate, 70 by 35, and the dark opening, 60 by 30.
        ellipse(cr, W / 2 + std::cos(a) * 65, H / 2 + std::sin(a) * 32.5, 3, 2);
        setColour(cr, palette::metal.lighter(0.3));
        cairo_fill(cr);
    }
}

// The vent grate: `hot` glows. Anchored at its middle bottom, `offset` below the floor's middle:
// its centre lies on the floor's centre.
Picture flameVent(int variant, bool hot)
{
    const int offset = variant == 1 ? 8 : 25;
    const int w = 124;
    // The vent's bottom lies offset + half the picture height below the floor picture's top,
    // and the floor's centre 64 below that top.
    const double rise = kPictureHeight / 2.0 + offset - 64.0;
    // The 32 added above the centre leaves room for the grate's half-height of 27 and its stroke.
    // As rise is cut to a whole number here but not in y, the centre stays exactly rise above the
    // bottom.
    const int h = static_cast<int>(rise) + 32;
    return paint(w, h, [&](cairo_t* cr) {
        const double cx = w / 2.0, y = h - rise;
        if (hot) {
            fireGlow(cr, cx, y, 62, 32, palette::fireCore, palette::fireMid, palette::fireEdge, 1.0);
        }
        // Five slanting bars, 20 apart, are clipped to the grate's ellipse. The save and restore
        // inside the loop lift the clip each time, and the frame after the loop is stroked
        // unclipped at its full width.
        for (int i = -2; i <= 2; ++i) {
            cairo_save(cr);
            ellipse(cr, cx, y, 56, 27);
            cairo_clip(cr);
            cairo_move_to(cr, cx + i * 20 - 30, y - 30);
            cairo_line_to(cr, cx + i * 20 + 30, y + 30);
            cairo_set_line_width(cr, 6);
            setColour(cr, hot ? palette::fireEdge.darker(0.3) : palette::metalDark.darker(0.3));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        ellipse(cr, cx, y, 56, 27);
        cairo_set_line_width(cr, 5);
        setColour(cr, hot ? palette::fireMid : palette::metal);
        cairo_stroke_preserve(cr);
        inkLine(cr, 2);
    });
}

void switchTop(cairo_t* cr, int chapter, int variant, bool on)
{
    normalTop(cr, chapter, 1);
    const Rgb lamp = on ? palette::buttonGreen.lighter(0.2) : palette::buttonRed.darker(0.1);
    // The plate stands 12 high when off and sinks to 3 when on. Plate, lamp, glow and gloss all
    // subtract the same lift, so they move together, while the socket stays where it is.
    const double lift = on ? 3 : 12;
    // Socket, then the plate standing `lift` above it.
    ellipse(cr, W / 2, H / 2 + 6, 66, 33);
    setColour(cr, palette::ink, 0.45);
    cairo_fill(cr);
    cairo_save(cr);
    // The plate's side is a rectangle between the centres of the lower and upper ellipses. Their
    // curves round off its bottom and cover its top, so together the three shapes read as a short
    // cylinder.
    cairo_rectangle(cr, W / 2 - 60, H / 2 - lift, 120, lift + 4);
    setColour(cr, palette::metalDark);
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, W / 2, H / 2 + 4, 60, 30);
    setColour(cr, palette::metalDark);
    cairo_fill(cr);
    ellipse(cr, W / 2, H / 2 + 4 - lift, 60, 30);
    litFill(cr, palette::metal, W / 2 - 60, H / 2 - 30 - lift, W / 2 + 60, H / 2 + 30 - lift, 2.5);
    // Even variants have a slightly smaller lamp, 23.4 by 11.7 in place of 26 by 13.
    const double gem = variant % 2 == 0 ? 0.9 : 1.0;
    ellipse(cr, W / 2, H / 2 + 4 - lift, 26 * gem, 13 * gem);
    litFill(cr, lamp, W / 2 - 26, H / 2 - 10 - lift, W / 2 + 26, H / 2 + 17 - lift, 2);
    if (on) {
        softGlow(cr, W / 2, H / 2 + 4 - lift, 50, 25, palette::buttonGreen.lighter(0.5), 0.6);
    }
    gloss(cr, W / 2 - 8, H / 2 - 2 - lift, 8, 4, 0.7);
}

void linkTop(cairo_t* cr, int chapter, int variant)
{
    normalTop(cr, chapter, variant);
    // Glowing corner studs mark a floor that rises and sinks with a switch.
    const Point corners[] = { { W / 2, 14 }, { W - 26, H / 2 }, { W / 2, H - 14 }, { 26, H / 2 } };
    for (const Point& p : corners) {
        softGlow(cr, p.x, p.y, 16, 9, palette::buttonGreen.lighter(0.3), 0.7);
        diamond(cr, p.x, p.y, 14, 8);
        inkFill(cr, palette::buttonGreen, 1.5);
    }
    tileDiamond(cr, 10);
    cairo_set_line_width(cr, 2);
    setColour(cr, palette::buttonGreen.darker(0.2), 0.7);
    const double dash[] = { 10, 8 };
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is part of the context and outlives the stroke, so it is cleared to keep
    // later lines solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The crack pieces of a floor that breaks into a hole: each a cut of the tile top whose bounding
// box's corner (bottom-left, or bottom-right for piece 4) is where the game anchors it.
const std::vector<Point> kPieces[6] = {
    { { 12, 64 }, { 50, 46 }, { 81, 44 }, { 112, 68 }, { 118, 78 }, { 107, 91 }, { 95, 108 }, { 40, 84 } },
    { { 30, 78 }, { 70, 80 }, { 107, 100 }, { 118, 121 }, { 90, 108 }, { 50, 90 } },
    { { 89, 106 }, { 107, 91 }, { 140, 88 }, { 170, 98 }, { 128, 125 } },
    { { 178, 30 }, { 240, 62 }, { 236, 70 }, { 160, 111 }, { 150, 100 }, { 170, 88 }, { 196, 66 }, { 150, 58 } },
    { { 112, 68 }, { 150, 58 }, { 196, 66 }, { 176, 84 }, { 140, 88 }, { 107, 91 }, { 118, 78 } },
    { { 128, 6 }, { 178, 30 }, { 150, 58 }, { 112, 68 }, { 81, 44 }, { 100, 22 } },
};

Picture crackPiece(int chapter, int index)
{
    const std::vector<Point>& poly = kPieces[index];
    // The bounds start out beyond any tile coordinate, so the first point replaces all four. For
    // the first piece they end as x 12 to 118 and y 44 to 108, a picture of 106 by 64.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Point& p : poly) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return paint(static_cast<int>(maxX - minX), static_cast<int>(maxY - minY), [&](cairo_t* cr) {
        // The shift puts the corner of the bounding box at the picture's origin while the drawing
        // below keeps using tile coordinates. The cut therefore shows the very part of the floor
        // it covers, and the pieces fit together when placed.
        cairo_translate(cr, -minX, -minY);
        cairo_save(cr);
        polygon(cr, poly);
        cairo_clip(cr);
        drawTileTop(cr, chapter, 1);
        cairo_restore(cr);
        // Clipping used up the path, so it is built again for the edge. The outline is drawn
        // outside the clip, which would have taken away its outer half.
        polygon(cr, poly);
        inkLine(cr, 2.5);
    });
}

} // namespace

void addFloors(Atlas& atlas, int chapter)
{
    // One call fills the atlas for one chapter with 14 pictures for each of the four variants. The
    // tops differ by callback only, and tile() puts the chapter's sides under all but the ice.
    for (int v = 1; v <= kVariants; ++v) {
        atlas.add(numbered("lower_normal", v), tile(chapter, [&](cairo_t* cr) { normalTop(cr, chapter, v); }));
        atlas.add(
            numbered("lower_hole", v), tile(chapter, [&](cairo_t* cr) { pitTop(cr, chapter, v, [](cairo_t*) {}); }));
        atlas.add(numbered("lower_hole", v, "_block"),
            tile(chapter, [&](cairo_t* cr) { pitTop(cr, chapter, v, blockInPit); }));
        atlas.add(numbered("lower_hole", v, "_airmattress"),
            tile(chapter, [&](cairo_t* cr) { pitTop(cr, chapter, v, mattressInPit); }));
        atlas.add(numbered("lower_ice", v), iceTile(v));
        atlas.add(numbered("lower_teleport", v), tile(chapter, [&](cairo_t* cr) { teleportTop(cr, chapter, v); }));
        atlas.add(numbered("lower_teleport", v, "_mark1"), teleportMark(v, false));
        atlas.add(numbered("lower_teleport", v, "_mark2"), teleportMark(v, true));
        atlas.add(numbered("lower_flame", v), tile(chapter, [&](cairo_t* cr) { flameTop(cr, chapter, v); }));
        atlas.add(numbered("lower_flame", v, "_hole1"), flameVent(v, false));
        atlas.add(numbered("lower_flame", v, "_hole2"), flameVent(v, true));
        atlas.add(
            numbered("lower_switch_off", v), tile(chapter, [&](cairo_t* cr) { switchTop(cr, chapter, v, false); }));
        atlas.add(numbered("lower_switch_on", v), tile(chapter, [&](cairo_t* cr) { switchTop(cr, chapter, v, true); }));
        atlas.add(numbered("lower_switch_link", v), tile(chapter, [&](cairo_t* cr) { linkTop(cr, chapter, v); }));
    }
    for (int i = 0; i < 6; ++i) {
        // File numbers start at 1 and the table at 0, so lower_normal_piece4 is the polygon at
        // index 3. The pieces are cut from floor variant 1 whichever variant is breaking.
        atlas.add(numbered("lower_normal_piece", i + 1), crackPiece(chapter, i));
    }
    // The mask covers the top alone, so its picture leaves out the side depth. The inset of 2
    // keeps the white just inside the tile's edge.
    atlas.add("lower_mask.png", paint(kTileWidth, kTileHeight, [](cairo_t* cr) {
        tileDiamond(cr, 2);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }));
}

} // namespace assetgen
