// Voices and crowds: the fox's cartoon cries (a buzzing throat through vowel formants) and
// an audience clapping.
#include "sound/Effects.h"
#include "sound/Layers.h"

#include <algorithm>
#include <functional>

namespace assetgen::sound::effects {
namespace {

struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kA { 800, 1250, 2600 }, kE { 450, 2100, 2800 }, kO { 520, 880, 2500 }, kU { 380, 820, 2400 };

Vowel blend(const Vowel& a, const Vowel& b, double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return { a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x };
}

struct Syllable {
    double at, length;
    std::function<double(double)> pitch; // Hz at time t into the syllable
    std::function<Vowel(double)> vowel;
    double release;
};

// A small animal voice: a band-limited buzz with a little breath, shaped by three formants.
void addSyllable(Mono& out, const Syllable& s, Random& random)
{
    Oscillator throat;
    OnePole soften(3200);
    Biquad f1, f2, f3;
    addAt(out, s.at, s.length, [&](double t) {
        const Vowel v = s.vowel(t);
        f1.bandpass(v.f1, v.f1 / 90);
        f2.bandpass(v.f2, v.f2 / 120);
        f3.bandpass(v.f3, v.f3 / 160);
        const double jitter = 1 + 0.006 * random.bipolar();
        const double source = soften.lowpass(throat.saw(s.pitch(t) * jitter)) + 0.08 * random.bipolar();
        const double env = gate(t, s.length, 0.025, s.release);
        return env * (f1.process(float(source)) + 0.7 * f2.process(float(source)) + 0.3 * f3.process(float(source)));
    });
}

double vibrato(double t, double depth)
{
    return 1 + depth * smoothstep(t / 0.15) * std::sin(kTwoPi * 7 * t);
}

} // namespace

// The fox burns: a high "yee-ow!" that leaps up and falls away.
Mono scream()
{
    Random random(401);
    Mono out;
    addSyllable(out,
        { 0, 1.0,
            [](double t) {
                const double f = t < 0.12 ? glide(520, 980, t / 0.12) : glide(980, 380, (t - 0.12) / 0.88);
                return f * vibrato(t, 0.04);
            },
            [](double t) { return t < 0.3 ? blend(kE, kA, t / 0.3) : blend(kA, kO, (t - 0.3) / 0.5); }, 0.35 },
        random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// The fox's "uh-oh!": a short low syllable and a longer one that falls.
Mono dieExclamation()
{
    Random random(402);
    Mono out;
    addSyllable(out,
        { 0, 0.17, [](double t) { return glide(540, 600, t / 0.17); }, [](double t) { return blend(kU, kA, t / 0.17); },
            0.05 },
        random);
    addSyllable(out,
        { 0.23, 0.62, [](double t) { return glide(720, 430, t / 0.62) * vibrato(t, 0.035); },
            [](double t) { return blend(kA, kO, t / 0.2); }, 0.25 },
        random);
    removeRumble(out);
    fadeOutEnd(out, 0.05);
    return out;
}

// An audience: a score of people clapping at their own pace, swelling in and dying away.
Mono applause()
{
    constexpr int kPeople = 22;
    Random random(403);
    Mono out;
    for (int person = 0; person < kPeople; ++person) {
        const double hands = random.range(900, 2600), q = random.range(1.0, 2.2);
        const double rate = random.range(3.6, 5.2), stop = random.range(2.2, 3.2);
        const double loudness = random.range(0.4, 1.0);
        for (double at = random.range(0, 0.35); at < stop; at += (1 / rate) * random.range(0.9, 1.1)) {
            const double fade = std::min(1.0, (stop - at) / 0.8);
            addClick(out, at, hands * random.range(0.92, 1.08), q, random.range(0.008, 0.014), loudness * fade, random);
            addClick(out, at, 450, 1.5, 0.01, 0.3 * loudness * fade, random);
        }
    }
    removeRumble(out);
    fadeOutEnd(out, 0.3);
    return out;
}

} // namespace assetgen::sound::effects
