// Building blocks that several sound recipes share: thumps, clicks, filtered noise and
// seamless noise beds for loops.
#pragma once

#include "sound/Dsp.h"

#include <functional>

namespace assetgen::sound {

// A body thump: a sine gliding from `fromHz` down to `toHz` over `sweep` seconds, decaying with `tau`.
void addThump(Mono& out, double at, double fromHz, double toHz, double sweep, double tau, double level);

// A short resonant click: a noise burst through a band-pass at `freq` with resonance `q`.
void addClick(Mono& out, double at, double freq, double q, double tau, double level, Random& random);

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `envelope(t)`, for
// `length` seconds.
void addBandNoise(Mono& out, double at, double length, double q, const std::function<double(double)>& centre,
    const std::function<double(double)>& envelope, Random& random);

// Smoothed random values between about -1 and 1 that change about `rate` times a second.
class Wander {
public:
    Wander(double rate, std::uint64_t seed)
        : m_smooth(rate)
        , m_smooth2(rate)
        , m_random(seed)
        , m_period(std::size_t(kSampleRate / rate))
    {
    }
    float next()
    {
        // A random step held for one period, smoothed twice so the wander has no corners.
        if (m_count++ % m_period == 0)
            m_target = float(m_random.bipolar());
        return m_smooth2.lowpass(m_smooth.lowpass(m_target));
    }

private:
    OnePole m_smooth, m_smooth2;
    Random m_random;
    std::size_t m_period;
    std::size_t m_count = 0;
    float m_target = 0;
};

// A continuous noise texture of exactly `loopSeconds` that loops without a seam: it is rendered
// a little longer and its end is cross-faded into its start.
[[nodiscard]] Mono loopedTexture(double loopSeconds, const std::function<double(double)>& sample);
// A loop of `loopSeconds` from a sound that repeats itself with that period (oscillators with a
// whole number of cycles in it): rendered twice and the second pass kept, so filters have settled.
[[nodiscard]] Mono periodicLoop(double loopSeconds, const std::function<double(double)>& sample);

} // namespace assetgen::sound
