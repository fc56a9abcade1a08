// The large pictures: stage backgrounds, the title, the intro story, the ending book, the tutorial
// pages and buttons, and the big fox pictures shown as plain images.
#include "Families.h"

#include "Draw.h"
#include "Failure.h"
#include "Svg.h"
#include "art/Button.h"
#include "art/FoxRig.h"
#include "art/ItemArt.h"
#include "art/Lettering.h"
#include "art/Scenery.h"
#include "art/Tile.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace assetgen {

namespace {

using namespace palette;

// Draws sixteen thin wedges from (cx, cy), one every 22.5 degrees. Each is about 8 degrees wide,
// so they touch only at the centre and their translucent white does not build up between
// neighbours.
void sunRays(cairo_t* cr, double cx, double cy, double r, double alpha)
{
    for (int i = 0; i < 16; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 8);
        polygon(cr, { { 0, 0 }, { -r * 0.07, -r }, { r * 0.07, -r } });
        setColour(cr, white, alpha);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A soft vignette, darkening towards `edge` at the corners, keeps the play field the brightest
// thing on screen.
void vignette(cairo_t* cr, double w, double h, const Rgb& edge, double alpha)
{
    // Clear within 0.3 h of the middle, reaching full `alpha` at 0.7 w. On a 1400 x 700 picture
    // that is 210 and 980 pixels, while a corner is about 783 away, so an alpha of 0.45 comes to
    // about 0.33 there.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, alpha);
    cairo_set_source(cr, g);
    // Paints everything inside the current clip, so it has to come after the whole scene.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Painted from back to front: sky, sun, far hills, temples, near hills, then the vignette over all
// of them. The order of the two drawHills calls also fixes which random numbers each gets.
void templeBackground(cairo_t* cr, double w, double h)
{
    Rng rng("bg1");
    drawSky(cr, w, h, Rgb::bytes(255, 214, 150), ochre.lighter(0.1));
    sunRays(cr, w * 0.5, h * 0.3, w * 0.7, 0.08);
    softGlow(cr, w * 0.5, h * 0.3, 160, 160, fireCore, 0.8);
    drawHills(cr, rng, w, h * 0.45, h, 30, sand.mix(ochre, 0.4), 0);
    // For h = 700 the far ridge lies at 315, give or take 30, and the temple bases at 385 and 350.
    // Both are below the lowest possible ridge of 345, so neither temple hangs against the sky.
    drawTemple(cr, w * 0.2, h * 0.55, 260, templeStone.darker(0.1), 0);
    drawTemple(cr, w * 0.82, h * 0.5, 320, templeStone.darker(0.05), 0);
    drawHills(cr, rng, w, h * 0.62, h, 20, sandDark.mix(terracotta, 0.25), 0);
    vignette(cr, w, h, { 0.3, 0.12, 0.02 }, 0.45);
}

// One generator runs through the trees, hills, fronds and vines in turn. Changing a count or
// adding a draw near the top therefore rearranges everything after it.
void jungleBackground(cairo_t* cr, double w, double h)
{
    Rng rng("bg2");
    drawSky(cr, w, h, Rgb::bytes(190, 236, 150), leafDark);
    // Five slanting shafts of light, hung from points along the top edge. They are turned by 0.25
    // radians, so they lean left on the way down.
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.15 + i * 0.18), 0);
        cairo_rotate(cr, 0.25);
        // Starts above the picture so the tilted top edge is out of sight, and runs to 1.3 h
        // because a slanted shaft needs more length to reach the bottom.
        cairo_rectangle(cr, -30, -20, 60, h * 1.3);
        setColour(cr, white, 0.06);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 9; ++i) {
        drawTree(cr, rng, rng.range(0, w), h * rng.range(0.55, 0.7), rng.range(260, 380), leafDark.mix(moss, 0.3), 0);
    }
    drawHills(cr, rng, w, h * 0.7, h, 24, leafDark.darker(0.1), 0);
    // Rooted 20 below the bottom edge, so the point where the leaves meet stays hidden and only
    // the fans rise into view.
    for (int i = 0; i < 8; ++i) {
        drawFronds(
            cr, rng, rng.range(0, w), h + 20, rng.range(160, 240), -M_PI / 2 + rng.range(-0.6, 0.6), moss.darker(0.15));
    }
    // Hanging vines, starting just above the picture. The control points swing 20 right and then
    // 20 left, which gives each one a shallow S shape.
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, w), len = rng.range(80, 260);
        cairo_move_to(cr, x, -5);
        cairo_curve_to(cr, x + 20, len * 0.4, x - 20, len * 0.7, x + 6, len);
        cairo_set_line_width(cr, 5);
        setColour(cr, leafDark.darker(0.3), 0.8);
        cairo_stroke(cr);
    }
    vignette(cr, w, h, { 0.02, 0.12, 0.02 }, 0.5);
}

