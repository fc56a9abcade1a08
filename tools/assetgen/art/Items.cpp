// The player-item atlas (items on the field, their parts and the panel buttons) and the action
// button atlas of the field.
#include "Families.h"

#include "Draw.h"
#include "art/Button.h"
#include "art/ItemArt.h"

#include <cmath>
#include <functional>
#include <string>

namespace assetgen {

namespace {

using namespace palette;

// Hands `draw` the middle of the width and the full height as its base line, so an item stands on
// the picture's bottom edge. For example standing(90, 130) calls draw(cr, 45, 130). The size must
// be chosen by hand to suit the item, because nothing here measures what is drawn.
Picture standing(int w, int h, const std::function<void(cairo_t*, double, double)>& draw)
{
    // `draw` is captured by reference, so this needs paint to run the callback before it returns.
    return paint(w, h, [&](cairo_t* cr) { draw(cr, w / 2.0, h); });
}

// Draws a pale disc seen at a slant, with `blades` spokes from its middle to its rim. `phase` is
// in radians and turns the whole set, so two pictures that differ only in phase work as animation
// frames.
Picture propeller(int w, int h, int blades, double phase)
{
    return paint(w, h, [=](cairo_t* cr) {
        // A 64 by 20 picture gives rx 30 and ry 8. Scaling the cosine and the sine by different
        // radii flattens the circle, so a blade tip lies on the disc's edge at any angle.
        const double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 2, ry = h / 2.0 - 2;
        ellipse(cr, cx, cy, rx, ry);
        setColour(cr, white, 0.35);
        cairo_fill(cr);
        for (int i = 0; i < blades; ++i) {
            // Two blades with phase 0.2 lie at 0.2 and about 3.34 radians, which makes one
            // straight bar through the hub.
            const double a = phase + i * M_PI * 2 / blades;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 6);
            setColour(cr, outline);
            // The path is kept so that the narrower metal stroke follows the same line, leaving
            // 1.25 of outline on either side. The plain stroke after it clears the path for the
            // next blade.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3.5);
            setColour(cr, metal.lighter(0.3));
            cairo_stroke(cr);
        }
        // The hub comes last to cover the place where the blades meet.
        ellipse(cr, cx, cy, 4, 3);
        inkFill(cr, metalDark, 1.5);
    });
}

Picture fragment(int n)
{
    return paint(40, 34, [n](cairo_t* cr) {
        // Seeding by number gives each fragment its own random sequence, so adding or reordering
        // fragments does not disturb the others.
        Rng rng("blocker_fragment" + std::to_string(n));
        blob(cr, rng, 20, 17, 15, 11, 0.35, 6);
        // The orange share cycles with the number: 1 gives 0.15, 2 gives 0.3, 3 gives 0, then it
        // repeats.
        litFill(cr, rubber.mix(buttonOrange, (n % 3) * 0.15), 4, 4, 36, 30, 2);
    });
}

// Both variants run from x 8 to x 52 but bend opposite ways. The front one starts at y 34, bows
// upwards and ends at 28; the back one starts at y 10, sags downwards and ends at 16.
Picture pumpTube(bool back)
{
    // The hose from the fox's pump to the air blocker.
    return paint(60, 44, [back](cairo_t* cr) {
        cairo_move_to(cr, 8, back ? 10 : 34);
        cairo_curve_to(cr, 20, back ? 40 : 4, 40, back ? 40 : 4, 52, back ? 16 : 28);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 11);
        setColour(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 7);
        setColour(cr, buttonGreen.darker(0.1));
        cairo_stroke(cr);
        // The metal coupling is drawn over the hose end at x 52, hiding its round cap. Its top
        // moves with `back` (8 or 20) so that it stays around the end point, and must change
        // together with the curve.
        roundedRect(cr, 46, back ? 8 : 20, 12, 14, 3);
        inkFill(cr, metal, 2);
    });
}

