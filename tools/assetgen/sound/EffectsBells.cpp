// Bells, chimes and shimmer: the trophy bell, the sparkle of a stage's ending and the moving
// crystal.
#include "sound/Effects.h"
#include "sound/Instruments.h"
#include "sound/Layers.h"
#include "sound/Reverb.h"

namespace assetgen::sound::effects {
namespace {

Audio inHall(Mono dry, double tail)
{
    RoomSettings room;
    room.feedback = 0.84;
    room.damping = 0.3;
    room.wet = 0.35;
    room.tail = tail;
    Audio out = addRoom(Audio { std::move(dry), {} }, room, false);
    fadeOutEnd(out.left, 0.4);
    fadeOutEnd(out.right, 0.4);
    return out;
}

// A hand bell: a low hum, the strike tone and the bright inharmonic partials above it.
void addBell(Mono& out, double at, double freq, double level)
{
    addStruck(out, at, freq,
        { { 0.5, 0.3 * level, 1.4 }, { 1, level, 1.1 }, { 1.19, 0.35 * level, 0.8 }, { 1.5, 0.25 * level, 0.6 },
            { 2.0, 0.45 * level, 0.45 }, { 2.51, 0.2 * level, 0.3 }, { 3.01, 0.15 * level, 0.22 },
            { 4.17, 0.08 * level, 0.12 } },
        0.001, 3.0);
}

// Notes of a major pentatonic scale from C6 upwards.
double sparkleNote(Random& random)
{
    constexpr int kSteps[] = { 0, 2, 4, 7, 9 };
    const int octave = int(random.uniform() * 2);
    return midiToHz(84 + 12 * octave + kSteps[int(random.uniform() * 5)]);
}

} // namespace

// A trophy is won: a bright bell struck twice, the second time fuller.
Audio trophyBell()
{
    Mono out;
    addBell(out, 0, 1318.5, 0.6);
    addBell(out, 0.28, 1046.5, 1.0);
    return inHall(std::move(out), 1.2);
}

// Light floods the stage: a rising swish under a cloud of high sparkles and a soft chord.
Audio fxShining()
{
    constexpr double kLength = 2.2;
    Random random(501);
    Mono out;
    addBandNoise(
        out, 0, kLength, 0.9, [](double t) { return glide(800, 7000, t / kLength); },
        [](double t) { return 0.25 * gate(t, kLength, 1.2, 0.6); }, random);
    for (int i = 0; i < 36; ++i) {
        const double x = random.uniform();
        addStruck(out, 0.1 + std::sqrt(x) * 1.8, sparkleNote(random), { { 1, 0.25, 0.25 }, { 2.76, 0.06, 0.08 } },
            0.001, 1.0);
    }
    for (double note : { 72.0, 76.0, 79.0, 84.0 })
        playNote(Instrument::Pad, out, 0.2, midiToHz(note), 1.6, 0.5f, random);
    return inHall(std::move(out), 1.5);
}

// A great crystal wakes and moves: a deep beating hum, glassy tones climbing and a swell of air.
Audio crystalMoving()
{
    constexpr double kLength = 4.2;
    Random random(502);
    Oscillator low, fifth, beat;
    Mono out;
    addAt(out, 0, kLength, [&](double t) {
        const double env = gate(t, kLength, 1.0, 1.2);
        return 0.35 * env * (low.sine(110) + 0.6 * fifth.sine(165.4) + 0.3 * beat.sine(220.7));
    });
    addBandNoise(
        out, 0, kLength, 0.8, [](double t) { return glide(300, 3000, t / kLength); },
        [](double t) { return 0.3 * gate(t, kLength, 2.0, 1.0); }, random);
    constexpr int kSteps[] = { 57, 64, 69, 71, 76, 81, 83, 88 };
    for (int i = 0; i < 8; ++i)
        addStruck(out, 0.2 + 0.4 * i, midiToHz(kSteps[i]),
            { { 1, 0.5, 0.9 }, { 2.32, 0.2, 0.4 }, { 4.25, 0.1, 0.2 }, { 6.63, 0.05, 0.1 } }, 0.002, 2.0);
    return inHall(std::move(out), 1.8);
}

} // namespace assetgen::sound::effects