// A small stage scene for the tutorial pages: a row of floor tiles with things on it.
void miniFloor(cairo_t* cr, double x, double y, double scale, int tiles)
{
    for (int i = 0; i < tiles; ++i) {
        cairo_save(cr);
        // Each tile lies half a tile further right and half a tile further down, so they share an
        // edge. At scale 0.55 the step is 70.4 by 35.2.
        cairo_translate(cr, x + i * 128 * scale, y + i * 64 * scale);
        cairo_scale(cr, scale, scale);
        // Sides, top and rim go on in that order, and each later tile is painted over the one
        // behind it.
        drawTileSides(cr, 1, kTileDepth);
        drawTileTop(cr, 1, 1);
        drawTileRim(cr);
        cairo_restore(cr);
    }
}

// Works for any direction, as the head is turned to the angle of the shaft. The same line is drawn
// twice, 9 wide in the outline colour and then 5 wide in gold, which leaves a 2 pixel border on
// either side.
void arrowRight(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    inkLine(cr, 9, outline);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    inkLine(cr, 5, gold);
    const double a = std::atan2(y1 - y0, x1 - x0);
    // The tip lies 14 beyond the end of the shaft. The other corners are 2.3 radians round from
    // it, which puts them about 9 behind the end and 10 to each side.
    polygon(cr,
        { { x1 + std::cos(a) * 14, y1 + std::sin(a) * 14 },
            { x1 + std::cos(a + 2.3) * 14, y1 + std::sin(a + 2.3) * 14 },
            { x1 + std::cos(a - 2.3) * 14, y1 + std::sin(a - 2.3) * 14 } });
    inkFill(cr, gold, 2.5);
}

// An advice page's picture: the scene is drawn for a 540 x 240 card. A page whose text sits
// closer under its picture gets a lower card, with the scene shrunk to it about the middle.
Picture tutorialPage(const DrawFn& scene, int height = 240)
{
    constexpr int kWidth = 540;
    constexpr int kSceneHeight = 240;
    // The drawing function refers to `height` and `scene` by reference, so this relies on paint
    // running it before it returns.
    return paint(kWidth, height, [&](cairo_t* cr) {
        roundedRect(cr, 3, 3, kWidth - 6, height - 6, 22);
        litFill(cr, Rgb::bytes(250, 226, 170), 0, 0, kWidth, height, 3);
        cairo_save(cr);
        roundedRect(cr, 3, 3, kWidth - 6, height - 6, 22);
        // Lets a scene draw past the card's edge without spilling over the rounded corners. The
        // restore below lifts the clip and the scaling together.
        cairo_clip(cr);
        // A height of 160 gives a shrink of 2/3: the scene becomes 360 wide and is moved 90 to the
        // right, leaving equal margins. At the full 240 both steps change nothing.
        const double shrink = static_cast<double>(height) / kSceneHeight;
        // Comes before the scaling, so the margin is measured in card pixels and not in shrunken
        // scene units.
        cairo_translate(cr, kWidth * (1 - shrink) / 2, 0);
        cairo_scale(cr, shrink, shrink);
        scene(cr);
        cairo_restore(cr);
    });
}