// `icon` draws in the button's own 130 by 130 space, which is why the panel icons use 65 as their
// middle.
Picture panelButton(const std::function<void(cairo_t*)>& icon)
{
    return buttonPicture(130, 130, ButtonShape::Rounded, panel, icon);
}

// Three lines through the centre, 60 degrees apart, make the six arms.
void iconFlake(cairo_t* cr, double cx, double cy, double r)
{
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx - std::cos(a) * r, cy - std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    // The three lines are stroked as one path. Stroked one at a time, the dark outline of a later
    // line would cut across the white of an earlier one.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 10);
    setColour(cr, outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, white);
    cairo_stroke(cr);
}

// The inner star's outer radius equals the outer star's inner radius, so the bright core ends
// where the notches begin. With r 28 the radii are 28 and 15.4 outside, 15.4 and 8.4 inside.
void iconBurst(cairo_t* cr, double cx, double cy, double r, const Rgb& c)
{
    star(cr, cx, cy, r, r * 0.55, 9);
    inkFill(cr, c, 3);
    star(cr, cx, cy, r * 0.55, r * 0.3, 9, 0.3);
    setColour(cr, fireCore);
    cairo_fill(cr);
}

// The icon gets (48, 46) as its centre, two above the middle of the 96 by 96 picture.
Picture actionButton(const Rgb& face, const std::function<void(cairo_t*, double, double)>& icon)
{
    return buttonPicture(96, 96, ButtonShape::Round, face, [&](cairo_t* cr) { icon(cr, 48, 46); });
}

} // namespace

