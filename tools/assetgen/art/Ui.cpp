// Interface atlases of the stage screen: pickups (field_item), the exit sign (stage_etc), the hint
// panel (stage_hint), the options view and stage notices (option_ui), the top frame
// (stage_ui_deco), and the plain interface images (balloons, slices, counters, the laser strip).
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

// All parts hang from cx and bottom, the lowest edge of the drawing area. The lid starts 2 below
// the body's top so no gap shows between them, and the straps and lock come later because they
// cross that seam.
void chest(cairo_t* cr, double cx, double bottom)
{
    castShadow(cr, cx, bottom - 10, 62, 14);
    roundedRect(cr, cx - 56, bottom - 64, 112, 56, 6);
    litFill(cr, wood, cx - 56, bottom - 64, cx + 56, bottom - 8);
    cairo_move_to(cr, cx - 56, bottom - 62);
    // A curve with both control points at one height rises three quarters of the way to them, so
    // the lid peaks at about bottom - 96.5, not bottom - 108.
    cairo_curve_to(cr, cx - 56, bottom - 108, cx + 56, bottom - 108, cx + 56, bottom - 62);
    cairo_close_path(cr);
    litFill(cr, wood.lighter(0.08), cx - 56, bottom - 100, cx + 56, bottom - 62);
    for (const double x : { -40.0, 40.0 }) {
        // The same term lowers the strap's top and shortens its height, which holds its foot at
        // bottom - 8, level with the body. At 40 from the middle it starts at bottom - 80, under
        // the curve of the lid.
        cairo_rectangle(cr, cx + x - 6, bottom - 96 + std::abs(x) * 0.4, 12, 88 - std::abs(x) * 0.4);
        inkFill(cr, gold, 2);
    }
    roundedRect(cr, cx - 12, bottom - 72, 24, 26, 4);
    litFill(cr, gold, cx - 12, bottom - 72, cx + 12, bottom - 46, 2.5);
    ellipse(cr, cx, bottom - 60, 3.5, 3.5);
    setColour(cr, ink);
    cairo_fill(cr);
    gloss(cr, cx - 26, bottom - 88, 18, 5, 0.45);
}

// Draws in its own units around (0, 0), reaching from -42 at the heel to 54 at the wing tips; cx,
// cy and s place and size it. The restore at the end keeps the move and scale from leaking into
// the caller's drawing.
void wingedShoe(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    for (int i = 0; i < 3; ++i) {
        // Each feather sits 4 further right and 10 higher than the last and is narrower by 3 on
        // each side, which fans the wing upward.
        ellipse(cr, 30 + i * 4, -18 - i * 10, 22 - i * 3, 7);
        inkFill(cr, white, 2);
    }
    cairo_move_to(cr, -40, 16);
    cairo_line_to(cr, -36, -14);
    cairo_line_to(cr, 0, -20);
    cairo_line_to(cr, 6, 0);
    cairo_curve_to(cr, 30, 2, 44, 8, 42, 18);
    cairo_close_path(cr);
    litFill(cr, buttonRed, -40, -20, 44, 18);
    cairo_rectangle(cr, -42, 14, 86, 7);
    inkFill(cr, white, 2);
    cairo_restore(cr);
}

