// Small signal-processing kit the sound recipes are written with: noise, oscillators, filters,
// envelopes and buffer helpers. Everything is deterministic: same calls, same samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::sound {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Mono = std::vector<float>;

// A finished sound: one channel when `right` is empty.
struct Audio {
    Mono left;
    Mono right;
    [[nodiscard]] bool stereo() const noexcept { return !right.empty(); }
    [[nodiscard]] std::size_t frames() const noexcept { return left.size(); }
    [[nodiscard]] double seconds() const noexcept { return double(left.size()) / kSampleRate; }
};

[[nodiscard]] inline std::size_t framesOf(double seconds)
{
    return std::size_t(std::lround(seconds * kSampleRate));
}
[[nodiscard]] inline double timeOf(std::size_t frame)
{
    return double(frame) / kSampleRate;
}
[[nodiscard]] inline double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
// Exponential glide from a to b as x goes 0 -> 1 (x is clamped).
[[nodiscard]] double glide(double a, double b, double x);

// xorshift64* with a fixed seed per sound, so noise never depends on the run.
class Random {
public:
    explicit Random(std::uint64_t seed);
    double uniform(); // [0, 1)
    double bipolar(); // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t m_state;
};

// Second-order filter with the usual cookbook responses; set the response before each sample
// to sweep it.
class Biquad {
public:
    void lowpass(double freq, double q = 0.7071);
    void highpass(double freq, double q = 0.7071);
    // Peak gain 1 at `freq`.
    void bandpass(double freq, double q);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// One-pole smoother: a cheap lowpass for modulation and gentle tone shaping.
class OnePole {
public:
    explicit OnePole(double freq = 1000) { setFrequency(freq); }
    void setFrequency(double freq);
    float lowpass(float x) { return m_z = float(m_z + m_k * (x - m_z)); }

private:
    double m_k = 0;
    float m_z = 0;
};

// Phase-accumulating oscillator; band-limited saw and square (polyBLEP) for bright voices.
class Oscillator {
public:
    explicit Oscillator(double phase = 0)
        : m_phase(phase)
    {
    }
    float sine(double freq);
    float triangle(double freq);
    float saw(double freq);
    float square(double freq, double width = 0.5);

private:
    double advance(double freq);
    double m_phase;
};

// Linear attack to 1, then exponential decay with time constant `tau`.
[[nodiscard]] double attackDecay(double t, double attack, double tau);
// 1 inside [0, length] with linear ramps of `fade` at both ends, 0 outside.
[[nodiscard]] double gate(double t, double length, double fadeIn, double fadeOut);
[[nodiscard]] double smoothstep(double x);

// Adds `sample(t)` for t = 0 .. length seconds into `out` from `at` seconds on, growing it.
template <class Sample> void addAt(Mono& out, double at, double length, Sample&& sample)
{
    const std::size_t first = framesOf(at);
    const std::size_t count = framesOf(length);
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        out[first + i] += float(sample(timeOf(i)));
}

// A buffer of `length` seconds filled with `sample(t)`.
template <class Sample> [[nodiscard]] Mono render(double length, Sample&& sample)
{
    Mono out;
    addAt(out, 0, length, sample);
    return out;
}

void mixInto(Mono& out, const Mono& in, double at = 0, float gain = 1);
// Scales so that the loudest sample of either channel is `peak`.
void normalize(Audio& audio, float peak);
// Removes DC and sub-audio drift; a loop is filtered as if it had been playing already.
void removeRumble(Mono& samples, bool loop = false);
// Fades the last `seconds` to zero, so a one-shot never ends on a click.
void fadeOutEnd(Mono& samples, double seconds);
// Cuts the end where the sound has died below `level` (a fraction of full scale), keeping a
// short fade so the cut is inaudible.
void trimSilence(Audio& audio, float level);
// Turns a buffer rendered past `loopFrames` into a seamless loop: everything after the loop
// end wraps around onto its start, as if the loop had been playing before.
void wrapTail(Mono& samples, std::size_t loopFrames);
// Makes a seamless loop of `loopFrames` from a continuous texture rendered longer than that:
// the extra part is cross-faded (equal power) into the head.
void crossfadeLoop(Mono& samples, std::size_t loopFrames);

} // namespace assetgen::sound
