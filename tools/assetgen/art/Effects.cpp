// Effect atlases: smoke, sprays, the touch ring, fragments (game_effect); blasts, bursts, shock
// ring and floor scorches (effect_explosion); teleport and crystal lights for additive blending
// (effect_blend); flame animations (effect_flame). Smoke is white so the game can tint it.
#include "Families.h"

#include "Draw.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace palette;

std::string numbered(const std::string& stem, int n)
{
    return stem + std::to_string(n) + ".png";
}

// A soft cloud of overlapping puffs, lighter on the upper left.
void cloud(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int puffs, const Rgb& light,
    const Rgb& shade, double alpha)
{
    // Each puff is two glows: a shade one pushed to the lower right, then a slightly smaller light
    // one pushed to the upper left on top of it. Centres stay within 0.55 of the cloud's radii,
    // which keeps the middle dense.
    for (int i = 0; i < puffs; ++i) {
        const double a = rng.range(0, 2 * M_PI), d = rng.range(0, 0.55);
        const double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        const double r = rng.range(0.45, 0.7);
        softGlow(cr, x + rx * 0.08, y + ry * 0.1, rx * r, ry * r, shade, alpha * 0.6);
        softGlow(cr, x - rx * 0.05, y - ry * 0.06, rx * r * 0.9, ry * r * 0.9, light, alpha);
    }
}

Picture smokePuff(int type)
{
    Rng rng("smoke" + std::to_string(type));
    switch (type) {
    case 1:
        return paint(110, 110, [&](cairo_t* cr) { cloud(cr, rng, 55, 55, 52, 52, 9, smoke, rock.lighter(0.4), 0.85); });
    case 2:
        return paint(
            140, 100, [&](cairo_t* cr) { cloud(cr, rng, 70, 55, 66, 40, 10, smoke, rock.lighter(0.45), 0.8); });
    case 3:
        return paint(100, 160, [&](cairo_t* cr) {
            // A rising column, built from the bottom up: the cloud centres climb from y = 130 to
            // 34 in steps of 32, while the half-width shrinks from 40 to 28.
            for (int i = 0; i < 4; ++i) {
                cloud(cr, rng, 50 + rng.range(-8, 8), 130 - i * 32, 40 - i * 4, 30, 4, smoke, rock.lighter(0.4), 0.75);
            }
        });
    // Higher types are narrower but denser: type 4 has a half-width of 56 and 12 puffs, type 6 has
    // 52 and 14. Any number other than 1 to 3 ends up here.
    default: // 4 to 6: cold gas clouds of the ice tank
        return paint(
            140, 110, [&](cairo_t* cr) { cloud(cr, rng, 70, 55, 64 - type * 2, 48, 8 + type, white, ice, 0.8); });
    }
}

Picture spray(int frame)
{
    // An ice-gas jet: narrow at the nozzle (right edge), fanning out to the left.
    return paint(170, 80, [frame](cairo_t* cr) {
        Rng rng("spray" + std::to_string(frame));
        for (int i = 0; i < 14; ++i) {
            // t runs from 0 at the nozzle (x = 165) to 1 at the far end (x = 25). The scatter up
            // and down grows with it from 2.4 to 13.6, and each puff from 10 by 8 to 32 by 26. The
            // first four puffs, with t below 0.3, are white and the rest pale ice.
            const double t = i / 13.0;
            const double x = 165 - t * 140, spread = 6 + t * 28;
            softGlow(cr, x, 40 + rng.range(-spread, spread) * 0.4, 10 + t * 22, 8 + t * 18,
                t < 0.3 ? white : ice.lighter(0.4), 0.75);
        }
        for (int i = 0; i < 10; ++i) {
            star(cr, rng.range(20, 150), rng.range(18, 62), 3, 1, 4);
            setColour(cr, white, 0.9);
            cairo_fill(cr);
        }
    });
}