void ghostIcon(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -34, 34);
    cairo_line_to(cr, -34, -6);
    cairo_curve_to(cr, -34, -48, 34, -48, 34, -6);
    cairo_line_to(cr, 34, 34);
    for (int i = 0; i < 4; ++i) {
        // Cuts the hem into four arches of 17, going right to left through 34, 17, 0, -17 and -34.
        // The last one ends at the starting point, so the step count and the width must change
        // together.
        cairo_curve_to(cr, 34 - i * 17 - 4, 24, 34 - i * 17 - 13, 24, 34 - (i + 1) * 17, 34);
    }
    cairo_close_path(cr);
    litFill(cr, white.mix(magic, 0.3), -34, -40, 34, 34);
    for (const double x : { -12.0, 12.0 }) {
        ellipse(cr, x, -6, 6, 8);
        setColour(cr, ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The icon callback draws in the picture's own points, not around its centre, so callers pass
// positions close to size / 2, such as (55, 56) for a 110 badge.
Picture roundBadge(int size, const Rgb& face, const DrawFn& icon)
{
    return buttonPicture(size, size, ButtonShape::Round, face, icon);
}

// Corner bracket j of the hint markers (1 bottom-left, 2 bottom-right, 3 top-right, 4 top-left).
Picture bracket(int j)
{
    return paint(44, 34, [j](cairo_t* cr) {
        // For j = 1 the line runs (32, 30), (4, 30), (4, 8), and for j = 3 it runs (12, 4), (40,
        // 4), (40, 26). A number outside 1..4 sets neither flag and draws the bottom-left corner.
        const bool right = j == 2 || j == 3, top = j == 3 || j == 4;
        const double x = right ? 40 : 4, y = top ? 4 : 30;
        cairo_move_to(cr, right ? 12 : 32, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, top ? 26 : 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 9);
        setColour(cr, gold, 0.6);
        // Keeping the path lets the narrow bright stroke run down the middle of the wide gold one,
        // leaving 2.5 of gold on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, fireCore);
        cairo_stroke(cr);
    });
}

// Everything scales with r. The glass reaches from cy - r to cy + r * 0.5, and the metal cap
// starts at cy + r * 0.4 and is drawn last, so it covers the foot of the glass. With r = 16 and cy
// = 34 the glass spans y 18 to 42.
void bulb(cairo_t* cr, double cx, double cy, double r)
{
    softGlow(cr, cx, cy - r * 0.2, r * 1.4, r * 1.4, fireCore, 0.6);
    ellipse(cr, cx, cy - r * 0.25, r * 0.75, r * 0.75);
    litFill(cr, gold.lighter(0.3), cx - r, cy - r, cx + r, cy + r * 0.5);
    roundedRect(cr, cx - r * 0.35, cy + r * 0.4, r * 0.7, r * 0.45, 3);
    inkFill(cr, metal, 2.5);
}

Picture stepTab(int n)
{
    // Anchored at its middle right: swings down from a folded position beside the hint button.
    return paint(170, 64, [n](cairo_t* cr) {
        roundedRect(cr, 6, 6, 158, 52, 20);
        litFill(cr, buttonOrange, 6, 6, 164, 58);
        bulb(cr, 34, 34, 16);
        selectFace(cr, Face::SansBold, 28);
        drawCaption(cr, "STEP " + std::to_string(n), 104, 32, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2.5);
    });
}

// The letter size is used as given and nothing here measures the text against w, so a longer label
// needs a wider button or a smaller size from the caller.
Picture textButton(int w, int h, const Rgb& face, const std::string& text, double size, Face letters = Face::SansBold)
{
    return buttonPicture(w, h, ButtonShape::Rounded, face, [&](cairo_t* cr) {
        selectFace(cr, letters, size);
        drawCaption(cr, text, w / 2.0, h / 2.0 - 1, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2.5);
    });
}

// The icon is drawn first and the label after it on the same context, so any state the icon leaves
// behind, such as a dash pattern, would reach the label. Icons should stay in the upper part,
// above the label centred at y = 112.
Picture bigOptionButton(const Rgb& face, const std::string& text, const DrawFn& icon)
{
    return buttonPicture(230, 150, ButtonShape::Rounded, face, [&](cairo_t* cr) {
        icon(cr);
        selectFace(cr, Face::SansBold, 30);
        drawCaption(cr, text, 115, 112, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 3);
    });
}

Picture toggle(bool on)
{
    return paint(170, 74, [on](cairo_t* cr) {
        // The radius is half of the 58 height, which makes the ends full half circles.
        roundedRect(cr, 6, 8, 158, 58, 29);
        litFill(cr, on ? buttonGreen : rock, 6, 8, 164, 66);
        selectFace(cr, Face::SansBold, 24);
        drawCaption(cr, on ? "ON" : "OFF", on ? 60 : 110, 36, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 2.5);
        // The knob's radius is 25, so both positions leave 6 to the end of the track: 133 + 25 =
        // 158 against 164, and 37 - 25 = 12 against 6. The word moves to the side the knob leaves
        // free.
        const double knob = on ? 133 : 37;
        ellipse(cr, knob, 37, 25, 25);
        litFill(cr, cream, knob - 25, 12, knob + 25, 62);
        // A little speaker on the knob.
        polygon(cr,
            { { knob - 11, 32 }, { knob - 5, 32 }, { knob + 4, 24 }, { knob + 4, 50 }, { knob - 5, 42 },
                { knob - 11, 42 } });
        inkFill(cr, on ? ink : rockDark, 1.5);
    });
}

// Matches the drawing callback's form and is handed straight to paint, so its coordinates are
// fixed for a 90 x 120 picture.
void hourglass(cairo_t* cr)
{
    roundedRect(cr, 8, 4, 74, 14, 5);
    litFill(cr, wood, 8, 4, 82, 18);
    roundedRect(cr, 8, 102, 74, 14, 5);
    litFill(cr, wood, 8, 102, 82, 116);
    // One closed outline runs down the left side, along the base and up the right, narrowing to 10
    // wide at y = 60. It ends level with the two wooden plates, at y = 18 and y = 102.
    cairo_move_to(cr, 18, 18);
    cairo_curve_to(cr, 18, 50, 40, 52, 40, 60);
    cairo_curve_to(cr, 40, 68, 18, 70, 18, 102);
    cairo_line_to(cr, 72, 102);
    cairo_curve_to(cr, 72, 70, 50, 68, 50, 60);
    cairo_curve_to(cr, 50, 52, 72, 50, 72, 18);
    cairo_close_path(cr);
    setColour(cr, ice, 0.6);
    cairo_fill_preserve(cr);
    inkLine(cr, kOutline);
    polygon(cr, { { 28, 40 }, { 62, 40 }, { 46, 58 }, { 44, 58 } });
    setColour(cr, sand);
    cairo_fill(cr);
    polygon(cr, { { 24, 100 }, { 45, 80 }, { 66, 100 } });
    setColour(cr, sand);
    cairo_fill(cr);
    // The falling stream starts at the foot of the upper sand and ends 2 below the tip of the
    // pile, so no gap shows at either end.
    cairo_move_to(cr, 45, 58);
    cairo_line_to(cr, 45, 82);
    cairo_set_line_width(cr, 2);
    setColour(cr, sandDark);
    cairo_stroke(cr);
    gloss(cr, 28, 34, 4, 10, 0.7);
}

// The notched tails are drawn first and reach 50 in from the sides, while the front band starts at
// 36, so the band hides their inner ends. Heights follow h but the side measures are fixed: at h =
// 180 the tails span y 54 to 153 and the band about 32 to 140.
Picture banner(const std::string& text, double size, const Rgb& ribbon, const Rgb& letters, int w, int h,
    Face face = Face::SansBold)
{
    return paint(w, h, [&](cairo_t* cr) {
        polygon(cr, { { 10, h * 0.3 }, { 50, h * 0.3 }, { 50, h * 0.85 }, { 10, h * 0.85 }, { 26, h * 0.575 } });
        litFill(cr, ribbon.darker(0.3), 10, h * 0.3, 50, h * 0.85);
        // The right tail mirrors the left. w is an int, so the .0 makes these coordinates double;
        // a plain int expression would be a narrowing conversion inside the braces.
        polygon(cr,
            { { w - 10.0, h * 0.3 }, { w - 50.0, h * 0.3 }, { w - 50.0, h * 0.85 }, { w - 10.0, h * 0.85 },
                { w - 26.0, h * 0.575 } });
        litFill(cr, ribbon.darker(0.3), w - 50, h * 0.3, w - 10, h * 0.85);
        roundedRect(cr, 36, h * 0.18, w - 72, h * 0.6, 12);
        litFill(cr, ribbon, 36, h * 0.18, w - 36, h * 0.78);
        drawWord(cr, text, w / 2.0, h * 0.47, size, letters, face);
    });
}

// A nine-slice box: rounded white balloon with the ink line, in a w x h picture.
void balloonBox(cairo_t* cr, double x, double y, double w, double h, double radius, double line)
{
    // The path sits half a line width inside the box because a stroke spreads to both sides of it.
    // For a 48 box and a line of 3 it runs from 1.5 to 46.5, and the ink ends exactly at 0 and 48.
    roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, radius);
    setColour(cr, white);
    cairo_fill_preserve(cr);
    inkLine(cr, line);
}

} // namespace

