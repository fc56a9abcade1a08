// The fox atlas: every frame of the fox's walks, actions, cheers and deaths, the ghost and the
// white shine silhouettes used by the teleport.
#include "Families.h"

#include "Draw.h"
#include "art/FoxRig.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

using namespace palette;

// Turns fox poses into finished pictures and stores them in the atlas under the names built here.
// Each pose starts from standing() or lying(), has a few fields changed, and goes through drawFox
// on a canvas of the fixed frame size. Upright poses take the plain route, and lying ones get a
// ground shadow of their own first. The optional extra drawing runs after the fox, so flames,
// smoke and the laser beam lie on top of it and use canvas coordinates, unaffected by the pose's
// size or roll.
Picture foxPicture(const FoxPose& pose, const DrawFn& extra = {})
{
    return paint(kFoxWidth, kFoxHeight, [&](cairo_t* cr) {
        drawFox(cr, pose);
        if (extra) {
            extra(cr);
        }
    });
}

// The picture's shape in white (for additive glows).
Picture silhouette(const Picture& picture)
{
    return paint(picture.width(), picture.height(), [&](cairo_t* cr) {
        // The picture is copied first because its alpha is the mask for the white. ATOP then
        // replaces the colour but keeps the coverage already there, so a pixel with alpha 0.3 ends
        // up white at alpha 0.3 and soft edges stay soft.
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    });
}

void flames(cairo_t* cr, int frame)
{
    // The frame number is part of the seed name, so the two burn frames are seeded differently.
    Rng rng("fox_burn" + std::to_string(frame));
    for (int i = 0; i < 6; ++i) {
        // With the canvas 200 wide, the flame centres fall between x 64 and 140 and between y 40
        // and 120, over the body and head.
        const double x = kFoxWidth / 2.0 + rng.range(-36, 40), y = 120 - rng.range(0, 80);
        fireGlow(cr, x, y, rng.range(10, 18), rng.range(16, 26), fireCore, fireMid, fireEdge, 0.95);
    }
    for (int i = 0; i < 3; ++i) {
        softGlow(cr, kFoxWidth / 2.0 - 10 + rng.range(-20, 30), 30 + rng.range(-10, 10), 20, 14, ink, 0.35);
    }
}

FoxPose standing(FoxView view)
{
    FoxPose p;
    p.view = view;
    return p;
}

FoxPose running(FoxView view, int frame)
{
    FoxPose p = standing(view);
    // Five frames cover one full turn in steps of 72 degrees. Frames count from 1, so frame 1 has
    // phase 0, and a sixth would equal the first, which lets the cycle loop without a doubled
    // frame.
    const double phase = (frame - 1) * 2 * M_PI / 5;
    p.stride = std::sin(phase);
    p.kneeLift = std::cos(phase);
    // The absolute value gives two bounces per cycle, one for each step. Frame 1 is raised by 8
    // and frame 2 by about 2.5.
    p.lift = std::abs(std::cos(phase)) * 8;
    p.lean = 0.14;
    p.tail = 0.15 * std::cos(phase);
    p.armFront = 0.5 * std::sin(phase) + 0.4;
    p.armBack = -0.5 * std::sin(phase) + 0.2;
    // Doubling the phase keeps the squash in time with the two bounces: 0.96 in frame 1, about
    // 1.03 in frame 2.
    p.squash = 1 - 0.04 * std::cos(2 * phase);
    p.face = view == FoxView::Front && frame == 3 ? FoxFace::Blink : FoxFace::Calm;
    return p;
}

// Knocked flat on its side: the body lies along the ground, the legs together and the arms
// along the belly (no limb sticks out), the tail trailing on the ground behind. `side` -1 lies
// with the head to the left, 1 to the right; `slump` tips the body a little off the flat.
FoxPose lying(FoxView view, double side, FoxFace face, double slump = 0)
{
    FoxPose p = standing(view);
    // Without slump the roll is about 1.49 radians, or 85 degrees, a little short of flat.
    // Positive angles turn clockwise on screen, which takes the head to the right for side 1.
    p.roll = side * (M_PI / 2 - 0.08 - slump);
    p.face = face;
    p.armFront = 0.45;
    p.armBack = 0.25;
    p.stride = 0.2;
    // Swung round to trail behind the legs along the ground.
    p.tail = -2.38;
    // drawFox would centre its shadow on the feet, which are at one end of a lying body; lyingFox
    // paints a wider one instead.
    p.shadow = false;
    p.size = 0.78;
    // The feet are the pivot: raised by half the body's thickness, and moved over so that the
    // head and the tail both stay inside the frame.
    p.lift = 46;
    // For side 1 the feet move from x 100 to 58, leaving the room on the right for the body and
    // ears.
    p.shiftX = -side * 42;
    return p;
}