Picture stoneFragment(int n)
{
    return paint(44, 40, [n](cairo_t* cr) {
        Rng rng("fragment_stone" + std::to_string(n));
        // The number sets the size as well as the seed, so the chips grow from 11.6 by 9 for n = 1
        // to 18 by 13 for n = 5.
        blob(cr, rng, 22, 20, 10 + n * 1.6, 8 + n, 0.3, 6);
        litFill(cr, rock.mix(sandDark, 0.25), 4, 4, 40, 36, 2);
    });
}

Picture woodPiece(int n)
{
    return paint(56, 30, [n](cairo_t* cr) {
        Rng rng("fragment_wood" + std::to_string(n));
        // The splinter grows by 4 a number, from 26 to 46. It is centred on x = 28, so the longest
        // spans 5 to 51 and still fits the 56 wide picture.
        const double len = 22 + n * 4;
        polygon(cr, { { 28 - len / 2, 12 }, { 28 + len / 2, 9 }, { 28 + len / 2 - 4, 18 }, { 28 - len / 2 + 3, 21 } });
        litFill(cr, n % 2 == 0 ? wood : wood.darker(0.15), 4, 8, 52, 22, 2);
    });
}

Picture branchPiece(int n)
{
    return paint(60, 40, [n](cairo_t* cr) {
        cairo_move_to(cr, 10, 28);
        cairo_curve_to(cr, 22, 20 - n, 36, 24, 50, 12 + n);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The branch is stroked twice along one path: 10 wide in the outline colour, then 6 wide
        // in bark, which leaves an outline 2 wide on each side. The first stroke must preserve the
        // path or the second would have nothing to draw.
        cairo_set_line_width(cr, 10);
        setColour(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6);
        setColour(cr, bark);
        cairo_stroke(cr);
        if (n % 2 == 1) {
            ellipse(cr, 44, 10, 7, 4);
            inkFill(cr, leaf, 1.5);
        }
    });
}

Picture kegPiece(int n)
{
    return paint(40, 50, [n](cairo_t* cr) {
        // Moving the origin to the middle of the picture first makes the stave turn about its own
        // centre. All four pieces share one shape and differ only in angle, from 0.4 to 1.6
        // radians.
        cairo_translate(cr, 20, 25);
        cairo_rotate(cr, n * 0.4);
        polygon(cr, { { -8, -18 }, { 8, -20 }, { 9, 18 }, { -7, 20 } });
        litFill(cr, wood.darker(0.2), -8, -20, 8, 20, 2);
        cairo_rectangle(cr, -9, -6, 18, 6);
        setColour(cr, metalDark);
        cairo_fill(cr);
        softGlow(cr, 0, 12, 8, 6, ink, 0.5);
    });
}

// A puffy cloud in the line-art style: lobes round a middle, outlined as one shape (none when
// `line` is 0).
void puffs(cairo_t* cr, Rng& rng, double cx, double cy, double radius, int lobes, const Rgb& fill, double line)
{
    struct Lobe {
        double x, y, r;
    };
    // The middle disc fills 0.72 of the radius, so the lobes set round it overlap it and leave no
    // gap in the cloud.
    std::vector<Lobe> all { { cx, cy, radius * 0.72 } };
    for (int i = 0; i < lobes; ++i) {
        // Lobes are spread evenly and then nudged by up to 0.2 radians. A lobe's centre lies its
        // own radius inside the cloud's, so big and small lobes alike reach the same outer edge;
        // with radius 96 and r = 40 the centre is 56 out. Vertically the ring is squeezed to 0.9.
        const double a = i * 2 * M_PI / lobes + rng.range(-0.2, 0.2);
        const double r = radius * rng.range(0.36, 0.5);
        all.push_back({ cx + std::cos(a) * (radius - r), cy + std::sin(a) * (radius - r) * 0.9, r });
    }
    std::vector<std::function<void()>> parts;
    // Each closure copies its lobe and only adds a circle to the path. All circles are handed over
    // together so that they can be outlined as one cloud instead of one by one.
    for (const Lobe& l : all)
        parts.push_back([cr, l] { ellipse(cr, l.x, l.y, l.r, l.r); });
    outlinedShapes(cr, parts, fill, cx - radius, cy - radius, cx + radius, cy + radius, line);
}

