// Easing curves and their lookup by name.
#include "engine/action/Easing.h"

#include "engine/core/Math.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace ease {

namespace {
// Maps linear progress to eased progress with stateless functions, and makes them reachable
// through Easing values or by name. Curves that take only t are wrapped by ignoreParam so that
// they share one function pointer type with those that take a rate or period. The factories bind a
// curve to its parameter directly, while byName searches kCurves for it. The piecewise curves are
// built so that their parts meet at the same value, which has to hold after any change to their
// constants.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by the same share of its range as the one-sided curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
} // namespace

float linear(float t) { return t; }

float in(float t, float rate) { return std::pow(t, rate); }

// The rate must not be 0, as it is a divisor. With rate 2, t = 0.25 gives 0.5.
float out(float t, float rate) { return std::pow(t, 1.0f / rate); }

float inOut(float t, float rate)
{
    // Doubling t lets each half use a full 0..1 span. With rate 2, t = 0.75 becomes 1.5 and gives
    // 1 - 0.5 * 0.25 = 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float exponentialIn(float t) { return t <= 0 ? 0 : std::exp2(10.0f * (t - 1.0f)); }

float exponentialOut(float t) { return t >= 1 ? 1 : 1.0f - std::exp2(-10.0f * t); }

float exponentialInOut(float t)
{
    // Both ends are pinned because the powers only come close to 0 and 1. The two halves below
    // meet at 0.5, where the exponent is 0.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    if (t < 0.5f)
        return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
    return 1.0f - 0.5f * std::exp2(-10.0f * (2.0f * t - 1.0f));
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2); }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return 0.5f * (1.0f - std::cos(t * kPi)); }

float backIn(float t)
{
    constexpr float s = kBackOvershoot;
    // Negative until t = s / (s + 1), about 0.63, which is the backing up; at t = 1 the bracket is
    // 1.
    return t * t * ((s + 1) * t - s);
}

