// The chapter map's atlases (map_scene, stage_number, game_trophies).
#include "Families.h"

#include "Draw.h"
#include "art/Button.h"
#include "art/FoxRig.h"
#include "art/ItemArt.h"
#include "art/Lettering.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using namespace palette;

// The caption is centred across the 166 width and sits at 26, two above the middle of the height.
Picture chapterButton(const std::string& text, const Rgb& face)
{
    return buttonPicture(166, 56, ButtonShape::Rounded, face, [&](cairo_t* cr) {
        selectFace(cr, Face::SansBold, 26);
        drawCaption(cr, text, 83, 26, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2.5);
    });
}

// The `ink` parameter hides the palette colour of that name, so the whole stamp takes the caller's
// colour.
Picture stamp(const std::string& text, const Rgb& ink)
{
    return paint(160, 160, [&](cairo_t* cr) {
        // Moving the origin to the middle before turning tilts rings, word and stars together
        // around the centre, by about 14 degrees anticlockwise. Later coordinates are relative to
        // that centre.
        cairo_translate(cr, 80, 80);
        cairo_rotate(cr, -0.25);
        ellipse(cr, 0, 0, 70, 70);
        cairo_set_line_width(cr, 8);
        setColour(cr, ink);
        cairo_stroke(cr);
        ellipse(cr, 0, 0, 58, 58);
        cairo_set_line_width(cr, 3);
        // No colour is set for the inner ring, as the one chosen for the outer ring still applies;
        // the two stars rely on the word's colour in the same way.
        cairo_stroke(cr);
        selectFace(cr, Face::SansBold, 34);
        cairo_new_path(cr);
        textPathCentred(cr, text, 0, 0);
        setColour(cr, ink);
        cairo_fill(cr);
        for (int i = 0; i < 2; ++i) {
            star(cr, (i == 0 ? -1 : 1) * 40, 34, 8, 3.5, 5);
            cairo_fill(cr);
        }
    });
}

// Every digit gets the same 52 by 68 picture whatever its own width, so numbers can be set at an
// even pitch. `d` should be a single digit, as a longer number would not fit.
Picture digit(int d)
{
    return paint(52, 68, [d](cairo_t* cr) { drawWord(cr, std::to_string(d), 26, 34, 58, cream); });
}

// A trophy illustration standing on its bottom edge.
Picture trophyPicture(const DrawFn& draw)
{
    // The drawing gets the plain context with its origin at the top left. The shared 260 by 240
    // size gives these trophies one common frame, so art meant to stand must reach down near y 240
    // itself.
    return paint(260, 240, draw);
}

} // namespace

void addMapScene(Atlas& atlas)
{
    atlas.add("map_btn_trophy.png",
        buttonPicture(112, 112, ButtonShape::Round, buttonBlue, [](cairo_t* cr) { drawCup(cr, 56, 56, 32); }));
    atlas.add("map_btn_main.png", chapterButton("MAIN", ochre));
    atlas.add("map_btn_extra.png", chapterButton("EXTRA", leaf.darker(0.1)));
    // The word is centred at 56 instead of the button's middle, 65, to leave room for the arrow
    // between 92 and 108. Both are centred on y 30.
    atlas.add("map_btn_skip.png", buttonPicture(130, 64, ButtonShape::Rounded, buttonRed, [](cairo_t* cr) {
        selectFace(cr, Face::SansBold, 28);
        drawCaption(cr, "SKIP", 56, 30, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2.5);
        polygon(cr, { { 92, 20 }, { 108, 30 }, { 92, 40 } });
        inkFill(cr, white, 2);
    }));
    atlas.add("map_mark_new.png", paint(84, 44, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 78, 38, 12);
        litFill(cr, buttonRed, 3, 3, 81, 41, 2.5);
        selectFace(cr, Face::SansBold, 22);
        drawCaption(cr, "NEW", 42, 21, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2);
    }));
    atlas.add("map_mark_clear.png", stamp("CLEAR", buttonRed));
    atlas.add("map_mark_x.png", paint(200, 200, [](cairo_t* cr) {
        // The sign picks the diagonal: -1 runs from (30, 170) to (170, 30), and 1 from (30, 30) to
        // (170, 170).
        for (const double s : { -1.0, 1.0 }) {
            cairo_move_to(cr, 30, 100 - s * 70);
            cairo_line_to(cr, 170, 100 + s * 70);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 34);
        setColour(cr, outline);
        // Both diagonals are in one path, so the red stroke covers the outline where they cross
        // and the mark reads as one piece with a rim of 4.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 26);
        setColour(cr, buttonRed);
        cairo_stroke(cr);
    }));
    for (int chapter = 1; chapter <= 2; ++chapter) {
        // Chapter 1 shares its hue with the MAIN button and chapter 2 with the EXTRA button, so a
        // change of colour belongs in both places.
        const Rgb ring = chapter == 1 ? ochre : leaf;
        atlas.add("map_thumbnail_circle" + std::to_string(chapter) + ".png", paint(300, 300, [ring](cairo_t* cr) {
            ellipse(cr, 150, 150, 142, 142);
            cairo_set_line_width(cr, 22);
            setColour(cr, outline);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 16);
            setColour(cr, ring.lighter(0.25));
            cairo_stroke(cr);
            // Twelve diamonds, 30 degrees apart, sit on the ring's centre line; the first is at
            // (292, 150).
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                diamond(cr, 150 + std::cos(a) * 142, 150 + std::sin(a) * 142, 12, 12);
                setColour(cr, white);
                cairo_fill(cr);
            }
        }));
    }
    // A padding of 4 replaces the default 16 to keep the label's empty border small.
    atlas.add("map_text_stage.png", wordArt("STAGE", 24, cream, Face::SansBold, 4));
    // The blank and filled stars use the same picture size, centre and radius, so one can replace
    // the other in place without shifting.
    atlas.add("map_blank_star.png", paint(56, 54, [](cairo_t* cr) { drawStar(cr, 28, 29, 25, false); }));
    atlas.add("map_fill_star.png", paint(56, 54, [](cairo_t* cr) { drawStar(cr, 28, 29, 25, true); }));
    atlas.add("map_alert_ok.png",
        buttonPicture(130, 70, ButtonShape::Rounded, buttonGreen, [](cairo_t* cr) { iconTick(cr, 65, 33, 17); }));
    atlas.add("map_alert_cancel.png",
        buttonPicture(130, 70, ButtonShape::Rounded, buttonRed, [](cairo_t* cr) { iconCross(cr, 65, 33, 14); }));
}