Picture blast(int frame)
{
    // The main explosion in three frames, drawn like the rest of the game: a spiky white-hot
    // burst; a big outlined fireball of orange, yellow and white; the fire going out in dark
    // puffs of smoke.
    return paint(220, 220, [frame](cairo_t* cr) {
        Rng rng("blast" + std::to_string(frame));
        const double cx = 110, cy = 112;
        // Frames 1 and 2 return as soon as they are drawn; any other number falls through to the
        // smoke at the end.
        if (frame == 1) {
            star(cr, cx, cy, 84, 44, 12, 0.1);
            litFill(cr, fireMid, cx - 84, cy - 84, cx + 84, cy + 84, kOutline);
            star(cr, cx, cy, 62, 34, 12, 0.36);
            setColour(cr, fireCore);
            cairo_fill(cr);
            puffs(cr, rng, cx, cy, 34, 7, white.mix(fireCore, 0.3), 0);
            return;
        }
        if (frame == 2) {
            // Three clouds are stacked from large to small, each inner one 4 higher than the one
            // before. The orange band is therefore about 30 thick at the bottom and 22 at the top.
            // Only the outermost cloud gets an outline.
            puffs(cr, rng, cx, cy, 96, 10, fireEdge, kOutline);
            puffs(cr, rng, cx, cy - 4, 70, 8, fireMid, 0);
            puffs(cr, rng, cx, cy - 8, 44, 7, fireCore, 0);
            ellipse(cr, cx - 6, cy - 14, 18, 14);
            setColour(cr, white, 0.9);
            cairo_fill(cr);
            return;
        }
        puffs(cr, rng, cx, cy, 94, 9, rock.darker(0.25), kOutline);
        puffs(cr, rng, cx + 8, cy + 6, 60, 7, rock.darker(0.05), 0);
        // The last of the fire sits below the middle and is painted over both layers of smoke,
        // since drawn earlier it would be hidden by them.
        puffs(cr, rng, cx - 6, cy + 18, 30, 6, fireEdge, 0);
        ellipse(cr, cx - 6, cy + 18, 12, 9);
        setColour(cr, fireCore, 0.9);
        cairo_fill(cr);
    });
}

Picture burst()
{
    return paint(130, 130, [](cairo_t* cr) {
        // Painted from the outside in: a wide dim glow, the star on it, and a small hot core last,
        // so that the centre stays the brightest part.
        softGlow(cr, 65, 65, 62, 62, fireMid, 0.8);
        star(cr, 65, 65, 58, 22, 10);
        setColour(cr, fireCore, 0.9);
        cairo_fill(cr);
        fireGlow(cr, 65, 65, 34, 34, white, fireCore, fireMid, 1.0);
    });
}

Picture flash()
{
    return paint(240, 240, [](cairo_t* cr) {
        fireGlow(cr, 120, 120, 118, 118, white, fireCore, fireMid, 1.0);
        star(cr, 120, 120, 110, 30, 8);
        setColour(cr, white, 0.7);
        cairo_fill(cr);
    });
}

Picture shockRing()
{
    return paint(220, 110, [](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) {
            // Six nested ellipses, each 3 narrower than the last and stroked 3 wide, so at the
            // sides they join into one band. The opacity runs 0.16, 0.28, 0.40, 0.40, 0.28, 0.16,
            // which makes both edges of the band soft.
            ellipse(cr, 110, 55, 100 - i * 3, 48 - i * 1.5);
            cairo_set_line_width(cr, 3);
            setColour(cr, white, 0.16 + 0.12 * (i < 3 ? i : 5 - i));
            cairo_stroke(cr);
        }
    });
}

