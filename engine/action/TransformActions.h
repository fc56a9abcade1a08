// Actions on a node's scale, rotation and skew. "To" actions set absolute values; "By" actions
// add their change as it grows, so several running on one node add up.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_startX = 1, m_startY = 1;
    float m_endX, m_endY;
};

// Multiplies the scale the node has at the start by the factors.
class ScaleBy : public ActionInterval {
public:
    static Ref<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static Ref<ScaleBy> create(float duration, float factorX, float factorY);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    // Scales back by the inverse factors (a factor of 0 has no inverse: reversed is then 0).
    [[nodiscard]] Ref<ScaleBy> reversed() const;

private:
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), m_factorX(fx), m_factorY(fy) {}
    float m_factorX, m_factorY;
    float m_deltaX = 0, m_deltaY = 0;
    float m_appliedX = 0, m_appliedY = 0;
};

// Turns the shorter way round to the angle (degrees, clockwise) and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
    float m_end;
    float m_turn = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    [[nodiscard]] Ref<RotateBy> reversed() const;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}
    float m_degrees;
    float m_applied = 0;
};

class SkewTo : public ActionInterval {
public:
    static Ref<SkewTo> create(float duration, float skewX, float skewY);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    SkewTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_startX = 0, m_startY = 0;
    float m_endX, m_endY;
};

class SkewBy : public ActionInterval {
public:
    static Ref<SkewBy> create(float duration, float skewX, float skewY);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    [[nodiscard]] Ref<SkewBy> reversed() const;

private:
    SkewBy(float duration, float sx, float sy) : ActionInterval(duration), m_byX(sx), m_byY(sy) {}
    float m_byX, m_byY;
    float m_appliedX = 0, m_appliedY = 0;
};

} // namespace engine
