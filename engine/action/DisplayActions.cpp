// Fades, tints and blinking.
#include "engine/action/DisplayActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Drives a node's opacity, colour and visibility from progress t. On start, fades, TintTo and
// Blink capture the node's current state, and update(t) then writes a new value through target().
// TintTo and FadeTo interpolate from that captured value and overwrite other changes made
// meanwhile, while TintBy adds only its own growth. Channel values are rounded and clamped to
// 0..255 before they are stored in a byte.
std::uint8_t toChannel(float value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Halves round away from zero: from 255 to 0 at t = 0.5 gives 127.5, stored as 128.
std::uint8_t lerpChannel(float a, float b, float t) { return toChannel(a + (b - a) * t); }

} // namespace

Ref<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) { return Ref<FadeTo>(new FadeTo(duration, opacity)); }

void FadeTo::start(Node* target)
{
    ActionInterval::start(target);
    m_start = target->opacity();
}

void FadeTo::update(float t) { target()->setOpacity(lerpChannel(m_start, m_end, t)); }

Ref<Action> FadeTo::clone() const { return keepTag(create(duration(), m_end)); }

Ref<TintTo> TintTo::create(float duration, Color3B color) { return Ref<TintTo>(new TintTo(duration, color)); }

void TintTo::start(Node* target)
{
    ActionInterval::start(target);
    m_start = target->color();
}

void TintTo::update(float t)
{
    target()->setColor({lerpChannel(m_start.r, m_end.r, t), lerpChannel(m_start.g, m_end.g, t),
                        lerpChannel(m_start.b, m_end.b, t)});
}

Ref<Action> TintTo::clone() const { return keepTag(create(duration(), m_end)); }

Ref<TintBy> TintBy::create(float duration, int red, int green, int blue)
{
    return Ref<TintBy>(new TintBy(duration, red, green, blue));
}

void TintBy::start(Node* target)
{
    ActionInterval::start(target);
    // A restarted action must add its full amount again, so the record of the previous run is
    // dropped.
    std::fill(std::begin(m_applied), std::end(m_applied), 0);
}

void TintBy::update(float t)
{
    // Whole steps applied so far per channel; adding only their growth keeps rounding from
    // drifting over many frames.
    const Color3B now = target()->color();
    std::uint8_t channels[3] = {now.r, now.g, now.b};
    for (int i = 0; i < 3; ++i) {
        // With m_by 100, t = 0.333 gives 33 and t = 0.666 gives 67, so the second update adds 34.
        const int applied = static_cast<int>(std::lround(static_cast<float>(m_by[i]) * t));
        channels[i] = toChannel(static_cast<float>(channels[i] + applied - m_applied[i]));
        m_applied[i] = applied;
    }
    target()->setColor({channels[0], channels[1], channels[2]});
}

Ref<Action> TintBy::clone() const { return keepTag(create(duration(), m_by[0], m_by[1], m_by[2])); }

Ref<TintBy> TintBy::reversed() const { return create(duration(), -m_by[0], -m_by[1], -m_by[2]); }

Ref<Blink> Blink::create(float duration, unsigned times) { return Ref<Blink>(new Blink(duration, times)); }

void Blink::start(Node* target)
{
    ActionInterval::start(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t)
{
    // At t = 1 the slice below would wrap to 0 and leave the node hidden, so the end is handled
    // first.
    if (t >= 1 || m_times == 0) {
        target()->setVisible(m_wasVisible);
        return;
    }
    // The fraction of the current blink: with 3 blinks, t = 0.4 gives 1.2, slice 0.2, hidden; t =
    // 0.5 gives slice 0.5, shown.
    const float slice = std::fmod(std::max(t, 0.0f) * static_cast<float>(m_times), 1.0f);
    target()->setVisible(slice >= 0.5f);
}

Ref<Action> Blink::clone() const { return keepTag(create(duration(), m_times)); }

} // namespace engine
