// Moves, jumps and Bezier flights.
#include "engine/action/MoveActions.h"

#include <cmath>

namespace engine {

namespace {

// Moves the node by what the offset has grown since the last update.
void addOffset(Node& node, Vec2 offset, Vec2& applied)
{
    // If 30 of an offset is already applied and it grows to 40, only 10 is added, so movement from
    // other actions on the same node is kept.
    node.setPosition(node.position() + offset - applied);
    applied = offset;
}

// Offset after progress t of `jumps` parabolic hops along `offset`.
Vec2 jumpOffset(Vec2 offset, float height, unsigned jumps, float t)
{
    // Position within the current hop, 0..1. With 2 jumps, t = 0.25 gives hop 0.5, and 4 * 0.5 *
    // 0.5 = 1 puts the node at full height. At t = 1 it wraps to 0, so the node lands exactly on
    // the offset; with 0 jumps it slides straight.
    const float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return {offset.x * t, offset.y * t + height * 4 * hop * (1 - hop)};
}

Vec2 bezierPoint(Vec2 p0, const BezierPath& path, float t)
{
    // The four weights of the cubic add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return p0 * (u * u * u) + path.control1 * (3 * u * u * t) + path.control2 * (3 * u * t * t) +
           path.end * (t * t * t);
}

} // namespace

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return Ref<MoveTo>(new MoveTo(duration, position)); }

void MoveTo::start(Node* target)
{
    ActionInterval::start(target);
    // Read at start rather than at creation, so in a sequence the move begins where the step
    // before left the node.
    m_start = target->position();
}

void MoveTo::update(float t) { target()->setPosition(Vec2::lerp(m_start, m_end, t)); }

Ref<Action> MoveTo::clone() const { return keepTag(create(duration(), m_end)); }

Ref<MoveBy> MoveBy::create(float duration, Vec2 offset) { return Ref<MoveBy>(new MoveBy(duration, offset)); }

void MoveBy::start(Node* target)
{
    ActionInterval::start(target);
    // Each run adds the whole offset again; a leftover value from the last run would make the
    // first update jump back.
    m_applied = {};
}

void MoveBy::update(float t) { addOffset(*target(), m_offset * t, m_applied); }

Ref<Action> MoveBy::clone() const { return keepTag(create(duration(), m_offset)); }

Ref<MoveBy> MoveBy::reversed() const { return create(duration(), -m_offset); }

Ref<JumpBy> JumpBy::create(float duration, Vec2 offset, float height, unsigned jumps)
{
    return Ref<JumpBy>(new JumpBy(duration, offset, height, jumps));
}

void JumpBy::start(Node* target)
{
    ActionInterval::start(target);
    m_applied = {};
}

void JumpBy::update(float t) { addOffset(*target(), jumpOffset(m_offset, m_height, m_jumps, t), m_applied); }

Ref<Action> JumpBy::clone() const { return keepTag(create(duration(), m_offset, m_height, m_jumps)); }

// Only the offset is negated; the height keeps its sign so the way back hops in the same
// direction.
Ref<JumpBy> JumpBy::reversed() const { return create(duration(), -m_offset, m_height, m_jumps); }

Ref<JumpTo> JumpTo::create(float duration, Vec2 position, float height, unsigned jumps)
{
    return Ref<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::start(Node* target)
{
    ActionInterval::start(target);
    m_start = target->position();
}

void JumpTo::update(float t)
{
    // Computed from the captured start, so position changes made by others during the jump are
    // overwritten.
    target()->setPosition(m_start + jumpOffset(m_end - m_start, m_height, m_jumps, t));
}

Ref<Action> JumpTo::clone() const { return keepTag(create(duration(), m_end, m_height, m_jumps)); }

Ref<BezierBy> BezierBy::create(float duration, const BezierPath& path)
{
    return Ref<BezierBy>(new BezierBy(duration, path));
}

void BezierBy::start(Node* target)
{
    ActionInterval::start(target);
    m_applied = {};
}

// The curve starts at the zero vector, which makes the path's points offsets from where the node
// started.
void BezierBy::update(float t) { addOffset(*target(), bezierPoint({}, m_path, t), m_applied); }

Ref<Action> BezierBy::clone() const { return keepTag(create(duration(), m_path)); }

Ref<BezierBy> BezierBy::reversed() const
{
    // Walks the same curve backwards: the control points swap places and are measured from the old
    // end. Controls (10, 0) and (20, 30) with end (40, 0) become (-20, 30) and (-30, 0) with end
    // (-40, 0).
    return create(duration(), {m_path.control2 - m_path.end, m_path.control1 - m_path.end, -m_path.end});
}

Ref<BezierTo> BezierTo::create(float duration, const BezierPath& path)
{
    return Ref<BezierTo>(new BezierTo(duration, path));
}

void BezierTo::start(Node* target)
{
    ActionInterval::start(target);
    m_start = target->position();
}

// Here the path's points are positions in the same space as the node's position, not offsets; only
// the first point comes from start().
void BezierTo::update(float t) { target()->setPosition(bezierPoint(m_start, m_path, t)); }

Ref<Action> BezierTo::clone() const { return keepTag(create(duration(), m_path)); }

} // namespace engine
