// The signal-processing kit: random numbers, filters, oscillators and buffer helpers.
#include "sound/Dsp.h"

#include <algorithm>

namespace assetgen::sound {

double glide(double a, double b, double x)
{
    // Equal steps of x multiply the value by equal ratios: from 200 to 50, x = 0.5 gives 200 *
    // 0.25^0.5 = 100. Both ends must be non-zero and of the same sign.
    x = std::clamp(x, 0.0, 1.0);
    return a * std::pow(b / a, x);
}

Random::Random(std::uint64_t seed)
    : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
    // A state of zero would stay zero through every shift and xor, giving an endless run of zeros.
    if (m_state == 0)
        m_state = 1;
}

double Random::uniform()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    // The multiplication scrambles the output but is not stored back in the state. The top 53
    // bits, divided by 2^53, fill a double's precision exactly and stay below 1.
    const std::uint64_t bits = m_state * 0x2545F4914F6CDD1Dull;
    return double(bits >> 11) * (1.0 / 9007199254740992.0);
}

double Random::bipolar()
{
    return 2 * uniform() - 1;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing by a0 here spares process() a division per sample. The delay values m_z1 and m_z2
    // are left alone, so the response can change mid-sound without a restart.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::lowpass(double freq, double q)
{
    // The cap is 19845 Hz, which keeps w below pi, where alpha would shrink to nothing. The q must
    // be above zero.
    const double w = kTwoPi * std::min(freq, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double freq, double q)
{
    const double w = kTwoPi * std::min(freq, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double freq, double q)
{
    const double w = kTwoPi * std::min(freq, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x)
{
    // Transposed direct form II: stable while the response is swept.
    const double y = m_b0 * x + m_z1;
    // m_z1 takes the old m_z2, so it must be updated first.
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return float(y);
}

void OnePole::setFrequency(double freq)
{
    // At 1000 Hz the factor is about 0.133, the share of the remaining distance to the input
    // covered per sample.
    m_k = 1 - std::exp(-kTwoPi * freq / kSampleRate);
}

double Oscillator::advance(double freq)
{
    // Returning the phase from before the step makes the first sample start at the constructor's
    // phase. Subtracting the floor keeps the phase within one cycle.
    const double phase = m_phase;
    m_phase += freq / kSampleRate;
    m_phase -= std::floor(m_phase);
    return phase;
}

namespace {
// Smooths the step of a discontinuous wave around phase 0 (t is the phase, dt the step).
double polyBlep(double t, double dt)
{
    // Just after the wrap the correction runs from -1 at t = 0 up to 0 at t = dt; just before it,
    // from 0 up to 1. A saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
} // namespace

float Oscillator::sine(double freq)
{
    return float(std::sin(kTwoPi * advance(freq)));
}

float Oscillator::triangle(double freq)
{
    const double p = advance(freq);
    // The wave has corners but no jumps, so it needs no polyBlep: phase 0 gives -1, 0.5 gives 1.
    return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

float Oscillator::saw(double freq)
{
    const double dt = freq / kSampleRate;
    const double p = advance(freq);
    return float(2 * p - 1 - polyBlep(p, dt));
}

float Oscillator::square(double freq, double width)
{
    const double dt = freq / kSampleRate;
    const double p = advance(freq);
    double value = p < width ? 1 : -1;
    value += polyBlep(p, dt);
    // The falling edge sits at phase `width`, so the phase is shifted to bring that edge to 0;
    // adding 1 keeps the fmod argument from going negative.
    value -= polyBlep(std::fmod(p + 1 - width, 1.0), dt);
    return float(value);
}

double attackDecay(double t, double attack, double tau)
{
    if (t < 0)
        return 0;
    // With an attack of 0 this branch is never taken, which avoids dividing by zero, and the
    // envelope starts at 1.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

double gate(double t, double length, double fadeIn, double fadeOut)
{
    if (t < 0 || t > length)
        return 0;
    double g = 1;
    if (fadeIn > 0 && t < fadeIn)
        g = t / fadeIn;
    // Taking the smaller ramp lets overlapping fades meet without a jump: length 1, both fades
    // 0.8, t = 0.4 gives min(0.5, 0.75) = 0.5.
    if (fadeOut > 0 && t > length - fadeOut)
        g = std::min(g, (length - t) / fadeOut);
    return g;
}

double smoothstep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

void mixInto(Mono& out, const Mono& in, double at, float gain)
{
    const std::size_t first = framesOf(at);
    if (out.size() < first + in.size())
        out.resize(first + in.size(), 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i)
        out[first + i] += gain * in[i];
}

namespace {
float peakOf(const Mono& samples)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}
} // namespace

void normalize(Audio& audio, float peak)
{
    // One shared gain preserves the balance between the channels. Silence returns early, since its
    // peak of 0 cannot be divided by.
    const float loudest = std::max(peakOf(audio.left), peakOf(audio.right));
    if (loudest <= 0)
        return;
    for (Mono* channel : { &audio.left, &audio.right })
        for (float& s : *channel)
            s *= peak / loudest;
}

void removeRumble(Mono& samples, bool loop)
{
    Biquad hp;
    hp.highpass(25);
    // This pass discards its output and only warms up the filter's memory, so the loop's start
    // follows on from its end.
    if (loop)
        for (float s : samples)
            hp.process(s);
    for (float& s : samples)
        s = hp.process(s);
}

void fadeOutEnd(Mono& samples, double seconds)
{
    // The count is limited to the buffer's length. Index 0 is the last sample, which is multiplied
    // by exactly 0.
    const std::size_t count = std::min(samples.size(), framesOf(seconds));
    for (std::size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= float(smoothstep(double(i) / double(count)));
}

void trimSilence(Audio& audio, float level)
{
    // `end` becomes one past the last loud sample of either channel; the second scan stops at the
    // first one's result, so it can only move it later.
    std::size_t end = 0;
    for (const Mono* channel : { &audio.left, &audio.right })
        for (std::size_t i = channel->size(); i > end; --i)
            if (std::abs((*channel)[i - 1]) > level) {
                end = i;
                break;
            }
    // Up to 882 further frames are kept for the fade to act on, so with enough tail the last loud
    // sample is untouched.
    end = std::min(audio.frames(), end + framesOf(0.02));
    for (Mono* channel : { &audio.left, &audio.right }) {
        // Resizing an empty right channel would turn a mono sound into a stereo one.
        if (channel->empty())
            continue;
        channel->resize(end);
        fadeOutEnd(*channel, 0.02);
    }
}

void wrapTail(Mono& samples, std::size_t loopFrames)
{
    if (samples.size() < loopFrames)
        samples.resize(loopFrames, 0.0f);
    // The modulo handles tails longer than a whole loop: with 100 loop frames, sample 250 is added
    // to sample 50. loopFrames must not be zero.
    for (std::size_t i = loopFrames; i < samples.size(); ++i)
        samples[i % loopFrames] += samples[i];
    samples.resize(loopFrames);
}

void crossfadeLoop(Mono& samples, std::size_t loopFrames)
{
    // The buffer must hold at least loopFrames samples, or this unsigned subtraction wraps around.
    // At i = 0 the result is exactly samples[loopFrames], the natural successor of the loop's last
    // sample, so the seam is continuous.
    const std::size_t fade = samples.size() - loopFrames;
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = double(i) / double(fade) * kPi / 2;
        samples[i] = float(samples[i] * std::sin(x) + samples[loopFrames + i] * std::cos(x));
    }
    samples.resize(loopFrames);
}

} // namespace assetgen::sound