void addFieldItems(Atlas& atlas)
{
    atlas.add("fielditem_chest.png", paint(130, 120, [](cairo_t* cr) { chest(cr, 65, 118); }));
    atlas.add("fielditem_shoes.png", paint(130, 100, [](cairo_t* cr) { wingedShoe(cr, 62, 56, 1.2); }));
    atlas.add("fielditem_ghost.png", paint(110, 110, [](cairo_t* cr) { ghostIcon(cr, 55, 58, 1.2); }));
    atlas.add(
        "fielditem_reddynamite.png", paint(80, 130, [](cairo_t* cr) { drawDynamite(cr, 40, 126, 1.1, false, false); }));
    atlas.add("fielditem_shoes_speedup.png", wordArt("SPEED UP!", 52, buttonOrange));
    atlas.add("fielditem_ghost_ghosting.png", wordArt("GHOST!", 52, magic));
    atlas.add("fielditem_dynamite_plusone.png", wordArt("+1", 64, buttonRed));
    atlas.add("fileditem_backbeam.png", paint(320, 320, [](cairo_t* cr) {
        // Twelve beams at 30 degree steps, each about 16 degrees wide, leave gaps of about 14.
        // Saving and restoring in each pass stops the move to the centre and the turns from adding
        // up.
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 160, 160);
            cairo_rotate(cr, i * M_PI / 6);
            polygon(cr, { { 0, 0 }, { -22, -156 }, { 22, -156 } });
            // The far corners of a beam lie about 157.5 from the centre, so a fade that reaches
            // zero at 158 leaves no hard outer edge.
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 158);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
    }));
    atlas.add("fileditem_backlight.png",
        paint(240, 240, [](cairo_t* cr) { softGlow(cr, 120, 120, 118, 118, fireCore, 0.9); }));
    atlas.add("star_shining.png", paint(64, 64, [](cairo_t* cr) {
        softGlow(cr, 32, 32, 20, 20, white, 0.8);
        star(cr, 32, 32, 30, 7, 4);
        setColour(cr, white);
        cairo_fill(cr);
    }));
    // The shoe reaches further to the right of its origin than to the left, so it is placed
    // slightly left of the badge's middle at 48.
    atlas.add(
        "shoes_duration_mark.png", roundBadge(96, buttonOrange, [](cairo_t* cr) { wingedShoe(cr, 46, 50, 0.7); }));
    atlas.add("ghosting_duration_mark.png", roundBadge(96, magic, [](cairo_t* cr) { ghostIcon(cr, 48, 50, 0.75); }));
    // Read below as crystals[t - 1] for t from 1 to 4, so the array and the loop's limit must grow
    // together; a larger t would read past the end.
    const Rgb crystals[] = { crystal, buttonRed.lighter(0.2), buttonGreen.lighter(0.2), gold };
    for (int t = 1; t <= 4; ++t) {
        atlas.add("treasure_crystal" + std::to_string(t) + ".png",
            paint(140, 180, [&, t](cairo_t* cr) { drawCrystal(cr, 70, 90, 72, crystals[t - 1]); }));
    }
}