Picture floorScorch(int variant)
{
    return paint(220, 120, [variant](cairo_t* cr) {
        Rng rng("floor_scorch" + std::to_string(variant));
        for (int i = 0; i < 9; ++i) {
            softGlow(
                cr, 110 + rng.range(-40, 40), 60 + rng.range(-18, 18), rng.range(40, 70), rng.range(20, 34), ink, 0.45);
        }
        for (int i = 0; i < 10; ++i) {
            // Ten streaks leave the centre 36 degrees apart, give or take 0.2 radians. They start
            // on an ellipse of 40 by 20, inside the soot, and end at most 104 by 52 out, which
            // stays within the 220 by 120 picture even at the widest stroke.
            const double a = i * M_PI / 5 + rng.range(-0.2, 0.2);
            cairo_move_to(cr, 110 + std::cos(a) * 40, 60 + std::sin(a) * 20);
            cairo_line_to(cr, 110 + std::cos(a) * rng.range(80, 104), 60 + std::sin(a) * rng.range(40, 52));
            cairo_set_line_width(cr, rng.range(3, 7));
            setColour(cr, ink, 0.5);
            cairo_stroke(cr);
        }
    });
}

// A vertical column of light fading out toward its top (for additive blending).
Picture lightColumn(int w, int h, double coreWidth)
{
    return paint(w, h, [=](cairo_t* cr) {
        // Two gradients make the beam. This one runs down the picture and gives colour and
        // brightness; the one called across runs sideways and serves as a mask, so only its alpha
        // counts and its black is never seen.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.85, 0.97, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.95);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, 0);
        cairo_scale(cr, w / 2.0, 1);
        cairo_pattern_t* across = cairo_pattern_create_linear(-1, 0, 1, 0);
        cairo_pattern_add_color_stop_rgba(across, 0, 0, 0, 0, 0);
        // coreWidth is the fraction of the width that stays at full strength. With 0.25 the stops
        // lie at 0.375 and 0.625, so a beam 60 wide is solid from 22.5 to 37.5 and fades out to
        // either side.
        cairo_pattern_add_color_stop_rgba(across, 0.5 - coreWidth / 2, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(across, 0.5 + coreWidth / 2, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(across, 1, 0, 0, 0, 0);
        cairo_restore(cr);
        // The order matters because cairo fixes a pattern's coordinates when it is set or used.
        // The vertical gradient is set in plain pixels before the scaling, while the mask is
        // applied under it, so that its range of -1 to 1 stretches over the full width.
        cairo_set_source(cr, g);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, 0);
        cairo_scale(cr, w / 2.0, 1);
        cairo_mask(cr, across);
        cairo_restore(cr);
        cairo_pattern_destroy(across);
        cairo_pattern_destroy(g);
    });
}

Picture sparkle(int size)
{
    return paint(size, size, [size](cairo_t* cr) {
        const double c = size / 2.0;
        softGlow(cr, c, c, c * 0.5, c * 0.5, white, 0.8);
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            // Each pass squeezes a round glow to 0.12 of its height and so makes a thin ray; the
            // second pass, turned by a quarter, completes the cross. The squeeze comes after the
            // turn so that it acts across the ray, and the save and restore keep one pass from
            // affecting the next.
            cairo_translate(cr, c, c);
            cairo_rotate(cr, i * M_PI / 2);
            cairo_scale(cr, 1, 0.12);
            softGlow(cr, 0, 0, c, c, white, 1.0);
            cairo_restore(cr);
        }
    });
}