Picture bigFox(int w, int h, const FoxPose& pose, double scale, const DrawFn& extra = {})
{
    return paint(w, h, [&](cairo_t* cr) {
        // Centres the fox with its feet 12 pixels above the bottom edge.
        drawFoxAt(cr, pose, w / 2.0, h - 12, scale);
        // The extra drawing is optional. It goes over the fox and uses the picture's own pixels,
        // not the fox's scale, so its coordinates must be adjusted by hand if the size or `scale`
        // changes.
        if (extra) {
            extra(cr);
        }
    });
}

// Shared by the stage clear pictures, the ending and the title's front layer, so a change to this
// pose shows in all of them.
FoxPose cheering()
{
    FoxPose p;
    p.face = FoxFace::Cheer;
    p.armFront = 2.1;
    p.armBack = -2.5;
    p.tail = 0.3;
    return p;
}

} // namespace

void addStageBackground(Atlas& atlas, int chapter)
{
    // The chapter number goes into the file name and also picks the scene: 1 is the temple, and
    // any other number gets the jungle.
    atlas.add("stage_bg" + std::to_string(chapter) + ".png", paint(1400, 700, [chapter](cairo_t* cr) {
        chapter == 1 ? templeBackground(cr, 1400, 700) : jungleBackground(cr, 1400, 700);
    }));
}

