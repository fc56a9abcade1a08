// Scale, rotation and skew actions.
#include "engine/action/TransformActions.h"

#include <cmath>

namespace engine {

namespace {

// Animates a node's scale, rotation and skew from a progress value t. Each start() runs the base
// start first, then reads what it needs from the node or clears the running totals, and update()
// turns t into a new value. The absolute actions compute that value outright and overwrite
// whatever the node holds. The relative ones pass the node's current value through addGrowth,
// which adds just the difference since the previous update. start() must therefore run before
// update(), and again before each rerun.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The value moved on by what the change has grown since the last update.
float addGrowth(float value, float change, float& applied)
{
    // With a value of 100 and a change of 10, then 25, the calls give 110 and 110 + 25 - 10 = 125.
    // If something else moves the value to 115 in between, the second call gives 130, so that
    // shift is kept.
    const float grown = value + change - applied;
    applied = change;
    return grown;
}

// The turn from `from` to `to` the shorter way round, in (-180, 180].
float shortestTurn(float from, float to)
{
    // fmod keeps the sign of the difference and stays within (-360, 360), so one correction by 360
    // is enough. From 350 to 10 the difference is -340, which becomes 20; a difference of -180
    // becomes 180.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180)
        turn -= 360;
    else if (turn <= -180)
        turn += 360;
    return turn;
}

} // namespace

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return Ref<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target)
{
    ActionInterval::start(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) { target()->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t)); }

// Copies the settings but not the start scale, which the copy reads when it is started itself.
Ref<Action> ScaleTo::clone() const { return keepTag(create(duration(), m_endX, m_endY)); }

Ref<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return Ref<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::start(Node* target)
{
    ActionInterval::start(target);
    // Turns the factor into an amount to add: a scale of 2 with factor 3 gives 2 * (3 - 1) = 4,
    // ending at 6.
    m_deltaX = target->scaleX() * (m_factorX - 1);
    m_deltaY = target->scaleY() * (m_factorY - 1);
    // Without this a rerun would subtract the total of the previous run in its first step.
    m_appliedX = m_appliedY = 0;
}

void ScaleBy::update(float t)
{
    Node& node = *target();
    node.setScale(addGrowth(node.scaleX(), m_deltaX * t, m_appliedX),
                  addGrowth(node.scaleY(), m_deltaY * t, m_appliedY));
}

Ref<Action> ScaleBy::clone() const { return keepTag(create(duration(), m_factorX, m_factorY)); }

Ref<ScaleBy> ScaleBy::reversed() const
{
    const auto inverse = [](float f) { return f != 0 ? 1 / f : 0.0f; };
    return create(duration(), inverse(m_factorX), inverse(m_factorY));
}

Ref<RotateTo> RotateTo::create(float duration, float degrees) { return Ref<RotateTo>(new RotateTo(duration, degrees)); }

void RotateTo::start(Node* target)
{
    ActionInterval::start(target);
    m_turn = shortestTurn(target->rotation(), m_end);
}

// Counts back from the end, so at t = 1 the turn drops out and the angle is m_end itself. From 350
// to 10 the turn is 20, so t = 0 sets -10, the same direction as 350.
void RotateTo::update(float t) { target()->setRotation(m_end - m_turn * (1 - t)); }

Ref<Action> RotateTo::clone() const { return keepTag(create(duration(), m_end)); }

Ref<RotateBy> RotateBy::create(float duration, float degrees) { return Ref<RotateBy>(new RotateBy(duration, degrees)); }

void RotateBy::start(Node* target)
{
    ActionInterval::start(target);
    m_applied = 0;
}

void RotateBy::update(float t)
{
    target()->setRotation(addGrowth(target()->rotation(), m_degrees * t, m_applied));
}

Ref<Action> RotateBy::clone() const { return keepTag(create(duration(), m_degrees)); }

Ref<RotateBy> RotateBy::reversed() const { return create(duration(), -m_degrees); }

Ref<SkewTo> SkewTo::create(float duration, float skewX, float skewY)
{
    return Ref<SkewTo>(new SkewTo(duration, skewX, skewY));
}

void SkewTo::start(Node* target)
{
    ActionInterval::start(target);
    m_startX = target->skewX();
    m_startY = target->skewY();
}

void SkewTo::update(float t)
{
    target()->setSkewX(lerp(m_startX, m_endX, t));
    target()->setSkewY(lerp(m_startY, m_endY, t));
}

Ref<Action> SkewTo::clone() const { return keepTag(create(duration(), m_endX, m_endY)); }

Ref<SkewBy> SkewBy::create(float duration, float skewX, float skewY)
{
    return Ref<SkewBy>(new SkewBy(duration, skewX, skewY));
}

void SkewBy::start(Node* target)
{
    ActionInterval::start(target);
    m_appliedX = m_appliedY = 0;
}

void SkewBy::update(float t)
{
    Node& node = *target();
    node.setSkewX(addGrowth(node.skewX(), m_byX * t, m_appliedX));
    node.setSkewY(addGrowth(node.skewY(), m_byY * t, m_appliedY));
}

Ref<Action> SkewBy::clone() const { return keepTag(create(duration(), m_byX, m_byY)); }

Ref<SkewBy> SkewBy::reversed() const { return create(duration(), -m_byX, -m_byY); }

} // namespace engine