// One frame of a rising flame tongue: t runs 0..1 over the animation.
Picture flameFrame(int w, int h, double t, std::uint64_t seed)
{
    return paint(w, h, [=](cairo_t* cr) {
        Rng rng(seed);
        // The flame shoots up over the first 0.3 of the animation and then dies down slowly. grow
        // is 0 at t = 0, 1 at t = 0.3 and 0.2 at t = 1, and the two formulas meet at 0.3 without a
        // jump.
        const double grow = t < 0.3 ? t / 0.3 : 1 - (t - 0.3) / 0.7 * 0.8;
        const double cx = w / 2.0, base = h * 0.8;
        // The added 8 keeps a small flame alive when grow is 0. At full growth a picture 140 high
        // gets a flame of 106 standing on a base at y = 112.
        const double height = h * 0.7 * grow + 8;
        const double width = w * 0.38 * (0.6 + 0.4 * grow);
        const double sway = std::sin(t * 9 + 1) * w * 0.08;
        // Adds one closed tongue: up the left side to a tip shifted by the sway, down the right
        // side, and back along a rounded bottom. k scales the width and the height of the tip
        // together, so the smaller tongues nest inside the larger.
        const auto tongue = [&](double k, const Rgb& colour, double alpha) {
            cairo_move_to(cr, cx - width * k, base);
            cairo_curve_to(cr, cx - width * k * 1.1, base - height * 0.45, cx + sway - width * k * 0.3,
                base - height * 0.7, cx + sway * 1.5, base - height * k);
            cairo_curve_to(cr, cx + sway + width * k * 0.4, base - height * 0.6, cx + width * k * 1.1,
                base - height * 0.4, cx + width * k, base);
            cairo_curve_to(cr, cx + width * k * 0.6, base + width * k * 0.5, cx - width * k * 0.6,
                base + width * k * 0.5, cx - width * k, base);
            cairo_close_path(cr);
            setColour(cr, colour, alpha);
            cairo_fill(cr);
        };
        // The halo goes first, behind the tongues, and dims with the flame: its alpha is 0.1 at
        // the start and 0.45 at the peak.
        fireGlow(
            cr, cx, base - height * 0.3, width * 1.6, height * 0.7, fireMid, fireEdge, fireEdge, 0.35 * grow + 0.1);
        // Widest and coolest first, because each tongue covers the middle of the one before.
        tongue(1.0, fireEdge, 0.85);
        tongue(0.7, fireMid, 0.95);
        tongue(0.4, fireCore, 1.0);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, cx + rng.range(-width, width), base - height * rng.range(0.7, 1.1), 2.5, 3.5);
            // The sparks fade with the flame and are fully transparent in a frame where grow is 0.
            setColour(cr, fireMid, 0.8 * grow);
            cairo_fill(cr);
        }
    });
}

} // namespace

void addGameEffects(Atlas& atlas)
{
    for (int t = 1; t <= 6; ++t) {
        atlas.add(numbered("effect_smoke_type", t), smokePuff(t));
    }
    atlas.add("effect_spray_smoke1.png", spray(1));
    atlas.add("effect_spray_smoke2.png", spray(2));
    atlas.add("effect_touch.png", paint(140, 76, [](cairo_t* cr) {
        ellipse(cr, 70, 38, 62, 31);
        // The ring is stroked dark at 9 and then gold at 5 on the same path, which leaves a dark
        // edge 2 wide on both sides.
        cairo_set_line_width(cr, 9);
        setColour(cr, outline, 0.5);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColour(cr, gold.lighter(0.3));
        cairo_stroke(cr);
        ellipse(cr, 70, 38, 40, 20);
        cairo_set_line_width(cr, 3);
        setColour(cr, white, 0.8);
        cairo_stroke(cr);
    }));
    for (int n = 1; n <= 5; ++n) {
        atlas.add(numbered("fragment_stone", n), stoneFragment(n));
    }
    for (int n = 1; n <= 6; ++n) {
        atlas.add(numbered("fragment_woodpiece", n), woodPiece(n));
        atlas.add(numbered("fragment_wood_branch", n), branchPiece(n));
    }
    for (int n = 1; n <= 4; ++n) {
        atlas.add(numbered("fragment_gunpowderpiece", n), kegPiece(n));
    }
    // Rubble thrown up by the jackhammer: a clod of earth (1) and a chip of floor stone (2).
    for (int n = 1; n <= 2; ++n) {
        atlas.add("effect_fragment_type" + std::to_string(n) + ".png", paint(48, 40, [n](cairo_t* cr) {
            Rng rng("effect_fragment" + std::to_string(n));
            // The clod is rounder and rougher, the chip wider, flatter and smoother. Both go
            // through the same two calls, so a change to one must be made within these choices.
            blob(cr, rng, 24, 20, n == 1 ? 15 : 18, n == 1 ? 13 : 11, n == 1 ? 0.25 : 0.1, n == 1 ? 8 : 5);
            litFill(cr, n == 1 ? sandDark.darker(0.15) : sand, 6, 6, 42, 34, 2);
        }));
    }
    atlas.add("broken_arrow.png", paint(56, 24, [](cairo_t* cr) {
        // The back half of an arrow stuck in the fox, its fletching up and to the left.
        cairo_rectangle(cr, 4, 10, 40, 4);
        inkFill(cr, wood, 1.5);
        // The two signs mirror the feather about the shaft's centre line at y = 12: one reaches up
        // to y = 3, the other down to y = 21.
        for (const double s : { -1.0, 1.0 }) {
            polygon(cr, { { 4, 12 }, { 14, 12 + s * 9 }, { 22, 12 + s * 9 }, { 12, 12 } });
            inkFill(cr, buttonRed, 1.5);
        }
        polygon(cr, { { 44, 8 }, { 52, 6 }, { 50, 18 }, { 44, 16 } });
        inkFill(cr, wood.darker(0.2), 1.5);
    }));
}