void addTutorial(Atlas& atlas)
{
    // The default pose, shared by the first two pages.
    FoxPose stand;
    atlas.add("tutorial_supermatress.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 70, 0.55, 3);
        drawMattress(cr, 250, 175, 0.6);
        drawFoxAt(cr, stand, 120, 150, 0.55);
        arrowRight(cr, 330, 90, 420, 130);
        drawMattress(cr, 470, 170, 0.55);
    }));
    atlas.add("tutorial_place_items.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 60, 0.55, 3);
        drawFoxAt(cr, stand, 110, 140, 0.55);
        drawDynamite(cr, 260, 170, 0.6, false, false);
        arrowRight(cr, 150, 60, 240, 100);
        {
            // The button is painted as a picture of its own, in which the tick is placed from the
            // button's corner, and then laid on the card with that corner at (400, 80).
            const Picture ok
                = buttonPicture(70, 70, ButtonShape::Round, buttonGreen, [](cairo_t* c) { iconTick(c, 35, 33, 14); });
            cairo_set_source_surface(cr, ok.surface(), 400, 80);
            cairo_paint(cr);
        }
    }));
    atlas.add("tutorial_icetank.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 70, 0.55, 3);
        drawIceTank(cr, 250, 170, 0.7, 0);
        // The cold glow is drawn after the tank, so it drifts over the tank's edges.
        softGlow(cr, 330, 160, 110, 50, ice, 0.8);
        softGlow(cr, 170, 160, 90, 40, ice, 0.7);
    }, 160));
    // At a height of 210 this scene shrinks to 0.875, so the fox at 0.5 ends up at about 0.44 of
    // the rig's size.
    atlas.add("tutorial_drone.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 100, 0.5, 3);
        drawDroneWhole(cr, 270, 110, 0.55);
        cairo_move_to(cr, 270, 115);
        cairo_line_to(cr, 270, 190);
        cairo_set_line_width(cr, 3);
        const double dash[] = { 8, 6 };
        // Dashes of 8 with gaps of 6, so the 75 pixel beam shows five full dashes and a short
        // sixth.
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, laserRed);
        cairo_stroke(cr);
        // The dash pattern belongs to the context and outlasts the stroke. Without this reset the
        // lines drawn for the fox afterwards could come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
        FoxPose pilot;
        pilot.holding = FoxHolding::Remote;
        pilot.armFront = 1.25;
        pilot.armBack = 1.1;
        drawFoxAt(cr, pilot, 110, 180, 0.5);
    }, 210));
    atlas.add("tutorial_jackhammer.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 70, 0.55, 3);
        FoxPose dig;
        dig.holding = FoxHolding::Jackhammer;
        dig.face = FoxFace::Focused;
        dig.armFront = 0.9;
        dig.armBack = 0.8;
        // The pit it has dug in the tile beside it, dust still rising round its rim.
        cairo_save(cr);
        // This is the floor's second tile: the origin given to miniFloor plus one tile step,
        // (110.4, 105.2). It has to change together with that call's position and scale.
        cairo_translate(cr, 40 + 128 * 0.55, 70 + 64 * 0.55);
        cairo_scale(cr, 0.55, 0.55);
        tileDiamond(cr, 22);
        setColour(cr, Rgb::bytes(40, 26, 18));
        cairo_fill_preserve(cr);
        inkLine(cr, 3, outline);
        cairo_restore(cr);
        drawFoxAt(cr, dig, 250, 160, 0.6);
        // Five puffs, 18 apart, alternating between y = 130 and y = 120 so they do not form a
        // straight row.
        for (int i = 0; i < 5; ++i) {
            softGlow(cr, 145 + i * 18, 130 - (i % 2) * 10, 20, 12, sand, 0.8);
        }
    }));
    atlas.add("tutorial_airblocker.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 70, 0.55, 3);
        drawAirBlocker(cr, 260, 175, 0.7, 3);
        cairo_rectangle(cr, 400, 120, 80, 6);
        inkFill(cr, wood, 2);
        // The head's point faces left, towards the blocker.
        polygon(cr, { { 400, 116 }, { 380, 123 }, { 400, 130 } });
        inkFill(cr, metal, 2);
    }, 225));
    atlas.add("tutorial_prism.png", tutorialPage([&](cairo_t* cr) {
        miniFloor(cr, 40, 70, 0.55, 3);
        drawPrismItem(cr, 270, 170, 0.8);
        // Both legs of the beam are one path. Stroked separately, the translucent red would
        // overlap and look darker at the bend.
        cairo_move_to(cr, 20, 120);
        cairo_line_to(cr, 270, 130);
        cairo_line_to(cr, 420, 60);
        cairo_set_line_width(cr, 6);
        setColour(cr, laserRed, 0.8);
        cairo_stroke(cr);
    }));
    atlas.add("hand_indicator.png", paint(96, 120, [](cairo_t* cr) {
        // A cartoon glove pointing down with its index finger, the other fingers curled into
        // the palm and the thumb along its side, a blue cuff at the wrist.
        const auto palm = [cr] { roundedRect(cr, 20, 26, 58, 46, 20); };
        // These helpers only lay down a path and leave the painting to outlinedShapes, which gets
        // all four parts of the hand in a single call.
        const auto finger = [cr] { roundedRect(cr, 38, 52, 20, 62, 10); };
        const auto thumb = [cr] { ellipse(cr, 22, 54, 11, 15); };
        const auto knuckles = [cr] {
            for (int i = 0; i < 3; ++i)
                ellipse(cr, 64 + i * 0.5, 50 + i * 9, 12, 7);
        };
        outlinedShapes(cr, { palm, thumb, knuckles, finger }, white, 14, 26, 82, 114);
        // The curled fingers' creases and the fingertip's nail.
        for (int i = 0; i < 2; ++i) {
            // The three knuckles are centred at y = 50, 59 and 68, so creases starting at 55 and
            // 64 fall between them.
            cairo_move_to(cr, 56, 55 + i * 9);
            cairo_curve_to(cr, 62, 58 + i * 9, 70, 58 + i * 9, 75, 55 + i * 9);
            inkLine(cr, 2);
        }
        // Separates the straight finger, whose right edge is at x = 58, from the curled ones that
        // overlap it.
        cairo_move_to(cr, 58, 44);
        cairo_curve_to(cr, 54, 52, 54, 62, 58, 70);
        inkLine(cr, 2);
        // Centred on the finger, which spans x = 38 to 58, and 6 above its tip at y = 114.
        roundedRect(cr, 43, 98, 10, 10, 4);
        setColour(cr, rock.lighter(0.45));
        cairo_fill_preserve(cr);
        inkLine(cr, 1.5);
        // The cuff.
        roundedRect(cr, 16, 6, 66, 24, 8);
        // Painted last so that it covers the top of the palm, which begins at y = 26, inside the
        // cuff.
        litFill(cr, buttonBlue, 16, 6, 82, 30, 2.5);
        cairo_move_to(cr, 20, 18);
        cairo_line_to(cr, 78, 18);
        inkLine(cr, 1.5, buttonBlue.darker(0.35));
    }));
    atlas.add("tutorial_btn_next.png", buttonPicture(90, 90, ButtonShape::Round, buttonGreen, [](cairo_t* cr) {
        polygon(cr, { { 34, 24 }, { 64, 44 }, { 34, 64 } });
        inkFill(cr, white, 3);
    }));
    atlas.add("tutorial_btn_close.png",
        buttonPicture(90, 90, ButtonShape::Round, buttonRed, [](cairo_t* cr) { iconCross(cr, 45, 43, 17); }));
}

