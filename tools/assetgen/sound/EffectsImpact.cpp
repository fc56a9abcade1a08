// Blasts, knocks and thumps: explosions, falling stone, drops, stamps, cracks and clicks.
#include "sound/Effects.h"
#include "sound/Instruments.h"
#include "sound/Layers.h"

#include <algorithm>

namespace assetgen::sound::effects {
namespace {

struct Blast {
    double length;
    double crackLevel;
    double bodyFromHz, bodyToHz, bodySweep, bodyTau;
    double subFromHz, subToHz, subTau;
    double rumbleTau;
    int debris;
    std::uint64_t seed;
};

// A blast: a sharp crack, a roar whose brightness falls away, a sub-bass kick, a rumbling
// tail and bits of debris pattering down.
Mono explosion(const Blast& b)
{
    Random random(b.seed);
    Mono out;
    Biquad crackFilter;
    crackFilter.highpass(900);
    addAt(out, 0, 0.12, [&](double t) {
        return b.crackLevel * attackDecay(t, 0.0008, 0.025) * crackFilter.process(float(random.bipolar()));
    });
    Biquad body, body2;
    addAt(out, 0, b.length, [&](double t) {
        const double cutoff = glide(b.bodyFromHz, b.bodyToHz, t / b.bodySweep);
        body.lowpass(cutoff, 0.8);
        body2.lowpass(cutoff * 1.3, 0.6);
        return 0.9 * attackDecay(t, 0.004, b.bodyTau) * body2.process(body.process(float(random.bipolar())));
    });
    Biquad rumble;
    rumble.lowpass(140, 0.9);
    addAt(out, 0.02, b.length - 0.02,
        [&](double t) { return 1.4 * attackDecay(t, 0.05, b.rumbleTau) * rumble.process(float(random.bipolar())); });
    addThump(out, 0, b.subFromHz, b.subToHz, 0.35, b.subTau, 0.9);
    for (int i = 0; i < b.debris; ++i) {
        const double x = random.uniform();
        const double at = 0.12 + x * x * (b.length * 0.6);
        addClick(out, at, random.range(900, 4000), random.range(2, 5), random.range(0.004, 0.012),
            0.25 * (1 - x) + 0.05, random);
    }
    for (float& s : out)
        s = float(std::tanh(1.6 * s));
    removeRumble(out);
    fadeOutEnd(out, 0.3);
    return out;
}

} // namespace

Mono bigExplosion()
{
    return explosion({ 2.6, 0.8, 3200, 160, 0.9, 0.45, 75, 30, 0.4, 0.9, 45, 101 });
}

Mono smallExplosion()
{
    return explosion({ 1.6, 0.9, 4500, 350, 0.5, 0.22, 110, 45, 0.18, 0.45, 20, 102 });
}

// The air blocker bursts: a snap of rubber, a puff of escaping air and a flap.
Mono balloonExplosion()
{
    Random random(103);
    Mono out;
    Biquad snap;
    snap.highpass(1400);
    addAt(out, 0, 0.1, [&](double t) { return attackDecay(t, 0.0004, 0.01) * snap.process(float(random.bipolar())); });
    addThump(out, 0, 220, 90, 0.05, 0.035, 0.7);
    addBandNoise(
        out, 0.005, 0.6, 0.9, [](double t) { return glide(2400, 500, t / 0.4); },
        [](double t) { return 0.45 * attackDecay(t, 0.01, 0.13); }, random);
    for (int i = 0; i < 5; ++i)
        addClick(out, 0.04 + 0.035 * i, 600 - 60 * i, 3, 0.008, 0.25 - 0.04 * i, random);
    removeRumble(out);
    fadeOutEnd(out, 0.08);
    return out;
}

// A stone block drops into its hole: a short rush of air, a heavy landing and settling gravel.
Mono blockFall()
{
    Random random(104);
    Mono out;
    addBandNoise(
        out, 0, 0.16, 0.8, [](double t) { return glide(600, 1200, t / 0.16); },
        [](double t) { return 0.15 * smoothstep(t / 0.14); }, random);
    const double land = 0.14;
    addThump(out, land, 85, 38, 0.25, 0.22, 1.0);
    Biquad crunch;
    crunch.lowpass(700, 0.8);
    addAt(out, land, 0.6,
        [&](double t) { return 0.9 * attackDecay(t, 0.002, 0.09) * crunch.process(float(random.bipolar())); });
    for (int i = 0; i < 18; ++i) {
        const double x = random.uniform();
        addClick(out, land + 0.03 + x * 0.8, random.range(500, 2200), random.range(3, 6), random.range(0.005, 0.01),
            0.22 * (1 - x) + 0.03, random);
    }
    Biquad rumble;
    rumble.lowpass(160);
    addAt(out, land, 1.1,
        [&](double t) { return 0.8 * attackDecay(t, 0.02, 0.35) * rumble.process(float(random.bipolar())); });
    removeRumble(out);
    fadeOutEnd(out, 0.2);
    return out;
}

// The fox lands after a fall: a soft body thump and a little dust.
Mono foxDrop()
{
    Random random(105);
    Mono out;
    addThump(out, 0, 120, 55, 0.08, 0.07, 1.0);
    Biquad soft;
    soft.lowpass(900);
    addAt(out, 0, 0.3,
        [&](double t) { return 0.7 * attackDecay(t, 0.002, 0.045) * soft.process(float(random.bipolar())); });
    Biquad dust;
    dust.highpass(2500);
    addAt(out, 0.01, 0.35,
        [&](double t) { return 0.12 * attackDecay(t, 0.02, 0.09) * dust.process(float(random.bipolar())); });
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// An item is set down: a hollow wooden knock with a little weight behind it.
Mono dropObject()
{
    Random random(106);
    Mono out;
    addStruck(out, 0, 330, { { 1, 1, 0.05 }, { 2.31, 0.5, 0.025 }, { 4.12, 0.25, 0.012 } }, 0.001, 0.3);
    addThump(out, 0, 160, 80, 0.05, 0.04, 0.6);
    addClick(out, 0, 2500, 1.5, 0.003, 0.3, random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// A rubber stamp comes down on paper: a padded thump and a papery slap.
Mono clearStamping()
{
    Random random(107);
    Mono out;
    addThump(out, 0, 170, 70, 0.06, 0.06, 1.0);
    addClick(out, 0, 1800, 0.8, 0.018, 0.7, random);
    Biquad paper;
    paper.highpass(3200);
    addAt(out, 0.005, 0.25,
        [&](double t) { return 0.18 * attackDecay(t, 0.003, 0.05) * paper.process(float(random.bipolar())); });
    addThump(out, 0.11, 140, 90, 0.04, 0.03, 0.25);
    removeRumble(out);
    fadeOutEnd(out, 0.08);
    return out;
}

// A floor gives way: crackles that come faster and louder, a final snap and falling pieces.
Mono crackingFloor()
{
    Random random(108);
    Mono out;
    constexpr int kCrackles = 14;
    for (int i = 0; i < kCrackles; ++i) {
        const double x = double(i) / kCrackles;
        addClick(out, 0.5 * std::pow(x, 0.7), random.range(1500, 5000), random.range(3, 7), random.range(0.003, 0.008),
            0.25 + 0.5 * x, random);
    }
    const double snap = 0.52;
    Biquad burst;
    burst.highpass(300);
    addAt(out, snap, 0.3,
        [&](double t) { return attackDecay(t, 0.0008, 0.035) * burst.process(float(random.bipolar())); });
    addThump(out, snap, 95, 45, 0.15, 0.1, 0.8);
    for (int i = 0; i < 26; ++i) {
        const double x = random.uniform();
        addClick(out, snap + 0.06 + x * 0.9, random.range(500, 2500), random.range(2, 5), random.range(0.005, 0.012),
            0.3 * (1 - x) + 0.04, random);
    }
    Biquad rumble;
    rumble.lowpass(300);
    addAt(out, snap, 1.0,
        [&](double t) { return 0.6 * attackDecay(t, 0.03, 0.35) * rumble.process(float(random.bipolar())); });
    removeRumble(out);
    fadeOutEnd(out, 0.2);
    return out;
}

// A button is touched: a short, bright tick.
Mono buttonTick()
{
    Random random(109);
    Mono out;
    addStruck(out, 0, 1900, { { 1, 1, 0.012 }, { 2.4, 0.3, 0.006 } }, 0.0005, 0.08);
    addClick(out, 0, 5000, 1, 0.002, 0.4, random);
    fadeOutEnd(out, 0.01);
    return out;
}

// A floor switch is pressed or released: a light click and a heavier clack.
Mono switchOnOff()
{
    Random random(110);
    Mono out;
    addClick(out, 0, 2600, 4, 0.006, 0.6, random);
    addStruck(out, 0.07, 1200, { { 1, 0.8, 0.02 }, { 2.2, 0.4, 0.01 } }, 0.0005, 0.15);
    addThump(out, 0.07, 220, 120, 0.03, 0.03, 0.6);
    addClick(out, 0.07, 1800, 2, 0.006, 0.5, random);
    removeRumble(out);
    fadeOutEnd(out, 0.03);
    return out;
}

} // namespace assetgen::sound::effects