void addExplosionEffects(Atlas& atlas)
{
    for (int f = 1; f <= 3; ++f) {
        // The frame number comes after the type in the name, so the three pictures of one blast
        // share the stem effect_explosion_type1_.
        atlas.add("effect_explosion_type1_" + std::to_string(f) + ".png", blast(f));
    }
    atlas.add("effect_explosion_type2_1.png", burst());
    atlas.add("effect_explosion_type4_1.png", flash());
    atlas.add("effect_shockwave_type1.png", shockRing());
    for (int v = 1; v <= 4; ++v) {
        atlas.add(numbered("effect_explosion_mark", v), floorScorch(v));
    }
}

void addBlendEffects(Atlas& atlas)
{
    // The same column drawing serves both beams and the broad light at the bottom. Only size and
    // core change: the wider the column, the larger the share of it that is solid.
    atlas.add("teleport_light_beam1.png", lightColumn(60, 260, 0.25));
    atlas.add("teleport_light_beam2.png", lightColumn(110, 210, 0.45));
    atlas.add("teleport_light_bottom1.png",
        paint(220, 110, [](cairo_t* cr) { softGlow(cr, 110, 55, 108, 53, magic.lighter(0.4), 1.0); }));
    atlas.add("teleport_light_bottom2.png", lightColumn(170, 250, 0.6));
    atlas.add(
        "teleport_light_elipse1.png", paint(48, 24, [](cairo_t* cr) { softGlow(cr, 24, 12, 23, 11, white, 1.0); }));
    atlas.add("treasure_crystal_backlight1.png", paint(260, 260, [](cairo_t* cr) {
        softGlow(cr, 130, 130, 128, 128, crystal.lighter(0.3), 0.9);
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 130, 130);
            cairo_rotate(cr, i * M_PI / 4);
            // Squeezing to 0.08 turns a glow of radius 126 into a ray about 10 to either side of
            // its axis. The turn before it sets the ray's direction, in steps of 45 degrees.
            cairo_scale(cr, 1, 0.08);
            softGlow(cr, 0, 0, 126, 126, white, 0.6);
            cairo_restore(cr);
        }
    }));
    atlas.add("treasure_crystal_shine1.png", sparkle(90));
    atlas.add("treasure_crystal_shine2.png", paint(70, 180, [](cairo_t* cr) {
        softGlow(cr, 35, 90, 14, 88, white, 0.9);
        softGlow(cr, 35, 90, 33, 40, crystal.lighter(0.5), 0.5);
    }));
}

void addFlameEffects(Atlas& atlas)
{
    for (int f = 1; f <= 13; ++f) {
        // Dividing by 12.0 spreads 13 frames over the whole of 0 to 1, both ends included. Each
        // frame has its own seed, 101 to 113, so the sparks jump about from frame to frame.
        atlas.add(numbered("ani_flame", f), flameFrame(96, 140, (f - 1) / 12.0, 100 + f));
    }
    for (int f = 1; f <= 4; ++f) {
        // The four frames on the fox use t = 0.05, 0.35, 0.65 and 0.95. Leaving out both ends
        // means the first frame already shows some growth, about 0.17, and the second lies close
        // to the peak.
        atlas.add(numbered("ani_flame_fox", f), flameFrame(72, 104, (f - 1) / 3.0 * 0.9 + 0.05, 200 + f));
    }
}

} // namespace assetgen