// Field items are drawn at scale 1 and the panel buttons reuse the same drawing functions at
// smaller scales, so a change to an item's art shows in both places. The picture sizes here do not
// follow such a change and may need adjusting by hand.
void addPlayerItems(Atlas& atlas)
{
    atlas.add("item_dynamite_small.png",
        standing(70, 130, [](cairo_t* cr, double x, double b) { drawDynamite(cr, x, b, 1, false, false); }));
    atlas.add("item_dynamite_small_broken.png",
        standing(90, 110, [](cairo_t* cr, double x, double b) { drawDynamite(cr, x, b, 1, false, true); }));
    atlas.add("item_dynamite_big.png",
        standing(110, 140, [](cairo_t* cr, double x, double b) { drawDynamite(cr, x, b, 1, true, false); }));
    atlas.add("item_dynamite_big_broken.png",
        standing(130, 120, [](cairo_t* cr, double x, double b) { drawDynamite(cr, x, b, 1, true, true); }));
    atlas.add(
        "item_icetank.png", standing(90, 130, [](cairo_t* cr, double x, double b) { drawIceTank(cr, x, b, 1, 0); }));
    // The loop number is both the name's suffix and the `broken` stage. The base is raised by 4,
    // to 136 in a picture 140 high, leaving a strip below the tank.
    for (int i = 1; i <= 3; ++i) {
        atlas.add("item_icetank_broken" + std::to_string(i) + ".png",
            standing(130, 140, [i](cairo_t* cr, double x, double b) { drawIceTank(cr, x, b - 4, 1, i); }));
    }
    atlas.add(
        "item_icetank_cap.png", standing(40, 40, [](cairo_t* cr, double x, double b) { drawIceTankCap(cr, x, b, 1); }));
    atlas.add("item_super_airmattress.png",
        standing(210, 110, [](cairo_t* cr, double x, double b) { drawMattress(cr, x, b, 1); }));
    atlas.add("item_air_blocker1.png",
        standing(150, 56, [](cairo_t* cr, double x, double b) { drawAirBlocker(cr, x, b, 1, 1); }));
    atlas.add("item_air_blocker2.png",
        standing(180, 150, [](cairo_t* cr, double x, double b) { drawAirBlocker(cr, x, b, 1, 2); }));
    atlas.add("item_air_blocker3.png",
        standing(180, 150, [](cairo_t* cr, double x, double b) { drawAirBlocker(cr, x, b, 1, 3); }));
    atlas.add("item_air_blocker4.png",
        standing(160, 70, [](cairo_t* cr, double x, double b) { drawAirBlocker(cr, x, b, 1, 4); }));
    for (int i = 1; i <= 7; ++i) {
        atlas.add("item_air_blocker_fragment" + std::to_string(i) + ".png", fragment(i));
    }
    atlas.add("item_air_blocker_tube1.png", pumpTube(false));
    atlas.add("item_air_blocker_tube2.png", pumpTube(true));
    atlas.add("item_prism.png", standing(70, 120, [](cairo_t* cr, double x, double b) { drawPrismItem(cr, x, b, 1); }));
    atlas.add(
        "item_digger.png", standing(90, 140, [](cairo_t* cr, double x, double b) { drawJackhammer(cr, x, b, 1); }));

    // The drone is its parts: the item itself is the faint hover glow they are placed on.
    atlas.add("item_drone.png", paint(220, 150, [](cairo_t* cr) { softGlow(cr, 110, 80, 108, 70, white, 0.12); }));
    atlas.add(
        "item_drone2.png", standing(200, 140, [](cairo_t* cr, double x, double b) { drawDroneBody(cr, x, b, 1); }));
    atlas.add("item_drone_bomb.png", paint(36, 48, [](cairo_t* cr) {
        ellipse(cr, 18, 28, 14, 16);
        litFill(cr, gunpowder, 4, 12, 32, 44);
        // The tail fin ends at y 14 while the body's top is at 12, so the two overlap and no gap
        // shows.
        polygon(cr, { { 10, 8 }, { 26, 8 }, { 22, 14 }, { 14, 14 } });
        inkFill(cr, buttonRed, 2);
        gloss(cr, 13, 23, 4, 5, 0.6);
    }));
    // The aiming beam hangs from under the drone down to its spot on the cell's middle.
    atlas.add("item_drone_laserpoint.png", paint(64, 210, [](cairo_t* cr) {
        const double dash[] = { 9, 7 };
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3);
        setColour(cr, laserRed);
        cairo_move_to(cr, 32, 0);
        // The beam ends at 186, just inside the ring, whose top edge is at 183 once the spot is
        // shifted down.
        cairo_line_to(cr, 32, 186);
        cairo_stroke(cr);
        // Dashes stay set on the context, so without this reset the ring below would be dashed
        // too.
        cairo_set_dash(cr, nullptr, 0, 0);
        // The spot is drawn in its own small space: its centre (32, 17) lands at (32, 193), and
        // its glow reaches down to 208 of the 210 height.
        cairo_translate(cr, 0, 176);
        softGlow(cr, 32, 17, 30, 15, laserRed, 0.6);
        ellipse(cr, 32, 17, 20, 10);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, laserRed);
        cairo_stroke(cr);
        ellipse(cr, 32, 17, 5, 3);
        setColour(cr, white);
        cairo_fill(cr);
    }));
    // The four corner propellers are the same picture under different names.
    for (const char* corner : { "lt", "rt", "lb", "rb" }) {
        atlas.add(std::string("item_drone_") + corner + "_propeller.png", propeller(64, 20, 2, 0.2));
    }
    // Each pair of frames differs only in phase. A two-blade propeller looks the same again after
    // half a turn (about 3.14), so a new phase should not be a multiple of that away from its
    // partner.
    atlas.add("item_drone_top_propeller_ani1.png", propeller(64, 20, 2, 0.2));
    atlas.add("item_drone_top_propeller_ani2.png", propeller(64, 20, 2, 1.4));
    atlas.add("item_drone_bottom_propeller_ani1.png", propeller(64, 20, 2, 0.9));
    atlas.add("item_drone_bottom_propeller_ani2.png", propeller(64, 20, 2, 2.2));
    atlas.add("item_drone_center_propeller.png", propeller(44, 14, 3, 0.3));
    atlas.add("item_drone_center_propeller_ani1.png", propeller(44, 14, 3, 0.3));
    atlas.add("item_drone_center_propeller_ani2.png", propeller(44, 14, 3, 1.3));

    struct PanelButton {
        // The name has no extension, because the loop below builds both the normal and the
        // "_disable" file name from it.
        const char* name;
        std::function<void(cairo_t*)> icon;
    };
    // Each icon is placed by its base line, not its centre, so changing a scale also shifts its
    // visual middle and the base has to be tuned with it.
    const PanelButton buttons[] = {
        { "btn_small_dynamite", [](cairo_t* cr) { drawDynamite(cr, 65, 110, 0.9, false, false); } },
        { "btn_big_dynamite", [](cairo_t* cr) { drawDynamite(cr, 65, 108, 0.85, true, false); } },
        { "btn_icetank", [](cairo_t* cr) { drawIceTank(cr, 65, 112, 0.8, 0); } },
        { "btn_super_airmatress", [](cairo_t* cr) { drawMattress(cr, 65, 100, 0.55); } },
        { "btn_drone", [](cairo_t* cr) { drawDroneWhole(cr, 65, 102, 0.5); } },
        { "btn_jackhammer", [](cairo_t* cr) { drawJackhammer(cr, 65, 114, 0.75); } },
        { "btn_air_blocker", [](cairo_t* cr) { drawAirBlocker(cr, 65, 106, 0.55, 3); } },
        { "btn_prism", [](cairo_t* cr) { drawPrismItem(cr, 65, 112, 0.85); } },
    };
    for (const PanelButton& b : buttons) {
        // Drawn once and reused, so the disabled twin is derived from exactly the same picture.
        const Picture picture = panelButton(b.icon);
        atlas.add(std::string(b.name) + ".png", picture);
        atlas.add(std::string(b.name) + "_disable.png", disabledTwin(picture));
    }
}