void addTitle(Atlas& atlas)
{
    // The logo's lettering is the game's display face; the SVG renderer would quietly fall back
    // to another font without it.
    if (!std::filesystem::exists(faceFile(Face::Display))) {
        throw AssetFailure(std::string("title_logo.png needs the font ") + faceFile(Face::Display));
    }
    // An empty result stops the generator here, so the atlas is never written without its logo.
    const std::optional<Picture> logo = svgPicture("title_logo.svg", 640, 340);
    if (!logo) {
        throw AssetFailure("title_logo.png needs art/title_logo.svg");
    }
    atlas.add("title_logo.png", *logo);
    atlas.add("title_btn_start.png", buttonPicture(320, 116, ButtonShape::Rounded, buttonOrange, [](cairo_t* cr) {
        // The word is centred at 150 on a button 320 wide, leaving room for the arrow at its
        // right.
        drawWord(cr, "START", 150, 54, 58, cream);
        polygon(cr, { { 262, 36 }, { 290, 56 }, { 262, 76 } });
        inkFill(cr, cream, 3);
    }));
}

void addIntro(Atlas& atlas)
{
    // Page 1: the fox at home hears of the Sword Crystal.
    atlas.add("intro_image1.png", paint(1280, 700, [](cairo_t* cr) {
        Rng rng("intro1");
        drawSky(cr, 1280, 700, Rgb::bytes(150, 206, 250), Rgb::bytes(250, 230, 190));
        drawHills(cr, rng, 1280, 430, 700, 40, moss, kOutline);
        drawHills(cr, rng, 1280, 540, 700, 20, leaf.darker(0.1), kOutline);
        // Trees stand at x = 120, 450, 780 and 1110. Their feet are at y = 560, the lowest the
        // near ridge can fall (540 plus 20), so no trunk ends above the ground.
        for (int i = 0; i < 4; ++i) {
            drawTree(cr, rng, 120 + i * 330, 560, 260, leafDark, kOutline);
        }
        drawCrystal(cr, 900, 230, 90, crystal);
        // The rays come after the crystal and share its centre, so they brighten it as well as the
        // sky.
        sunRays(cr, 900, 230, 260, 0.15);
        FoxPose wonder;
        wonder.face = FoxFace::Surprised;
        wonder.armFront = 2.2;
        drawFoxAt(cr, wonder, 460, 640, 2.2);
    }));
    // Page 2: setting out with a map.
    atlas.add("intro_image2.png", paint(1000, 530, [](cairo_t* cr) {
        Rng rng("intro2");
        drawSky(cr, 1000, 530, Rgb::bytes(255, 200, 130), Rgb::bytes(255, 236, 190));
        drawHills(cr, rng, 1000, 300, 530, 30, sand.mix(ochre, 0.3), kOutline);
        drawTemple(cr, 780, 320, 240, templeStone, kOutline);
        // The road is a single wide stroke from the bottom left corner to just below the temple's
        // base at (780, 320). It is drawn before the fox, who walks on top of it.
        cairo_move_to(cr, 80, 530);
        cairo_curve_to(cr, 300, 400, 500, 460, 760, 330);
        cairo_set_line_width(cr, 30);
        setColour(cr, sandDark, 0.8);
        cairo_stroke(cr);
        FoxPose walk;
        walk.stride = 0.8;
        walk.lean = 0.15;
        walk.armFront = 1.4;
        walk.holding = FoxHolding::Nothing;
        drawFoxAt(cr, walk, 260, 500, 1.7);
    }));
    // Page 3: the temple ruins.
    atlas.add("intro_image3.png", paint(1400, 780, [](cairo_t* cr) {
        Rng rng("intro3");
        drawSky(cr, 1400, 780, Rgb::bytes(250, 180, 110), ochre);
        // The rays start behind the shrine: this temple's top is at about y = 150 and its tiers
        // end at y = 236, so the centre at 200 is covered.
        sunRays(cr, 700, 200, 700, 0.08);
        drawTemple(cr, 700, 560, 720, templeStone, kOutline);
        drawHills(cr, rng, 1400, 600, 780, 20, sandDark, kOutline);
        for (int i = 0; i < 6; ++i) {
            // Three fans grow from the left at x = 60, 100 and 140 and lean right, and three from
            // 1340, 1300 and 1260 lean left. Their roots are 10 below the picture's bottom, so the
            // clearing in the middle stays open for the fox.
            drawFronds(cr, rng, i < 3 ? 60.0 + i * 40 : 1340.0 - (i - 3) * 40, 790, 260, i < 3 ? -1.0 : -2.1, moss);
        }
        FoxPose look;
        look.view = FoxView::Back;
        drawFoxAt(cr, look, 700, 760, 2.0);
    }));
    // Page 4: into the temple.
    atlas.add("intro_image4.png", paint(1060, 590, [](cairo_t* cr) {
        drawSky(cr, 1060, 590, templeStoneDark, templeStone);
        // The doorway spans x = 330 to 730, and the pillars at 280 and 730 are 50 wide, so they
        // meet its sides exactly. Move one and the others must follow.
        cairo_rectangle(cr, 330, 80, 400, 510);
        setColour(cr, ink);
        cairo_fill(cr);
        softGlow(cr, 530, 380, 190, 230, fireMid, 0.45);
        for (const double x : { 280.0, 730.0 }) {
            cairo_rectangle(cr, x, 60, 50, 530);
            litFill(cr, templeStone.lighter(0.1), x, 60, x + 50, 590);
            fireGlow(cr, x + 25, 200, 30, 44, fireCore, fireMid, fireEdge, 1);
        }
        // Goes on after the pillars, because they start at y = 60 and the lintel, down to y = 90,
        // hides their tops.
        cairo_rectangle(cr, 260, 40, 540, 50);
        litFill(cr, terracotta, 260, 40, 800, 90);
        FoxPose brave;
        brave.view = FoxView::Back;
        brave.tail = 0.4;
        drawFoxAt(cr, brave, 530, 570, 1.8);
    }));
}

