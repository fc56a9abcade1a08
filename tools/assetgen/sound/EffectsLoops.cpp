// Seamless loops: the fox's footsteps, the drone's propeller and the crackle of a flame floor.
#include "sound/Effects.h"
#include "sound/Layers.h"

namespace assetgen::sound::effects {
namespace {

// One paw on stone: a soft low pat, a brush of fur and a grain of grit.
void addPaw(Mono& out, double at, double weight, Random& random)
{
    addThump(out, at, random.range(170, 210), 95, 0.03, 0.022, 0.7 * weight);
    Biquad pad;
    pad.lowpass(random.range(1200, 1700));
    addAt(out, at, 0.09,
        [&](double t) { return 0.6 * weight * attackDecay(t, 0.002, 0.016) * pad.process(float(random.bipolar())); });
    addClick(out, at + 0.004, random.range(2500, 4500), 1.2, 0.004, 0.15 * weight, random);
}

// Four steps to a loop, the second pair a little lighter, like a trotting animal.
Mono steps(double stepSeconds, double weight, std::uint64_t seed)
{
    Random random(seed);
    Mono out;
    constexpr double kWeights[] = { 1.0, 0.8, 0.95, 0.75 };
    for (int i = 0; i < 4; ++i)
        addPaw(out, i * stepSeconds + random.range(0, 0.006), weight * kWeights[i], random);
    wrapTail(out, framesOf(4 * stepSeconds));
    return out;
}

} // namespace

Mono footstep()
{
    return steps(0.18, 1.0, 201);
}

Mono footstepFast()
{
    return steps(0.12, 0.85, 202);
}

// Small rotors: a motor hum with harmonics, air chopped by the blades, a thin whine. Every
// rate is a whole number of cycles per second, so a one-second loop repeats exactly.
Mono dronePropeller()
{
    constexpr double kLoop = 1.0;
    Oscillator motor, whine, whine2, wobble;
    Biquad motorTone;
    motorTone.lowpass(900, 0.9);
    Mono out = periodicLoop(kLoop, [&](double) {
        const double sway = 1 + 0.08 * wobble.sine(2);
        return sway * (0.35 * motorTone.process(motor.saw(110)) + 0.05 * whine.sine(880) + 0.03 * whine2.sine(1320));
    });
    Random random(203);
    Biquad air;
    air.bandpass(750, 0.8);
    Oscillator chop;
    const Mono blades = loopedTexture(kLoop, [&](double) {
        const double c = 0.5 + 0.5 * chop.sine(44);
        return 0.9 * c * c * c * air.process(float(random.bipolar()));
    });
    mixInto(out, blades);
    return out;
}

// A flame floor burning: a low roar that breathes, a hiss on top and crackling pops.
Mono flame()
{
    constexpr double kLoop = 3.0;
    Random random(204);
    Wander breath(4, 205), flicker(7, 206);
    Biquad roar, body, hiss;
    roar.lowpass(380, 0.7);
    body.bandpass(1100, 0.7);
    hiss.highpass(5000);
    Mono out = loopedTexture(kLoop, [&](double) {
        const double n = random.bipolar();
        return 2.5 * (0.6 + 0.4 * breath.next()) * roar.process(float(n))
            + 0.35 * (0.5 + 0.5 * flicker.next()) * body.process(float(random.bipolar()))
            + 0.012 * hiss.process(float(random.bipolar()));
    });
    Mono pops;
    for (int i = 0; i < 48; ++i)
        addClick(pops, random.range(0, kLoop), random.range(1200, 6000), random.range(2, 6), random.range(0.002, 0.006),
            random.range(0.1, 0.45), random);
    for (int i = 0; i < 9; ++i)
        addClick(pops, random.range(0, kLoop), random.range(400, 900), 2, 0.01, random.range(0.3, 0.55), random);
    wrapTail(pops, framesOf(kLoop));
    mixInto(out, pops);
    return out;
}

} // namespace assetgen::sound::effects