void addStageEtc(Atlas& atlas)
{
    atlas.add("etc_exit_sign.png", paint(150, 80, [](cairo_t* cr) {
        roundedRect(cr, 6, 6, 138, 58, 12);
        litFill(cr, buttonGreen, 6, 6, 144, 64);
        selectFace(cr, Face::SansBold, 34);
        // The word is centred at 66, left of the sign's middle at 75, to leave room for the arrow
        // that starts at 112.
        drawCaption(cr, "EXIT", 66, 35, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 3);
        polygon(cr, { { 112, 22 }, { 132, 35 }, { 112, 48 } });
        inkFill(cr, white, 2);
        polygon(cr, { { 60, 64 }, { 90, 64 }, { 75, 76 } });
        inkFill(cr, buttonGreen.darker(0.2), 2);
    }));
    atlas.add("exclamation_mark.png", paint(70, 110, [](cairo_t* cr) {
        softGlow(cr, 35, 55, 34, 52, fireCore, 0.5);
        drawWord(cr, "!", 35, 56, 96, buttonRed);
    }));
}

void addHintPanel(Atlas& atlas)
{
    // The picture is kept in a variable because the disabled button is derived from it, so a
    // change to the icon reaches both.
    const Picture hint = roundBadge(110, gold, [](cairo_t* cr) { bulb(cr, 55, 56, 26); });
    atlas.add("hint_btn.png", hint);
    atlas.add("hint_btn_disable.png", disabledTwin(hint));
    atlas.add("hint_close.png", roundBadge(90, buttonRed, [](cairo_t* cr) { iconCross(cr, 45, 43, 17); }));
    // One counter serves two sets: the number printed on the step tab and the corner that
    // bracket() draws.
    for (int n = 1; n <= 4; ++n) {
        atlas.add("hint_step" + std::to_string(n) + ".png", stepTab(n));
        atlas.add("hint_indicator" + std::to_string(n) + ".png", bracket(n));
    }
    atlas.add("drone_for_hint.png", paint(220, 150, [](cairo_t* cr) { drawDroneWhole(cr, 110, 146, 1); }));
}