void addEnding(Atlas& atlas)
{
    atlas.add("ending_book.png", paint(1080, 660, [](cairo_t* cr) {
        roundedRect(cr, 10, 20, 1060, 630, 30);
        litFill(cr, terracottaDark, 10, 20, 1070, 650);
        // Both pages are the same shape, 500 wide, and meet at x = 540. Top and bottom edges bow
        // up by the same amount, so the page keeps an even height of 570.
        for (const double x : { 40.0, 540.0 }) {
            cairo_move_to(cr, x, 50);
            cairo_curve_to(cr, x + 160, 30, x + 340, 30, x + 500, 50);
            cairo_line_to(cr, x + 500, 620);
            cairo_curve_to(cr, x + 340, 600, x + 160, 600, x, 620);
            cairo_close_path(cr);
            litFill(cr, cream, x, 40, x + 500, 620);
        }
        // The spine is drawn over the seam after both pages are filled.
        cairo_move_to(cr, 540, 50);
        cairo_line_to(cr, 540, 620);
        inkLine(cr, 4, panelDark);
    }));
    // Picture 1 fills the left page (its text goes on the right), picture 2 the right page.
    atlas.add("ending_scene1.png", paint(960, 560, [](cairo_t* cr) {
        Rng rng("ending1");
        cairo_save(cr);
        // The picture is confined to the left half, x = 20 to 460 of 960. The second scene uses x
        // = 500 to 940, so each leaves the other page clear.
        roundedRect(cr, 20, 20, 440, 520, 20);
        cairo_clip(cr);
        drawSky(cr, 960, 560, templeStoneDark, templeStone);
        sunRays(cr, 240, 200, 400, 0.12);
        FoxPose hold = cheering();
        drawFoxAt(cr, hold, 240, 520, 1.6);
        drawCrystal(cr, 240, 120, 70, crystal);
        cairo_restore(cr);
        // The frame is traced again once the clip is gone. Inside the clip the outer half of its 4
        // pixel line would be cut away.
        roundedRect(cr, 20, 20, 440, 520, 20);
        inkLine(cr, 4);
    }));
    atlas.add("ending_scene2.png", paint(960, 560, [](cairo_t* cr) {
        Rng rng("ending2");
        cairo_save(cr);
        roundedRect(cr, 500, 20, 440, 520, 20);
        cairo_clip(cr);
        drawSky(cr, 960, 560, Rgb::bytes(255, 170, 110), Rgb::bytes(255, 226, 170));
        // The sun is drawn before the hills, so they can cover its lower part.
        softGlow(cr, 720, 300, 120, 120, fireCore, 0.9);
        drawHills(cr, rng, 960, 380, 560, 30, moss.darker(0.1), kOutline);
        FoxPose home;
        home.view = FoxView::Back;
        home.stride = 0.6;
        drawFoxAt(cr, home, 720, 520, 1.3);
        cairo_restore(cr);
        roundedRect(cr, 500, 20, 440, 520, 20);
        inkLine(cr, 4);
    }));
    atlas.add("to_be_continued.png", paint(460, 96, [](cairo_t* cr) {
        // The panel leaves a 4 pixel margin on every side, and the words are centred on it at x =
        // 230.
        roundedRect(cr, 4, 4, 452, 88, 20);
        litFill(cr, ink.lighter(0.15), 4, 4, 456, 92);
        drawWord(cr, "To be continued...", 230, 44, 46, cream, Face::Display);
    }));
}