// The digit itself is the end of the name, from stage_number0 to stage_number9, so a name can be
// built straight from a number.
void addStageNumbers(Atlas& atlas)
{
    for (int d = 0; d <= 9; ++d) {
        atlas.add("stage_number" + std::to_string(d) + ".png", digit(d));
    }
}

void addTrophies(Atlas& atlas)
{
    atlas.add("trophy_prop.png", paint(460, 440, [](cairo_t* cr) {
        // A card with a pedestal for the trophy picture and a name plate at the bottom.
        // The trophy picture stands 100 above the card's bottom, on the pedestal's top; the name
        // is written 42 above the bottom, on the plate.
        drawPanel(cr, 6, 6, 448, 428, 30);
        isoBox(cr, 230, 284, 220, 30, litBox(templeStone));
        // The plate spans y 372 to 424, so its middle is 398, which is 42 above the bottom of the
        // 440 high card. Moving the plate means moving the name as well.
        roundedRect(cr, 80, 372, 300, 52, 14);
        litFill(cr, woodDark, 80, 372, 380, 424, 2.5);
    }));
    atlas.add("trophy_new2.png", paint(130, 56, [](cairo_t* cr) {
        // The third and sixth points pull the ends inwards at half height, which gives the ribbon
        // its notched tails.
        polygon(cr, { { 4, 6 }, { 126, 6 }, { 112, 28 }, { 126, 50 }, { 4, 50 }, { 18, 28 } });
        litFill(cr, buttonRed, 4, 6, 126, 50, 2.5);
        selectFace(cr, Face::SansBold, 26);
        drawCaption(cr, "NEW!", 65, 27, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2);
    }));
    atlas.add("trophy_question_mark.png",
        paint(140, 180, [](cairo_t* cr) { drawWord(cr, "?", 70, 92, 150, rock.lighter(0.3)); }));
    atlas.add("trophy_throwing_dynamite.png", trophyPicture([](cairo_t* cr) {
        cairo_move_to(cr, 40, 200);
        // The dashed curve is the path of the throw. Cup and dynamite are drawn after it and so
        // lie on top of it.
        cairo_curve_to(cr, 80, 40, 170, 40, 210, 120);
        cairo_set_line_width(cr, 4);
        const double dash[] = { 10, 8 };
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, white, 0.9);
        cairo_stroke(cr);
        // Without this reset the strokes that follow would inherit the dashes.
        cairo_set_dash(cr, nullptr, 0, 0);
        drawCup(cr, 70, 190, 40);
        drawDynamite(cr, 190, 150, 1.0, false, false);
    }));
    atlas.add("trophy_dodge_arrow.png", trophyPicture([](cairo_t* cr) {
        // Only the fields that differ from the default pose are set here.
        FoxPose dodge;
        dodge.lean = -0.35;
        dodge.face = FoxFace::Surprised;
        dodge.armFront = 1.8;
        dodge.armBack = 2.4;
        // The shift applies to the fox alone; the arrows after the restore use the picture's own
        // coordinates again.
        cairo_save(cr);
        cairo_translate(cr, 40, 50);
        drawFox(cr, dodge, 0.95);
        cairo_restore(cr);
        // Two arrows 60 apart. A shaft is 6 high from y 80, so its middle is 83, the same height
        // as the head's tip.
        for (int i = 0; i < 2; ++i) {
            cairo_rectangle(cr, 10, 80 + i * 60, 120, 6);
            inkFill(cr, wood, 2);
            // The factor is 60.0 because braces do not allow a variable int to be narrowed to
            // double; a plain 60 would be rejected there.
            polygon(cr, { { 130, 76 + i * 60.0 }, { 152, 83 + i * 60.0 }, { 130, 90 + i * 60.0 } });
            inkFill(cr, metal, 2);
        }
    }));
    atlas.add("trophy_explosion_death.png", trophyPicture([](cairo_t* cr) {
        // Painted from back to front: glow, see-through star, pale face, then the eyes.
        fireGlow(cr, 130, 120, 110, 100, fireCore, fireMid, fireEdge, 1);
        star(cr, 130, 120, 100, 60, 12);
        setColour(cr, fireMid, 0.6);
        cairo_fill(cr);
        ellipse(cr, 130, 130, 34, 30);
        inkFill(cr, cream, 3);
        // The eyes lie 12 to either side of the face's middle, x 130.
        for (const double x : { 118.0, 142.0 }) {
            ellipse(cr, x, 126, 7, 9);
            setColour(cr, ink);
            cairo_fill(cr);
        }
    }));
    atlas.add("trophy_sprinter.png", trophyPicture([](cairo_t* cr) {
        // Three speed lines at y 110, 140 and 170, drawn before the fox so that he covers them
        // where they meet.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 20, 110 + i * 30);
            cairo_line_to(cr, 90, 110 + i * 30);
            inkLine(cr, 6, white);
        }
        FoxPose run;
        run.stride = 1;
        run.lean = 0.3;
        run.armFront = 1.2;
        run.armBack = -0.6;
        run.tail = 0.3;
        cairo_save(cr);
        cairo_translate(cr, 40, 50);
        drawFox(cr, run, 0.95);
        cairo_restore(cr);
    }));
    atlas.add("trophy_labor.png", trophyPicture([](cairo_t* cr) {
        drawJackhammer(cr, 130, 230, 1.5);
        // The stars alternate between y 226 and 216 and come after the jackhammer, whose base is
        // at 230, so they look like rubble thrown up in front of its tip.
        for (int i = 0; i < 5; ++i) {
            star(cr, 70 + i * 30, 226 - (i % 2) * 10, 10, 4, 5);
            setColour(cr, sand);
            cairo_fill(cr);
        }
    }));
    atlas.add("trophy_finally.png", trophyPicture([](cairo_t* cr) { drawCrystal(cr, 130, 120, 110, crystal); }));
    atlas.add("trophy_bisect.png", trophyPicture([](cairo_t* cr) {
        FoxPose cut;
        cut.face = FoxFace::Dead;
        // The gap parts the body, and the beam below is drawn afterwards so that it passes in
        // front of the fox. It slopes from y 140 to 200, crossing the picture's middle at 170.
        cut.cutGap = 18;
        cairo_save(cr);
        cairo_translate(cr, 30, 50);
        drawFox(cr, cut, 0.95);
        cairo_restore(cr);
        cairo_move_to(cr, 10, 140);
        cairo_line_to(cr, 250, 200);
        cairo_set_line_width(cr, 8);
        setColour(cr, laserRed, 0.85);
        cairo_stroke(cr);
    }));
    atlas.add("trophy_remain.png", trophyPicture([](cairo_t* cr) {
        // A bulging bag of leftover items.
        cairo_move_to(cr, 70, 230);
        cairo_curve_to(cr, 20, 200, 40, 110, 100, 90);
        cairo_line_to(cr, 160, 90);
        cairo_curve_to(cr, 220, 110, 240, 200, 190, 230);
        cairo_close_path(cr);
        litFill(cr, wood.lighter(0.2), 20, 90, 240, 230);
        roundedRect(cr, 96, 72, 68, 22, 8);
        inkFill(cr, buttonRed, 2.5);
        // The items are drawn after the bag and its red collar. Their bases, at 96 and 98, lie
        // just below the collar's lower edge at 94, so they overlap it and seem to stick out of
        // the bag.
        drawDynamite(cr, 110, 96, 0.7, false, false);
        drawIceTank(cr, 150, 98, 0.5, 0);
    }));
    // This is a small 100 by 100 picture of its own and does not use the shared trophy frame. The
    // star comes after the box so that it shows on it.
    atlas.add("trophy_remain_items.png", paint(100, 100, [](cairo_t* cr) {
        isoBox(cr, 50, 14, 80, 40, litBox(wood));
        star(cr, 50, 34, 12, 5, 5);
        inkFill(cr, gold, 2);
    }));
}

} // namespace assetgen