void addOptionUi(Atlas& atlas)
{
    // Laid out for the options view's buttons (centres relative to the panel's middle): map
    // and retry on the left at (-173, 81) and (-173, -105); the sound switch at (133, 116), the
    // three languages at (135, 20 / -20 / -60) and credits at (135, -130) on the right; the
    // close button on the top-right corner at (300, 197).
    atlas.add("option_bkgnd.png", paint(720, 500, [](cairo_t* cr) {
        drawPanel(cr, 4, 4, 712, 492, 36);
        // The wells use picture points with y down, while the button centres above count y up from
        // the middle at (360, 250). The map button at (-173, 81) is thus centred at (187, 169);
        // being 230 x 150 it covers x 72 to 302 and y 94 to 244, inside the first well. Moving a
        // button means moving its well too.
        const auto inset = [cr](double x, double y, double w, double h) {
            roundedRect(cr, x, y, w, h, 18);
            setColour(cr, panelDark, 0.28);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            setColour(cr, panelDark.darker(0.2), 0.7);
            cairo_stroke(cr);
        };
        drawWord(cr, "Paused", 330, 46, 44, buttonOrange, Face::Display);
        // The two big buttons sit in a well of their own.
        inset(52, 84, 270, 358);
        // The sound switch, and the languages under their label.
        inset(380, 88, 230, 90);
        inset(380, 184, 230, 158);
        drawWord(cr, "Language", 495, 197, 18, cream);
        // A dotted divider between the two columns.
        const double dash[] = { 2, 10 };
        // Round caps add 2.5 to both ends of each dash at this width, so 2 on and 10 off shows as
        // dots 7 long with gaps of 5.
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 351, 96);
        cairo_line_to(cr, 351, 430);
        cairo_set_line_width(cr, 5);
        setColour(cr, panelDark, 0.8);
        cairo_stroke(cr);
        // A count of 0 turns dashing off again, so later strokes on this context are solid.
        cairo_set_dash(cr, nullptr, 0, 0);
    }));
    atlas.add("option_btn_map.png", bigOptionButton(buttonBlue, "MAP", [](cairo_t* cr) {
        polygon(cr,
            { { 70, 30 }, { 100, 20 }, { 130, 30 }, { 160, 20 }, { 160, 78 }, { 130, 88 }, { 100, 78 }, { 70, 88 } });
        litFill(cr, cream, 70, 20, 160, 88, 2.5);
        cairo_move_to(cr, 84, 70);
        cairo_curve_to(cr, 100, 40, 120, 70, 146, 36);
        cairo_set_line_width(cr, 3);
        const double dash[] = { 6, 5 };
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, buttonRed);
        cairo_stroke(cr);
        // bigOptionButton draws the label next on the same context, so the dashes have to be
        // switched off here.
        cairo_set_dash(cr, nullptr, 0, 0);
    }));
    atlas.add("option_btn_retry.png", bigOptionButton(buttonGreen, "RETRY", [](cairo_t* cr) {
        // With y down the arc runs clockwise and leaves a gap of 0.9 radians on the right. It ends
        // near (142, 46), inside the arrowhead drawn below, which hides the cut end.
        cairo_arc(cr, 115, 54, 28, 0.6, 2 * M_PI - 0.3);
        cairo_set_line_width(cr, 15);
        setColour(cr, outline);
        cairo_stroke_preserve(cr);
        // The narrower white stroke over the kept path leaves a dark border of 3 on each side.
        cairo_set_line_width(cr, 9);
        setColour(cr, white);
        cairo_stroke(cr);
        polygon(cr, { { 136, 26 }, { 152, 52 }, { 124, 50 } });
        inkFill(cr, white, 2.5);
    }));
    atlas.add("option_switch_on.png", toggle(true));
    atlas.add("option_switch_off.png", toggle(false));
    // `name` becomes part of the file names and `text` is the label in the language's own script.
    // `face` has to suit that script, which is why Korean asks for the Hangul face.
    struct Language {
        const char* name;
        const char* text;
        Face face;
    };
    for (const Language& l : { Language { "english", "English", Face::SansBold },
             Language { "korean", "한국어", Face::Hangul }, Language { "russian", "Русский", Face::SansBold } }) {
        // At 38 high, and with centres 40 apart on the panel, neighbouring language buttons have
        // only 2 between them.
        const Picture p = textButton(200, 38, buttonOrange, l.text, 22, l.face);
        atlas.add(std::string("option_btn_") + l.name + ".png", p);
        atlas.add(std::string("option_btn_") + l.name + "_disable.png", disabledTwin(p));
    }
    atlas.add("option_btn_credits.png", textButton(200, 56, buttonBlue, "Credits", 26));
    atlas.add("option_btn_close.png", roundBadge(76, buttonRed, [](cairo_t* cr) { iconCross(cr, 38, 36, 14); }));
    atlas.add("option_language_bkgnd.png", paint(520, 290, [](cairo_t* cr) { drawPanel(cr, 4, 4, 512, 282, 30); }));
    atlas.add("option_btn_ok.png",
        buttonPicture(130, 74, ButtonShape::Rounded, buttonGreen, [](cairo_t* cr) { iconTick(cr, 65, 35, 18); }));
    atlas.add("option_btn_cancel.png",
        buttonPicture(130, 74, ButtonShape::Rounded, buttonRed, [](cairo_t* cr) { iconCross(cr, 65, 35, 15); }));
    atlas.add("sand_clock.png", paint(90, 120, hourglass));
    atlas.add("gameover_youfail.png",
        banner("Try again!", 74, buttonRed.darker(0.2), cream, 640, 180, Face::Display));
    atlas.add("stageclear_stage.png", wordArt("STAGE", 110, gold));
    atlas.add("stageclear_clear.png", wordArt("CLEAR!", 130, buttonOrange));
    // The three language versions share one picture size and one pair of colours, so they fill the
    // same space; the Korean one differs in face and letter size.
    atlas.add("get_sword_crystal_eng.png", banner("The Sword Crystal!", 50, crystalDeep, crystal, 620, 170));
    atlas.add("get_sword_crystal_kor.png", banner("검의 수정!", 56, crystalDeep, crystal, 620, 170, Face::Hangul));
    atlas.add("get_sword_crystal_rus.png", banner("Кристалл Меча!", 50, crystalDeep, crystal, 620, 170));
    atlas.add("trophy_alram_mini.png", roundBadge(84, buttonBlue, [](cairo_t* cr) { drawCup(cr, 42, 44, 24); }));
}

