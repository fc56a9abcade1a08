// The instruments: struck voices are sums of decaying partials, held voices are filtered
// oscillators with attack and release.
#include "sound/Instruments.h"

#include <algorithm>

namespace assetgen::sound {
namespace {

// Shared attack/hold/release shape of one note, sample by sample.
std::vector<float> noteEnvelope(std::size_t count, double attack, double hold, double release)
{
    // Gain rises linearly over `attack`, and `hold` counts from the note's start, not from the end
    // of the attack. With a hold of 0.5 and a release of 0.05, the gain at 0.525 s is half.
    std::vector<float> env(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = timeOf(i);
        double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (t > hold)
            g *= std::max(0.0, 1 - (t - hold) / release);
        env[i] = float(g);
    }
    return env;
}

// A 12 ms burst of low-passed noise that gives a pitched note its contact sound. It draws from the
// shared generator, so adding or removing a knock changes the noise of every later note.
void addKnock(Mono& out, double at, double cutoff, double level, Random& random)
{
    Biquad lp;
    lp.lowpass(cutoff);
    addAt(out, at, 0.012,
        [&](double t) { return level * attackDecay(t, 0.0005, 0.003) * lp.process(float(random.bipolar())); });
}

// Two saws 0.4% above and below the note beat slowly against each other, about 3.5 times a second
// at 440 Hz, over a triangle an octave down. The release is added after `length`, so consecutive
// notes overlap by 0.6 s.
void playPad(Mono& out, double at, double freq, double length, float velocity)
{
    Oscillator a(0.0), b(0.37), c(0.71);
    Biquad lp;
    lp.lowpass(std::min(1600.0, freq * 5), 0.6);
    const double release = 0.6;
    addAt(out, at, length + release, [&](double t) {
        const double env = smoothstep(t / 0.35) * (t > length ? std::max(0.0, 1 - (t - length) / release) : 1.0);
        const double tremolo = 1 + 0.06 * std::sin(kTwoPi * 0.7 * t);
        const double wave = a.saw(freq * 1.004) + b.saw(freq * 0.996) + 0.6 * c.triangle(freq * 0.5);
        return velocity * 0.22 * env * tremolo * lp.process(float(wave));
    });
}

// Breath noise is centred an octave above the note. Vibrato waits 0.2 s and then deepens to 0.5%
// over the next 0.3 s, so short notes stay straight.
void playFlute(Mono& out, double at, double freq, double length, float velocity, Random& random)
{
    Oscillator one, two, three;
    Biquad breath;
    breath.bandpass(freq * 2, 1.5);
    const double release = 0.1;
    addAt(out, at, length + release, [&](double t) {
        const double env = std::min(1.0, t / 0.05) * (t > length ? std::max(0.0, 1 - (t - length) / release) : 1.0);
        const double vibrato = 1 + 0.005 * smoothstep((t - 0.2) / 0.3) * std::sin(kTwoPi * 5.2 * t);
        const double f = freq * vibrato;
        const double tone = one.sine(f) + 0.25 * two.sine(2 * f) + 0.08 * three.sine(3 * f);
        const double air = 0.5 * breath.process(float(random.bipolar()));
        return velocity * 0.4 * env * (tone + air);
    });
}

// The filter is retuned on each sample: its cutoff starts at 7.5 times the note and settles
// towards 4.8 times, so at 440 Hz it falls from 3300 to about 2112 Hz. Pitch starts 1.5% flat and
// slides up in 40 ms.
void playBrass(Mono& out, double at, double freq, double length, float velocity)
{
    Oscillator saw, sub;
    Biquad lp;
    const double release = 0.09;
    addAt(out, at, length + release, [&](double t) {
        const double env = std::min(1.0, t / 0.03) * (t > length ? std::max(0.0, 1 - (t - length) / release) : 1.0);
        const double bright = 0.55 + 0.45 * std::exp(-t / 0.12);
        lp.lowpass(std::min(9000.0, freq * (1.5 + 6 * bright)), 0.9);
        const double scoop = glide(0.985, 1.0, t / 0.04);
        const double wave = saw.saw(freq * scoop) + 0.3 * sub.square(freq * scoop * 0.5);
        return velocity * 0.3 * env * lp.process(float(wave));
    });
}

} // namespace

void addStruck(
    Mono& out, double at, double freq, const std::vector<Partial>& partials, double attack, double hold, double release)
{
    double longest = 0;
    for (const auto& p : partials)
        longest = std::max(longest, p.tau);
    // Eight time constants is about -70 dB: nothing audible is cut.
    const double length = std::min(hold + release, attack + 8 * longest);
    // The buffer only ever grows, so notes may be added in any order and overlap by summing.
    const std::size_t first = framesOf(at), count = framesOf(length);
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    const auto env = noteEnvelope(count, attack, hold, release);
    for (const auto& p : partials) {
        // Radians the partial turns per sample; partials too close to half the sample rate are
        // skipped because they would alias.
        const double w = kTwoPi * freq * p.ratio / kSampleRate;
        if (freq * p.ratio > kSampleRate * 0.45)
            continue;
        // A rotating phasor is a sine without calling sin() for every sample.
        const double c = std::cos(w), s = std::sin(w), decay = std::exp(-1.0 / (p.tau * kSampleRate));
        // Starting at angle zero makes `im` a sine that begins at 0, so no partial starts with a
        // jump.
        double re = 1, im = 0, level = p.level;
        for (std::size_t i = 0; i < count; ++i) {
            out[first + i] += float(level * im) * env[i];
            // `im` still needs the old `re`, so the new value waits in a temporary.
            const double nextRe = re * c - im * s;
            im = re * s + im * c;
            re = nextRe;
            level *= decay;
        }
    }
}

void playNote(Instrument instrument, Mono& out, double at, double freq, double length, float velocity, Random& random)
{
    // `ring` is 1 at 262 Hz, and reaches its limits of 2 at 65.5 Hz and 0.5 at 1048 Hz.
    const double v = velocity;
    // Lower notes ring longer.
    const double ring = std::clamp(std::sqrt(262.0 / freq), 0.5, 2.0);
    switch (instrument) {
    // Even the shortest note gets 0.9 s before its release, so the bar rings out naturally.
    case Instrument::Marimba:
        addStruck(out, at, freq, { { 1, v, 0.45 * ring }, { 3.93, 0.3 * v, 0.07 }, { 9.2, 0.08 * v, 0.02 } }, 0.002,
            std::max(length, 0.3) + 0.6);
        addKnock(out, at, 2500, 0.12 * v, random);
        break;
    case Instrument::Glock:
        addStruck(out, at, freq,
            { { 1, v, 1.3 * ring }, { 2.76, 0.3 * v, 0.4 }, { 5.4, 0.14 * v, 0.14 }, { 8.93, 0.05 * v, 0.05 } }, 0.001,
            length + 1.8);
        break;
    // The sine factor weights harmonics like a string plucked at 18% of its length, and higher
    // ones die sooner: the ninth lasts about a sixth as long as the first.
    case Instrument::Harp: {
        std::vector<Partial> partials;
        for (int n = 1; n <= 9; ++n)
            partials.push_back(
                { double(n), v * std::abs(std::sin(n * kPi * 0.18)) / n, 1.5 * ring / (1 + 0.6 * (n - 1)) });
        addStruck(out, at, freq, partials, 0.003, length + 1.2, 0.2);
        break;
    }
    // Damped near the written end: a 0.5 s note starts its release at 0.475 s and is silent by
    // 0.525 s.
    case Instrument::Bass:
        addStruck(
            out, at, freq, { { 1, v, 0.9 }, { 2, 0.35 * v, 0.35 }, { 3, 0.12 * v, 0.2 } }, 0.005, length * 0.95, 0.05);
        addKnock(out, at, 900, 0.1 * v, random);
        break;
    case Instrument::Pad:
        playPad(out, at, freq, length, velocity);
        break;
    case Instrument::Flute:
        playFlute(out, at, freq, length, velocity, random);
        break;
    case Instrument::Brass:
        playBrass(out, at, freq, length, velocity);
        break;
    // Unpitched: `freq` and `length` are ignored.
    case Instrument::Shaker: {
        Biquad hp;
        hp.highpass(5500);
        addAt(out, at, 0.12,
            [&](double t) { return v * 0.5 * attackDecay(t, 0.004, 0.025) * hp.process(float(random.bipolar())); });
        break;
    }
    // Also ignores `freq` and `length`; the drop from 150 to 48 Hz in 90 ms makes the punch.
    case Instrument::Kick: {
        Oscillator body;
        addAt(out, at, 0.45,
            [&](double t) { return v * attackDecay(t, 0.002, 0.13) * body.sine(glide(150, 48, t / 0.09)); });
        addKnock(out, at, 3000, 0.2 * v, random);
        break;
    }
    }
}

} // namespace assetgen::sound