// Cancel, ok, dig and drop are kept in locals because their disabled twins are made from them.
// Explosion, blowout and freeze are added in the normal state only.
void addActionButtons(Atlas& atlas)
{
    const Picture cancel = actionButton(buttonRed, [](cairo_t* cr, double x, double y) { iconCross(cr, x, y, 20); });
    const Picture ok = actionButton(buttonGreen, [](cairo_t* cr, double x, double y) { iconTick(cr, x, y, 22); });
    // The jackhammer is placed by its base while the button passes a centre, so 36 is added: 46
    // becomes a base at 82.
    const Picture dig
        = actionButton(buttonOrange, [](cairo_t* cr, double x, double y) { drawJackhammer(cr, x, y + 36, 0.55); });
    // The bomb's body spans y 36 to 72 and the fin's tip points down to 32, which leaves a gap of
    // 4 between them.
    const Picture drop = actionButton(buttonOrange, [](cairo_t* cr, double x, double y) {
        ellipse(cr, x, y + 8, 16, 18);
        litFill(cr, gunpowder, x - 16, y - 10, x + 16, y + 26);
        polygon(cr, { { x - 12, y - 28 }, { x + 12, y - 28 }, { x, y - 14 } });
        inkFill(cr, white, 2);
    });
    atlas.add("item_button_cancel.png", cancel);
    atlas.add("item_button_cancel_disable.png", disabledTwin(cancel));
    atlas.add("item_button_ok.png", ok);
    atlas.add("item_button_ok_disable.png", disabledTwin(ok));
    atlas.add("item_button_dig.png", dig);
    atlas.add("item_button_dig_disable.png", disabledTwin(dig));
    atlas.add("item_button_drop_bomb.png", drop);
    atlas.add("item_button_drop_bomb_disable.png", disabledTwin(drop));
    atlas.add("item_button_explosion.png", actionButton(buttonRed.lighter(0.1), [](cairo_t* cr, double x, double y) {
        iconBurst(cr, x, y, 28, fireMid);
    }));
    atlas.add("item_button_blowout.png",
        actionButton(rubber, [](cairo_t* cr, double x, double y) { iconBurst(cr, x, y, 26, white); }));
    atlas.add("item_button_freeze.png",
        actionButton(buttonBlue, [](cairo_t* cr, double x, double y) { iconFlake(cr, x, y, 24); }));
}

} // namespace assetgen