// The ground shadow under a lying fox.
void lyingShadow(cairo_t* cr)
{
    castShadow(cr, kFoxWidth / 2.0, kFoxHeight - 16, 78, 10, 0.3);
}

Picture lyingFox(const FoxPose& pose, const DrawFn& extra = {})
{
    return paint(kFoxWidth, kFoxHeight, [&](cairo_t* cr) {
        // The shadow goes first so that the fox covers it. Poses passed here need their own shadow
        // switched off, or a second one would appear at the feet.
        lyingShadow(cr);
        drawFox(cr, pose);
        if (extra) {
            extra(cr);
        }
    });
}

} // namespace

void addFox(Atlas& atlas)
{
    for (const FoxView view : { FoxView::Front, FoxView::Back }) {
        const std::string side = view == FoxView::Front ? "front" : "back";
        // Kept in a variable because the shine is made from this very picture and so matches it
        // pixel for pixel.
        const Picture stand1 = foxPicture(standing(view));
        atlas.add("fox_" + side + "_stand1.png", stand1);
        atlas.add("fox_" + side + "_stand1_shine.png", silhouette(stand1));
        FoxPose stand2 = standing(view);
        stand2.face = FoxFace::Blink;
        stand2.squash = 0.97;
        stand2.tail = 0.14;
        atlas.add("fox_" + side + "_stand2.png", foxPicture(stand2));
        for (int f = 1; f <= 5; ++f) {
            atlas.add("fox_run_" + side + std::to_string(f) + ".png", foxPicture(running(view, f)));
        }
        FoxPose fall1 = standing(view);
        fall1.face = FoxFace::Surprised;
        fall1.legsDangling = true;
        fall1.armFront = 2.6;
        fall1.armBack = 2.4;
        fall1.lift = 10;
        fall1.size = 0.92;
        fall1.tail = 0.5;
        fall1.shadow = false;
        atlas.add("fox_" + side + "_falling1.png", foxPicture(fall1));
        FoxPose fall2 = standing(view);
        // Squash shortens only the torso about its centre; the head, hips and shoulders keep their
        // places.
        fall2.squash = 0.84;
        fall2.armFront = 1.3;
        fall2.armBack = 1.1;
        fall2.face = FoxFace::Blink;
        atlas.add("fox_" + side + "_falling2.png", foxPicture(fall2));
        for (int f = 1; f <= 2; ++f) {
            FoxPose pump = standing(view);
            pump.holding = FoxHolding::Pump;
            pump.face = FoxFace::Focused;
            // Frame 1 holds the arms high with the body upright, and frame 2 lowers them while the
            // fox leans in and sinks.
            pump.armFront = f == 1 ? 1.1 : 0.8;
            pump.armBack = f == 1 ? 1.0 : 0.7;
            pump.lean = f == 1 ? 0.12 : 0.28;
            pump.squash = f == 1 ? 1.0 : 0.92;
            atlas.add("fox_" + side + "_pumping" + std::to_string(f) + ".png", foxPicture(pump));
            FoxPose burn = standing(view);
            burn.face = FoxFace::Scared;
            burn.armFront = f == 1 ? 2.6 : 1.9;
            burn.armBack = f == 1 ? 1.8 : 2.7;
            burn.lift = f == 1 ? 4 : 0;
            atlas.add("fox_" + side + "_burn" + std::to_string(f) + ".png",
                foxPicture(burn, [f](cairo_t* cr) { flames(cr, f); }));
        }
        FoxPose cower = standing(view);
        cower.face = FoxFace::Scared;
        cower.armFront = 2.9;
        cower.armBack = 2.8;
        cower.squash = 0.84;
        cower.lean = 0.18;
        cower.tail = -0.3;
        cower.size = 0.92;
        atlas.add("fox_evacuate_" + side + ".png", foxPicture(cower));
        FoxPose dig = standing(view);
        dig.holding = FoxHolding::Jackhammer;
        dig.face = FoxFace::Focused;
        dig.armFront = 0.9;
        dig.armBack = 0.8;
        dig.lean = 0.12;
        dig.size = 0.9;
        atlas.add("fox_" + side + "_dig1.png", foxPicture(dig));
        FoxPose drone = standing(view);
        drone.holding = FoxHolding::Remote;
        drone.face = FoxFace::Focused;
        drone.armFront = 1.25;
        drone.armBack = 1.1;
        atlas.add("fox_" + side + "_drone1.png", foxPicture(drone));
        FoxPose cut = standing(view);
        cut.face = FoxFace::Dead;
        // drawFox moves the halves 8 units sideways and 4 units vertically in opposite directions,
        // before scaling by the size.
        cut.cutGap = 16;
        cut.size = 0.9;
        cut.armFront = 1.4;
        cut.armBack = 1.2;
        atlas.add("fox_" + side + "_cut1.png", foxPicture(cut, [](cairo_t* cr) {
            // The beam drops 35 over 140, a slope of 0.25, the same as the cut edge in drawFox
            // (100 over 400). Change both together.
            cairo_move_to(cr, kFoxWidth / 2.0 - 80, 100);
            cairo_line_to(cr, kFoxWidth / 2.0 + 60, 135);
            cairo_set_line_width(cr, 5);
            setColour(cr, laserRed, 0.8);
            cairo_stroke(cr);
        }));
    }
    for (int f = 1; f <= 2; ++f) {
        FoxPose cheer = standing(FoxView::Front);
        cheer.face = FoxFace::Cheer;
        cheer.armFront = f == 1 ? 2.0 : 2.3;
        // A negative angle swings this arm to the other side, so both hands go up in a V.
        cheer.armBack = f == 1 ? -2.5 : -2.2;
        cheer.lift = f == 1 ? 0 : 16;
        cheer.tail = f == 1 ? 0.1 : 0.35;
        cheer.squash = f == 1 ? 0.96 : 1.03;
        // The ear tips stand 166 above the feet. With a lift of 16 they would reach y -2 at full
        // size, above the canvas; at 0.92 they stay near y 13.
        cheer.size = 0.92;
        atlas.add("fox_hurray" + std::to_string(f) + ".png", foxPicture(cheer));
    }
    atlas.add("fox_die_front1.png", lyingFox(lying(FoxView::Front, -1, FoxFace::Dead)));
    // The slump of 0.12 reduces the roll to about 79 degrees, which makes this pose differ from
    // the flat ones.
    atlas.add("fox_die_front2.png", lyingFox(lying(FoxView::Front, 1, FoxFace::Dead, 0.12)));
    atlas.add("fox_die_back1.png", lyingFox(lying(FoxView::Back, -1, FoxFace::Dead)));
    atlas.add("fox_die_back2.png", lyingFox(lying(FoxView::Back, 1, FoxFace::Dead)));
    atlas.add("fox_die_back3.png", lyingFox(lying(FoxView::Back, -1, FoxFace::Dead, 0.12)));
    atlas.add("fox_die_back4.png", lyingFox(lying(FoxView::Front, 1, FoxFace::Dead)));
    for (int f = 1; f <= 2; ++f) {
        FoxPose burnt = lying(f == 1 ? FoxView::Front : FoxView::Back, f == 1 ? -1 : 1, FoxFace::Dead);
        burnt.charred = true;
        atlas.add("fox_die_back_burn" + std::to_string(f) + ".png", lyingFox(burnt, [](cairo_t* cr) {
            for (int i = 0; i < 3; ++i) {
                softGlow(cr, kFoxWidth / 2.0 - 30 + i * 30, 110 - i * 14, 16, 22, rock, 0.6);
            }
        }));
    }
    // The ghost: a pale, see-through fox with a halo.
    atlas.add("fox_ghost.png", paint(kFoxWidth, kFoxHeight, [](cairo_t* cr) {
        FoxPose ghost = standing(FoxView::Front);
        ghost.face = FoxFace::Blink;
        ghost.shadow = false;
        ghost.legsDangling = true;
        ghost.tail = 0.4;
        ghost.armFront = 1.4;
        ghost.armBack = 1.2;
        ghost.lift = 10;
        ghost.size = 0.92;
        // The fox is collected on its own layer so that the tint touches nothing else and the fade
        // acts on the finished figure. Fading each part separately would let the overlapping limbs
        // show through one another.
        cairo_push_group(cr);
        drawFox(cr, ghost);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0.86, 0.95, 1.0, 0.7);
        cairo_paint(cr);
        // Popping the group also restores the state from before the push, so the ATOP operator
        // does not carry over to the paint below.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85);
        // Drawn after the fade, so the halo keeps its full strength. Its centre at x 92 matches
        // the head, which sits 8 units left of the feet.
        ellipse(cr, kFoxWidth / 2.0 - 8, 16, 26, 7);
        cairo_set_line_width(cr, 4);
        setColour(cr, gold);
        cairo_stroke(cr);
    }));
}

} // namespace assetgen