void addStageUiDeco(Atlas& atlas)
{
    // Only the left corner is drawn, and the right one is its mirror image, so an edit here
    // changes both and they stay symmetrical. Lettering added here would come out reversed on the
    // right.
    const auto corner = [](bool right) {
        Picture p = paint(320, 96, [](cairo_t* cr) {
            polygon(cr, { { 0, 0 }, { 316, 0 }, { 290, 30 }, { 120, 40 }, { 60, 92 }, { 0, 92 } });
            litFill(cr, woodDark, 0, 0, 316, 92);
            // The lighter plank repeats the outline on a smaller scale from the same corner, so
            // the dark wood shows as a border only along the lower and inner edges.
            polygon(cr, { { 0, 0 }, { 300, 0 }, { 280, 20 }, { 110, 28 }, { 50, 78 }, { 0, 78 } });
            litFill(cr, wood, 0, 0, 300, 78, 2.5);
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, 30 + i * 55, 12, 5, 5);
                inkFill(cr, gold, 2);
            }
            star(cr, 34, 46, 18, 8, 5);
            inkFill(cr, gold, 2);
        });
        return right ? p.mirrored() : p;
    };
    atlas.add("ui_deco_left.png", corner(false));
    atlas.add("ui_deco_right.png", corner(true));
    atlas.add("ui_deco_levelpanel.png", paint(240, 100, [](cairo_t* cr) {
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 236, 0);
        cairo_line_to(cr, 206, 84);
        cairo_curve_to(cr, 160, 98, 80, 98, 34, 84);
        cairo_close_path(cr);
        litFill(cr, woodDark, 0, 0, 240, 96);
        // Both shapes start at y = 0, so the panel has no rim at the top, while the dark wood
        // shows 20 wide at each side there.
        cairo_move_to(cr, 24, 0);
        cairo_line_to(cr, 216, 0);
        cairo_line_to(cr, 192, 70);
        cairo_curve_to(cr, 150, 82, 90, 82, 48, 70);
        cairo_close_path(cr);
        litFill(cr, panel, 24, 0, 216, 80, 2.5);
    }));
    const Picture option = buttonPicture(92, 92, ButtonShape::Round, buttonOrange, [](cairo_t* cr) {
        // A cog.
        star(cr, 46, 44, 27, 20, 8);
        inkFill(cr, cream, 2.5);
        // The hub takes the button's face colour, so it reads as a hole through the cog.
        ellipse(cr, 46, 44, 9, 9);
        inkFill(cr, buttonOrange, 2.5);
    });
    atlas.add("ui_button_option.png", option);
    atlas.add("ui_button_option_disable.png", disabledTwin(option));
}

