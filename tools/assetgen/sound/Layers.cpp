// The shared sound building blocks.
#include "sound/Layers.h"

namespace assetgen::sound {

// Mixes short percussive layers into a caller's buffer at a given time, and builds noise or tone
// beds that loop. Thumps and clicks run for their attack plus eight time constants, by which an
// exponential decay is down to about 0.03 percent, so the cut is inaudible. The loop builders
// return a new buffer instead.
void addThump(Mono& out, double at, double fromHz, double toHz, double sweep, double tau, double level)
{
    Oscillator body;
    addAt(out, at, 0.003 + 8 * tau,
        [&](double t) { return level * attackDecay(t, 0.003, tau) * body.sine(glide(fromHz, toHz, t / sweep)); });
}

void addClick(Mono& out, double at, double freq, double q, double tau, double level, Random& random)
{
    Biquad band;
    band.bandpass(freq, q);
    addAt(out, at, 0.0005 + 8 * tau, [&](double t) {
        // A narrower band passes less noise power, roughly as 1/q, so the square root of q keeps
        // the loudness about even: q = 4 doubles the amplitude.
        return level * attackDecay(t, 0.0005, tau) * band.process(float(random.bipolar())) * std::sqrt(q);
    });
}

void addBandNoise(Mono& out, double at, double length, double q, const std::function<double(double)>& centre,
    const std::function<double(double)>& envelope, Random& random)
{
    Biquad band;
    addAt(out, at, length, [&](double t) {
        band.bandpass(centre(t), q);
        return envelope(t) * band.process(float(random.bipolar())) * std::sqrt(q);
    });
}

Mono loopedTexture(double loopSeconds, const std::function<double(double)>& sample)
{
    // A fifth of the loop, capped at 0.25 s: a 1 s loop fades over 0.2 s.
    const double fade = std::min(0.25, loopSeconds * 0.2);
    Mono out = render(loopSeconds + fade, sample);
    crossfadeLoop(out, framesOf(loopSeconds));
    return out;
}

Mono periodicLoop(double loopSeconds, const std::function<double(double)>& sample)
{
    Mono twice = render(2 * loopSeconds, sample);
    const std::size_t length = framesOf(loopSeconds);
    // Counting back from the end gives exactly `length` frames even if the doubled time rounds to
    // an odd count.
    return Mono(twice.end() - std::ptrdiff_t(length), twice.end());
}

} // namespace assetgen::sound
