// Machines, air and motion: jackhammer, pump, spray, arrow, grinding stone, fuse, laser,
// mattress, ghost and teleports.
#include "sound/Effects.h"
#include "sound/Instruments.h"
#include "sound/Layers.h"
#include "sound/Reverb.h"

namespace assetgen::sound::effects {
namespace {

Audio withRoom(Mono dry, double feedback, float wet)
{
    RoomSettings room;
    room.feedback = feedback;
    room.wet = wet;
    room.tail = 0.8;
    Audio out = addRoom(Audio { std::move(dry), {} }, room, false);
    fadeOutEnd(out.left, 0.2);
    fadeOutEnd(out.right, 0.2);
    return out;
}

// Stone grinding on stone for `length` seconds, then settling with a clunk.
Mono grinding(double length, double pitch, std::uint64_t seed)
{
    Random random(seed);
    Wander rough(30, seed + 1), drift(3, seed + 2);
    Biquad grind, scrape;
    grind.lowpass(500 * pitch, 0.8);
    Oscillator motor;
    Biquad motorTone;
    motorTone.lowpass(160);
    Mono out;
    addAt(out, 0, length, [&](double t) {
        const double env = gate(t, length, 0.12, 0.15);
        scrape.bandpass(1500 * pitch * (1 + 0.1 * drift.next()), 2.5);
        const double texture = grind.process(float(random.bipolar())) * (0.7 + 0.5 * rough.next())
            + 0.25 * scrape.process(float(random.bipolar())) * (0.5 + 0.5 * rough.next());
        return env * (texture + 0.3 * motorTone.process(motor.saw(58 * pitch)));
    });
    addThump(out, length - 0.05, 110 * pitch, 50, 0.1, 0.08, 0.9);
    addClick(out, length - 0.05, 900, 2, 0.01, 0.5, random);
    removeRumble(out);
    fadeOutEnd(out, 0.1);
    return out;
}

} // namespace

// A pneumatic hammer: eighteen metal blows a second over compressor hiss and a motor.
Mono jackhammer()
{
    constexpr double kLength = 2.9, kRate = 18;
    Random random(301);
    Mono out;
    for (double at = 0.05; at < kLength - 0.2; at += 1 / kRate) {
        const double level = random.range(0.75, 1.0) * std::min(1.0, at / 0.15);
        addStruck(out, at, random.range(850, 950),
            { { 1, level, 0.01 }, { 2.3, 0.6 * level, 0.006 }, { 3.7, 0.4 * level, 0.004 } }, 0.0005, 0.06);
        addThump(out, at, 130, 60, 0.02, 0.015, 0.6 * level);
        addClick(out, at, random.range(2000, 3500), 1, 0.008, 0.5 * level, random);
    }
    Biquad air;
    air.highpass(2200);
    Oscillator motor;
    Biquad motorTone;
    motorTone.lowpass(220);
    addAt(out, 0, kLength, [&](double t) {
        const double env = gate(t, kLength, 0.1, 0.3);
        return env * (0.12 * air.process(float(random.bipolar())) + 0.25 * motorTone.process(motor.saw(36)));
    });
    removeRumble(out);
    fadeOutEnd(out, 0.1);
    return out;
}

// Five strokes of a hand pump; each rush of air a little higher as the mattress fills.
Mono pumping()
{
    constexpr int kStrokes = 5;
    constexpr double kStroke = 0.28;
    Random random(302);
    Mono out;
    for (int i = 0; i < kStrokes; ++i) {
        const double at = i * kStroke, base = 700 + 120 * i;
        addClick(out, at, 1400, 3, 0.006, 0.35, random);
        addBandNoise(
            out, at + 0.01, 0.24, 1.4, [base](double t) { return glide(base, base * 2.2, t / 0.2); },
            [](double t) { return 0.8 * std::min(1.0, t / 0.04) * std::exp(-t / 0.08); }, random);
        Oscillator squeak;
        addAt(out, at + 0.02, 0.1, [&](double t) {
            return 0.06 * attackDecay(t, 0.01, 0.03) * squeak.sine(glide(900 + 60 * i, 1300 + 60 * i, t / 0.08));
        });
    }
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// The ice tank sprays: a valve opens with a burst, then a long flutter of hiss.
Mono emitSpray()
{
    constexpr double kLength = 1.6;
    Random random(303);
    Wander flutter(20, 304);
    Biquad high, shine;
    high.highpass(2500);
    shine.bandpass(6000, 0.6);
    Mono out;
    addAt(out, 0, kLength, [&](double t) {
        const double env = gate(t, kLength, 0.02, 0.5) * (0.85 + 0.15 * flutter.next()) * (1 - 0.2 * t / kLength);
        const double n = random.bipolar();
        return env * (0.6 * high.process(float(n)) + 0.4 * shine.process(float(random.bipolar())));
    });
    addBandNoise(
        out, 0, 0.3, 1, [](double) { return 1500.0; }, [](double t) { return 0.4 * attackDecay(t, 0.003, 0.06); },
        random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// A trap arrow: a bow string twangs and the arrow whistles away.
Mono arrow()
{
    Random random(305);
    Mono out;
    std::vector<Partial> string;
    for (int n = 1; n <= 10; ++n)
        string.push_back({ double(n), 0.8 / n, 0.16 / (1 + 0.4 * (n - 1)) });
    addStruck(out, 0, 175, string, 0.001, 0.5);
    addClick(out, 0, 3000, 2, 0.004, 0.4, random);
    addBandNoise(
        out, 0.02, 0.45, 1.6, [](double t) { return glide(3200, 800, t / 0.35); },
        [](double t) { return 0.7 * attackDecay(t, 0.015, 0.1); }, random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// The exit gate slides for 1.3 s and comes to rest.
Mono gateUpDown()
{
    return grinding(1.35, 1.0, 306);
}

// Linked floors rise or fall for 0.8 s.
Mono switchFloor()
{
    return grinding(0.85, 1.3, 307);
}

// A fuse is lit: a match strike, then a sizzle full of tiny sparks.
Mono firework()
{
    constexpr double kLength = 1.0;
    Random random(308);
    Mono out;
    addBandNoise(
        out, 0, 0.12, 1.2, [](double t) { return glide(1800, 4500, t / 0.1); },
        [](double t) { return 0.8 * attackDecay(t, 0.005, 0.04); }, random);
    Wander flicker(25, 309);
    Biquad sizzle;
    sizzle.highpass(3500);
    addAt(out, 0.05, kLength - 0.05, [&](double t) {
        return 0.35 * gate(t, kLength - 0.05, 0.04, 0.3) * (0.7 + 0.3 * flicker.next())
            * sizzle.process(float(random.bipolar()));
    });
    for (int i = 0; i < 110; ++i)
        addClick(out, random.range(0.06, kLength - 0.2), random.range(3000, 9000), random.range(2, 5), 0.0015,
            random.range(0.1, 0.35), random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// A laser fires: a falling zap with a wobble, then a short hum as the beam holds.
Audio fireLaser()
{
    Random random(310);
    Oscillator tone, edge, wobble, hum;
    Mono out;
    addAt(out, 0, 0.5, [&](double t) {
        const double f = glide(1800, 240, t / 0.22) * (1 + 0.05 * wobble.sine(32));
        const double zap = attackDecay(t, 0.002, 0.11) * (0.7 * tone.sine(f) + 0.25 * edge.square(f * 0.5));
        const double beam = 0.15 * gate(t, 0.5, 0.05, 0.25) * hum.saw(220);
        return zap + beam;
    });
    addClick(out, 0, 6000, 1, 0.002, 0.3, random);
    return withRoom(std::move(out), 0.7, 0.15);
}

// The air mattress is used: it puffs up and bounces with a rubbery boing.
Mono superMattress()
{
    Random random(311);
    Mono out;
    addBandNoise(
        out, 0, 0.45, 1.1, [](double t) { return glide(400, 1800, t / 0.4); },
        [](double t) { return 0.5 * smoothstep(t / 0.3) * (t < 0.35 ? 1 : std::exp(-(t - 0.35) / 0.03)); }, random);
    Oscillator boing, second;
    addAt(out, 0.35, 0.9, [&](double t) {
        const double wobble = 1 + 0.25 * std::exp(-t / 0.2) * std::sin(kTwoPi * 11 * t);
        const double f = 170 * wobble * glide(1.3, 1, t / 0.1);
        return attackDecay(t, 0.004, 0.28) * (boing.sine(f) + 0.3 * second.sine(2 * f));
    });
    removeRumble(out);
    fadeOutEnd(out, 0.08);
    return out;
}

// The fox's ghost floats up: a soft "wooo" rising with vibrato, with air around it.
Audio ghostFly()
{
    constexpr double kLength = 2.3;
    Random random(312);
    Oscillator voice, overtone;
    Biquad breath;
    Mono out;
    addAt(out, 0, kLength, [&](double t) {
        const double f = glide(280, 720, smoothstep(t / kLength)) * (1 + 0.03 * std::sin(kTwoPi * 5.5 * t));
        breath.bandpass(f * 2, 2);
        const double env = gate(t, kLength, 0.35, 0.9);
        return env
            * (0.6 * voice.sine(f) + 0.15 * overtone.sine(2 * f) + 0.5 * breath.process(float(random.bipolar())));
    });
    return withRoom(std::move(out), 0.82, 0.35);
}

// Into a teleport: a shimmering tone sweeping up, sparkles and a rush of air.
Audio teleportIn()
{
    constexpr double kLength = 1.0;
    Random random(313);
    Oscillator carrier, modulator, tremolo;
    Mono out;
    addAt(out, 0, kLength, [&](double t) {
        const double f = glide(300, 1500, t / 0.9);
        const double fm = 2 * std::exp(-t / 0.5) * modulator.sine(f * 1.5);
        const double env = gate(t, kLength, 0.05, 0.25) * (0.75 + 0.25 * tremolo.sine(16));
        return 0.5 * env * carrier.sine(f * (1 + 0.02 * fm));
    });
    addBandNoise(
        out, 0, kLength, 1.2, [](double t) { return glide(600, 5000, t); },
        [](double t) { return 0.35 * gate(t, kLength, 0.3, 0.3); }, random);
    for (int i = 0; i < 10; ++i)
        addStruck(
            out, 0.1 + 0.08 * i, random.range(2000, 5000), { { 1, 0.12, 0.08 }, { 2.76, 0.04, 0.03 } }, 0.001, 0.3);
    return withRoom(std::move(out), 0.78, 0.3);
}

// Out of a teleport: a tone swelling and settling downwards, ending in a chime.
Audio teleportOut()
{
    constexpr double kLength = 0.75;
    Random random(314);
    Oscillator carrier, modulator, tremolo;
    Mono out;
    addAt(out, 0, kLength, [&](double t) {
        const double f = glide(1500, 420, t / kLength);
        const double fm = 2 * smoothstep(t / kLength) * modulator.sine(f * 1.5);
        const double env = smoothstep(t / kLength) * (0.75 + 0.25 * tremolo.sine(16));
        return 0.45 * env * carrier.sine(f * (1 + 0.02 * fm));
    });
    addBandNoise(
        out, 0, kLength, 1.2, [](double t) { return glide(5000, 700, t / kLength); },
        [](double t) { return 0.3 * smoothstep(t / kLength); }, random);
    addStruck(out, kLength - 0.02, 1568, { { 1, 0.5, 0.3 }, { 2.76, 0.15, 0.1 }, { 5.4, 0.06, 0.04 } }, 0.001, 1.0);
    return withRoom(std::move(out), 0.78, 0.3);
}

} // namespace assetgen::sound::effects
