// Actions on how a node shows: opacity, colour and blinking.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    float m_start = 255;
    std::uint8_t m_end;
};

// To full opacity.
struct FadeIn {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

// To full transparency.
struct FadeOut {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public ActionInterval {
public:
    static Ref<TintTo> create(float duration, Color3B color);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
    Color3B m_start, m_end;
};

// Adds to each channel (clamped to 0..255); several on one node add up.
class TintBy : public ActionInterval {
public:
    static Ref<TintBy> create(float duration, int red, int green, int blue);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    [[nodiscard]] Ref<TintBy> reversed() const;

private:
    TintBy(float duration, int r, int g, int b) : ActionInterval(duration), m_by{r, g, b} {}
    int m_by[3];
    int m_applied[3] = {0, 0, 0};
};

// Hides and shows the node `times` times (each time hidden for the first half of its slice),
// then gives it back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Ref<Blink> create(float duration, unsigned times);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    Blink(float duration, unsigned times) : ActionInterval(duration), m_times(times) {}
    unsigned m_times;
    bool m_wasVisible = true;
};

} // namespace engine