void addSceneFiles(Atlas& files)
{
    files.add("stageclear_fox.png", bigFox(460, 560, cheering(), 2.6));
    files.add("stageclear_fox2.png", bigFox(460, 560, cheering(), 2.6, [](cairo_t* cr) {
        Rng rng("crown");
        // Seven leaves, 14 apart, form a wreath across the head. The middle one lies at y = 170
        // and the outer ones at 152, so the wreath dips over the brow.
        for (int i = 0; i < 7; ++i) {
            blob(cr, rng, 190 + i * 14, 170 - std::abs(i - 3) * 6, 16, 9, 0.2, 6);
            inkFill(cr, leaf.mix(moss, rng.uniform()), 2);
        }
    }));
    // The crystal is placed in picture pixels, close to the middle and near the top, above the
    // cheering fox.
    files.add("ending_fox.png",
        bigFox(520, 560, cheering(), 2.6, [](cairo_t* cr) { drawCrystal(cr, 250, 80, 64, crystal); }));
    FoxPose guide;
    guide.armFront = 2.0;
    guide.face = FoxFace::Calm;
    files.add("tutorial_fox.png", bigFox(400, 460, guide, 2.2));
    files.add("sunglass.png", paint(360, 360, [](cairo_t* cr) {
        FoxPose cool;
        drawFoxAt(cr, cool, 184, 350, 1.75);
        // Sunglasses across the eyes.
        cairo_save(cr);
        // Makes the bridge of the glasses the origin. The point was chosen for a fox at (184, 350)
        // and scale 1.75, so it must be moved if either changes.
        cairo_translate(cr, 151, 141);
        for (const double x : { -20.0, 26.0 }) {
            // The lenses cover x = -42 to -2 and 4 to 44. The bridge drawn below runs from -2 to 6
            // and closes the gap between them.
            roundedRect(cr, x - 22, -14, 40, 26, 9);
            litFill(cr, ink.lighter(0.1), x - 22, -14, x + 18, 12, 3);
            gloss(cr, x - 10, -6, 7, 3, 0.7);
        }
        cairo_move_to(cr, -2, -6);
        cairo_line_to(cr, 6, -6);
        inkLine(cr, 4, ink);
        cairo_restore(cr);
    }));
    // The title landscape: the back layer is the sky and temple, the front layer frames it. The
    // title stretches them as if 1600 wide and lets them drift right, so both reach 100 pixels
    // further left than the screen shows at first.
    constexpr double kTitleWidth = 1700;
    // Comes to 100. Landmarks are placed as kTitleLeft plus their position on the 1600 wide
    // screen, so the sun and temple at 1100 are drawn at 1200. Sky, hills and fronds use the full
    // 1700 instead.
    constexpr double kTitleLeft = kTitleWidth - 1600;
    files.add("game_title_back.png", paint(static_cast<int>(kTitleWidth), 900, [](cairo_t* cr) {
        Rng rng("title_back");
        drawSky(cr, kTitleWidth, 900, Rgb::bytes(120, 190, 250), Rgb::bytes(255, 220, 160));
        sunRays(cr, kTitleLeft + 1100, 300, 900, 0.08);
        softGlow(cr, kTitleLeft + 1100, 300, 140, 140, fireCore, 0.9);
        drawHills(cr, rng, kTitleWidth, 520, 900, 50, sand.mix(ochre, 0.4), kOutline);
        drawTemple(cr, kTitleLeft + 1100, 600, 560, templeStone, kOutline);
        drawHills(cr, rng, kTitleWidth, 680, 900, 30, sandDark, kOutline);
    }));
    files.add("game_title_front.png", paint(static_cast<int>(kTitleWidth), 900, [](cairo_t* cr) {
        Rng rng("title_front");
        for (int i = 0; i < 6; ++i) {
            // Four trees at x = 40, 130, 220 and 310 frame the left side and two at 1600 and 1680
            // the right. Their feet are 20 below the picture, which hides the ends of the trunks.
            drawTree(cr, rng, i < 4 ? 40.0 + i * 90 : kTitleLeft + 1500.0 + (i - 4) * 80, 920, 620, leafDark, kOutline);
        }
        for (int i = 0; i < 15; ++i) {
            drawFronds(
                cr, rng, rng.range(0, kTitleWidth), 930, rng.range(200, 320), -M_PI / 2 + rng.range(-0.8, 0.8), moss);
        }
        FoxPose hero = cheering();
        // Drawn last, in front of the foliage, and 80 to the right of the temple's centre line.
        drawFoxAt(cr, hero, kTitleLeft + 1180, 880, 2.4);
    }));
}

} // namespace assetgen