void addInterfaceFiles(Atlas& files)
{
    // The desktop window's icon: the fox's head on a sand-coloured disc, readable at 32 pixels.
    files.add("window_icon.png", paint(128, 128, [](cairo_t* cr) {
        ellipse(cr, 64, 64, 60, 60);
        litFill(cr, sand, 4, 4, 124, 124, 4);
        drawFoxHead(cr, 68, 80, 1.05, FoxFace::Calm);
    }));
    // Nine 16 x 16 slices (the edges 8 or 16 wide) at 0..48, and the tail at (48, 0, 29, 21).
    files.add("msg_balloon.png", paint(77, 48, [](cairo_t* cr) {
        balloonBox(cr, 0, 0, 48, 48, 13, 3);
        polygon(cr, { { 49, 0 }, { 76, 0 }, { 54, 20 } });
        setColour(cr, white);
        cairo_fill(cr);
        // Only the two slanted sides are inked. The top stays open so that no line crosses the
        // tail where it meets the balloon.
        cairo_move_to(cr, 49.5, 0);
        cairo_line_to(cr, 54, 19.5);
        cairo_line_to(cr, 76, 0);
        inkLine(cr, 3);
    }));
    // Corners 35 x 33 around a 2-pixel middle; the fill sample at (27, 20, 5, 3) is plain cream.
    files.add("tutorial_balloon_box.png", paint(72, 68, [](cairo_t* cr) {
        // Half of the 4-wide ink line lies outside the path, which is why a path 2 in from the
        // edge fills the whole 72 x 68 picture. The radius of 18 fits inside the fixed corners, so
        // the stretched middle holds straight edges only.
        roundedRect(cr, 2, 2, 68, 64, 18);
        setColour(cr, cream);
        cairo_fill_preserve(cr);
        inkLine(cr, 4);
        roundedRect(cr, 8, 8, 56, 52, 13);
        cairo_set_line_width(cr, 2);
        setColour(cr, buttonOrange, 0.5);
        cairo_stroke(cr);
    }));
    // 50 x 273: left cap 0..20, middle 20..30, right cap 30..50.
    files.add("map_black_alertbg.png", paint(50, 273, [](cairo_t* cr) {
        roundedRect(cr, 1.5, 1.5, 47, 270, 20);
        setColour(cr, ink, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, gold, 0.9);
        cairo_stroke(cr);
    }));
    // Counters: 60 x 60 cells holding 2, 3, 4 ... 12.
    files.add("red_number.png", paint(60 * 11, 60, [](cairo_t* cr) {
        // Eleven cells: n = 2 is centred at x = 30 and n = 12 at x = 630. The picture width is 60
        // * 11, so a change of range needs a new width as well. From 10 on the letters shrink to
        // fit two digits in the circle.
        for (int n = 2; n <= 12; ++n) {
            const double cx = (n - 2) * 60 + 30;
            ellipse(cr, cx, 30, 26, 26);
            litFill(cr, buttonRed, cx - 26, 4, cx + 26, 56, 3);
            selectFace(cr, Face::SansBold, n >= 10 ? 26 : 32);
            drawCaption(cr, std::to_string(n), cx, 29, { 1, 1, 1 }, { outline.r, outline.g, outline.b }, 1.5);
        }
    }));
    // The laser beam strip, 23 high: start cap 0..21, stretchable body 21..31, end cap 31..52.
    files.add("trap_laser.png", paint(52, 23, [](cairo_t* cr) {
        // Fills a bar centred on y = 11.5, half of the 23 height. The calls go from wide and faint
        // to narrow and bright, so each later bar lies on top as a hotter core.
        const auto band = [&](double x0, double x1, double half, const Rgb& c, double alpha) {
            cairo_rectangle(cr, x0, 11.5 - half, x1 - x0, half * 2);
            setColour(cr, c, alpha);
            cairo_fill(cr);
        };
        band(10, 42, 11, laserRed, 0.35);
        band(10, 42, 7, laserRed, 0.7);
        band(10, 42, 3, white, 0.95);
        // The end glows reach 10 sideways, covering x 1 to 21 and 31 to 51. They stay out of the
        // body at 21..31, which is therefore the same in every column and can be stretched without
        // smearing.
        for (const double x : { 11.0, 41.0 }) {
            softGlow(cr, x, 11.5, 10, 11, laserRed.lighter(0.3), 0.9);
            softGlow(cr, x, 11.5, 5, 5, white, 1.0);
        }
    }));
    // Stretched across the trophy notice: a 5-pixel slice of the band.
    files.add("trophy_alram_bkgnd.png", paint(5, 64, [](cairo_t* cr) {
        // The colour changes only from top to bottom, so all five columns are alike and stretching
        // sideways alters nothing. The rectangle leaves 4 clear rows above and below the band.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.06, 0.2, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.1, 0.3, 0.95);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 4, 5, 56);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (const double y : { 5.0, 58.0 }) {
            cairo_rectangle(cr, 0, y, 5, 2);
            setColour(cr, gold);
            cairo_fill(cr);
        }
    }));
}

} // namespace assetgen
