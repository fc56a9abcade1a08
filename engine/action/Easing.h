// Easing curves: pure functions that map linear progress t (0..1) to eased progress, plus a
// small value type that binds a curve to its parameter and a lookup by name.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

namespace ease {

// Every curve maps 0 to 0 and 1 to 1. Back and elastic curves leave 0..1 on the way.
[[nodiscard]] float linear(float t);
// Polynomial: t^rate. With rate > 1 it starts slowly; with rate < 1 it starts fast.
[[nodiscard]] float in(float t, float rate);
// Polynomial: t^(1/rate). With rate > 1 it ends slowly; with rate < 1 it ends fast.
[[nodiscard]] float out(float t, float rate);
// `in` over the first half, mirrored over the second.
[[nodiscard]] float inOut(float t, float rate);
[[nodiscard]] float exponentialIn(float t);
[[nodiscard]] float exponentialOut(float t);
[[nodiscard]] float exponentialInOut(float t);
[[nodiscard]] float sineIn(float t);
[[nodiscard]] float sineOut(float t);
[[nodiscard]] float sineInOut(float t);
// Backs up a little before leaving (in) or overshoots a little before arriving (out).
[[nodiscard]] float backIn(float t);
[[nodiscard]] float backOut(float t);
[[nodiscard]] float backInOut(float t);
// Bounces against the end value (out), the start value (in), or both.
[[nodiscard]] float bounceIn(float t);
[[nodiscard]] float bounceOut(float t);
[[nodiscard]] float bounceInOut(float t);
// Springs around the end (out) or start (in); `period` is the length of one swing in t.
[[nodiscard]] float elasticIn(float t, float period);
[[nodiscard]] float elasticOut(float t, float period);
[[nodiscard]] float elasticInOut(float t, float period);

} // namespace ease

// A curve with its parameter (the rate of the polynomial curves, the period of the elastic ones;
// unused by the others). The default is linear.
class Easing {
public:
    using Curve = float (*)(float t, float param);

    constexpr Easing() noexcept = default;
    constexpr Easing(Curve curve, float param) noexcept : m_curve(curve), m_param(param) {}

    [[nodiscard]] float operator()(float t) const { return m_curve(t, m_param); }
    [[nodiscard]] float param() const noexcept { return m_param; }

    [[nodiscard]] static Easing linear();
    [[nodiscard]] static Easing in(float rate);
    [[nodiscard]] static Easing out(float rate);
    [[nodiscard]] static Easing inOut(float rate);
    [[nodiscard]] static Easing exponentialIn();
    [[nodiscard]] static Easing exponentialOut();
    [[nodiscard]] static Easing exponentialInOut();
    [[nodiscard]] static Easing sineIn();
    [[nodiscard]] static Easing sineOut();
    [[nodiscard]] static Easing sineInOut();
    [[nodiscard]] static Easing backIn();
    [[nodiscard]] static Easing backOut();
    [[nodiscard]] static Easing backInOut();
    [[nodiscard]] static Easing bounceIn();
    [[nodiscard]] static Easing bounceOut();
    [[nodiscard]] static Easing bounceInOut();
    [[nodiscard]] static Easing elasticIn(float period = 0.3f);
    [[nodiscard]] static Easing elasticOut(float period = 0.3f);
    [[nodiscard]] static Easing elasticInOut(float period = 0.45f);

    // By the name of its function in `ease` ("linear", "in", "bounceOut", "elasticInOut", ...);
    // `param` is the rate or period where the curve takes one. Empty for an unknown name.
    [[nodiscard]] static std::optional<Easing> byName(std::string_view name, float param = 1.0f);

private:
    Curve m_curve = [](float t, float) { return t; };
    float m_param = 0;
};

} // namespace engine