float backOut(float t)
{
    constexpr float s = kBackOvershoot;
    // Shifting t to -1..0 makes this the mirror image of backIn: backOut(t) = 1 - backIn(1 - t).
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float backInOut(float t)
{
    constexpr float s = kBackInOutOvershoot;
    t *= 2;
    if (t < 1)
        return 0.5f * (t * t * ((s + 1) * t - s));
    // The second half runs from -1 to 0; at -1 the bracket is -1, so the result is 0.5 and joins
    // the first half.
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t)
{
    // Four parabolic arcs, each lower than the one before, touching 1 between them.
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this arc reaches 1 exactly at t = 1 / 2.75.
    if (t < 1 / 2.75f)
        return k * t * t;
    if (t < 2 / 2.75f) {
        // Centres the arc on its lowest point, 0.75. At either edge t is 0.5 / 2.75 from the
        // centre, which adds 0.25 and reaches 1. The later arcs work the same way, with half
        // widths 0.25 and 0.125 over 2.75 adding 0.0625 and 0.015625.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t)
{
    // The halves meet at 0.5, since bounceIn(1) is 1 and bounceOut(0) is 0.
    if (t < 0.5f)
        return 0.5f * bounceIn(2 * t);
    return 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

namespace {
// The swing every elastic curve is made of, shifted a quarter period so that it is -1 at t = 0.
float elasticSwing(float t, float period) { return std::sin((t - period / 4) * 2 * kPi / period); }
} // namespace

float elasticIn(float t, float period)
{
    // Without this, t = 0 could return a remnant of up to about 0.001 rather than 0. The period
    // must not be 0, as the swing divides by it.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    t -= 1;
    return -std::exp2(10.0f * t) * elasticSwing(t, period);
}

float elasticOut(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    // The swing is -1 at t = 0, which cancels the 1; as the power decays, the result settles on 1.
    return std::exp2(-10.0f * t) * elasticSwing(t, period) + 1;
}

float elasticInOut(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    // Progress becomes -1..1 with the swing strongest in the middle, where both branches give 0.5.
    t = 2 * t - 1;
    if (t < 0)
        return -0.5f * std::exp2(10.0f * t) * elasticSwing(t, period);
    return 0.5f * std::exp2(-10.0f * t) * elasticSwing(t, period) + 1;
}

} // namespace ease

namespace {

// The curve is a template argument, so each instance is a plain function that fits Easing::Curve
// without storing anything.
template <float (*F)(float)>
float ignoreParam(float t, float) { return F(t); }

// The size must match the number of entries: too small does not compile, too large leaves entries
// with a null curve.
constexpr std::array<std::pair<std::string_view, Easing::Curve>, 19> kCurves{{
    {"linear", ignoreParam<ease::linear>},
    {"in", ease::in},
    {"out", ease::out},
    {"inOut", ease::inOut},
    {"exponentialIn", ignoreParam<ease::exponentialIn>},
    {"exponentialOut", ignoreParam<ease::exponentialOut>},
    {"exponentialInOut", ignoreParam<ease::exponentialInOut>},
    {"sineIn", ignoreParam<ease::sineIn>},
    {"sineOut", ignoreParam<ease::sineOut>},
    {"sineInOut", ignoreParam<ease::sineInOut>},
    {"backIn", ignoreParam<ease::backIn>},
    {"backOut", ignoreParam<ease::backOut>},
    {"backInOut", ignoreParam<ease::backInOut>},
    {"bounceIn", ignoreParam<ease::bounceIn>},
    {"bounceOut", ignoreParam<ease::bounceOut>},
    {"bounceInOut", ignoreParam<ease::bounceInOut>},
    {"elasticIn", ease::elasticIn},
    {"elasticOut", ease::elasticOut},
    {"elasticInOut", ease::elasticInOut},
}};

} // namespace

Easing Easing::linear() { return {ignoreParam<ease::linear>, 0}; }
Easing Easing::in(float rate) { return {ease::in, rate}; }
Easing Easing::out(float rate) { return {ease::out, rate}; }
Easing Easing::inOut(float rate) { return {ease::inOut, rate}; }
Easing Easing::exponentialIn() { return {ignoreParam<ease::exponentialIn>, 0}; }
Easing Easing::exponentialOut() { return {ignoreParam<ease::exponentialOut>, 0}; }
Easing Easing::exponentialInOut() { return {ignoreParam<ease::exponentialInOut>, 0}; }
Easing Easing::sineIn() { return {ignoreParam<ease::sineIn>, 0}; }
Easing Easing::sineOut() { return {ignoreParam<ease::sineOut>, 0}; }
Easing Easing::sineInOut() { return {ignoreParam<ease::sineInOut>, 0}; }
Easing Easing::backIn() { return {ignoreParam<ease::backIn>, 0}; }
Easing Easing::backOut() { return {ignoreParam<ease::backOut>, 0}; }
Easing Easing::backInOut() { return {ignoreParam<ease::backInOut>, 0}; }
Easing Easing::bounceIn() { return {ignoreParam<ease::bounceIn>, 0}; }
Easing Easing::bounceOut() { return {ignoreParam<ease::bounceOut>, 0}; }
Easing Easing::bounceInOut() { return {ignoreParam<ease::bounceInOut>, 0}; }
Easing Easing::elasticIn(float period) { return {ease::elasticIn, period}; }
Easing Easing::elasticOut(float period) { return {ease::elasticOut, period}; }
Easing Easing::elasticInOut(float period) { return {ease::elasticInOut, period}; }

// Names are compared exactly, including case. The parameter is bound as given, so an elastic curve
// looked up without one gets period 1, not the default of its factory.
std::optional<Easing> Easing::byName(std::string_view name, float param)
{
    for (const auto& [curveName, curve] : kCurves) {
        if (curveName == name)
            return Easing(curve, param);
    }
    return std::nullopt;
}

} // namespace engine
