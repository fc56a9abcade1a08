// Actions that move a node: straight moves, jumps and cubic Bezier flights.
// "To" actions set absolute positions; "By" actions add their offset as it grows, so several
// running on one node (or anything else moving it meanwhile) add up.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static Ref<MoveTo> create(float duration, Vec2 position);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
    Vec2 m_start, m_end;
};

class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, Vec2 offset);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    // The same move backwards.
    [[nodiscard]] Ref<MoveBy> reversed() const;

private:
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), m_offset(offset) {}
    Vec2 m_offset;
    Vec2 m_applied;
};

// `jumps` hops of `height` points while travelling; jumping in place has a zero offset.
class JumpBy : public ActionInterval {
public:
    static Ref<JumpBy> create(float duration, Vec2 offset, float height, unsigned jumps);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    [[nodiscard]] Ref<JumpBy> reversed() const;

private:
    JumpBy(float duration, Vec2 offset, float height, unsigned jumps)
        : ActionInterval(duration), m_offset(offset), m_height(height), m_jumps(jumps) {}
    Vec2 m_offset;
    float m_height;
    unsigned m_jumps;
    Vec2 m_applied;
};

class JumpTo : public ActionInterval {
public:
    static Ref<JumpTo> create(float duration, Vec2 position, float height, unsigned jumps);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    JumpTo(float duration, Vec2 position, float height, unsigned jumps)
        : ActionInterval(duration), m_end(position), m_height(height), m_jumps(jumps) {}
    Vec2 m_start, m_end;
    float m_height;
    unsigned m_jumps;
};

// A cubic Bezier curve from the node's position through two control points to an end point.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// The points are offsets from where the node stands when the action starts.
class BezierBy : public ActionInterval {
public:
    static Ref<BezierBy> create(float duration, const BezierPath& path);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;
    // The same curve flown from its end back to its start.
    [[nodiscard]] Ref<BezierBy> reversed() const;

private:
    BezierBy(float duration, const BezierPath& path) : ActionInterval(duration), m_path(path) {}
    BezierPath m_path;
    Vec2 m_applied;
};

// The points are positions in the parent's space.
class BezierTo : public ActionInterval {
public:
    static Ref<BezierTo> create(float duration, const BezierPath& path);
    void start(Node* target) override;
    void update(float t) override;
    [[nodiscard]] Ref<Action> clone() const override;

private:
    BezierTo(float duration, const BezierPath& path) : ActionInterval(duration), m_path(path) {}
    BezierPath m_path;
    Vec2 m_start;
};

} // namespace engine
