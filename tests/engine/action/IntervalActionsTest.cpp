// Property actions (moves, jumps, curves, scale, rotation, skew, fades, tints, blinking), plain
// and eased: the node's state part-way through and at the end.
#include "ActionTestSupport.h"

#include "engine/action/Actions.h"

#include <functional>
#include <vector>

namespace engine::test {
namespace {

using Values = std::vector<float>;

// The node and the action are described by functions, not stored objects, so a case builds its
// action only when it runs and shares no state with another.
struct PropertyCase {
    const char* name;
    std::function<void(Node&)> setUp;
    std::function<Ref<Action>()> make; // every action lasts 2 s
    // Flattens the property under test to floats, so one comparison loop serves vectors, angles,
    // colours and flags alike.
    std::function<Values(const Node&)> read;
    // (progress, expected values), in increasing progress.
    std::vector<std::pair<float, Values>> checkpoints;
};

Values position(const Node& n) { return {n.position().x, n.position().y}; }
Values scale(const Node& n) { return {n.scaleX(), n.scaleY()}; }
Values rotation(const Node& n) { return {n.rotation()}; }
Values skew(const Node& n) { return {n.skewX(), n.skewY()}; }
// Opacity and colour are whole numbers on the node, so with the tolerance of 1e-3 these
// comparisons are in effect exact and pin down the rounding.
Values opacity(const Node& n) { return {static_cast<float>(n.opacity())}; }
Values color(const Node& n) { return {float(n.color().r), float(n.color().g), float(n.color().b)}; }
Values visible(const Node& n) { return {n.isVisible() ? 1.0f : 0.0f}; }

// Captures the point by value because the returned function runs long after this call has ended.
auto at(Vec2 p) { return [p](Node& n) { n.setPosition(p); }; }

// Two control points, then the end point. From a start at 0 the halfway weights are 3/8, 3/8 and
// 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75; BezierBy started at x = 10 therefore
// passes (60, 75).
const BezierPath kArc{{0, 100}, {100, 100}, {100, 0}};

// Hops and blinks divide the whole duration evenly. Two hops peak at progress 0.25 and five at
// 0.1, which is why the height is read there. Four blinks take 0.25 of the progress each, hidden
// first and shown after: 0.1 is hidden, 0.2 shown and 0.3 hidden again. At the end Blink puts back
// the visibility the node had before it, so a hidden node is shown at 0.2 yet ends hidden.
std::vector<PropertyCase> cases()
{
    // RotateTo from 305 to 45 turns 100 degrees by way of -55, so it is at -5 halfway. FadeIn
    // reaches 127.5 at the half and must round to 128. TintBy by -175 expects 167 there, as if the
    // change of -87.5 were rounded to -88 before it is added to 255. For eased rows the curve
    // value replaces the progress: MoveBy with in(2) at 0.25 gives 0.0625 * 100 = 6.25, and backIn
    // at 0.5 gives a scale of 1 - 0.0876975 = 0.9123025.
    return {
        {"MoveTo", at({10, 10}), [] { return MoveTo::create(2, {100, 50}); }, position,
         {{0.5f, {55, 30}}, {1, {100, 50}}}},
        {"MoveBy", at({10, 10}), [] { return MoveBy::create(2, {100, -40}); }, position,
         {{0.5f, {60, -10}}, {1, {110, -30}}}},
        {"JumpBy two hops", at({0, 0}), [] { return JumpBy::create(2, {100, 0}, 40, 2); }, position,
         {{0.25f, {25, 40}}, {0.5f, {50, 0}}, {1, {100, 0}}}},
        {"JumpBy in place", at({5, 5}), [] { return JumpBy::create(2, {}, 60, 5); }, position,
         {{0.1f, {5, 65}}, {1, {5, 5}}}},
        {"JumpTo", at({0, 0}), [] { return JumpTo::create(2, {100, 20}, 30, 1); }, position,
         {{0.5f, {50, 40}}, {1, {100, 20}}}},
        {"BezierBy", at({10, 0}), [] { return BezierBy::create(2, kArc); }, position,
         {{0.5f, {60, 75}}, {1, {110, 0}}}},
        {"BezierTo", at({0, 0}), [] { return BezierTo::create(2, kArc); }, position,
         {{0.5f, {50, 75}}, {1, {100, 0}}}},
        {"ScaleTo uniform", [](Node&) {}, [] { return ScaleTo::create(2, 3); }, scale,
         {{0.5f, {2, 2}}, {1, {3, 3}}}},
        {"ScaleTo per axis", [](Node&) {}, [] { return ScaleTo::create(2, 2, 0.5f); }, scale,
         {{0.5f, {1.5f, 0.75f}}, {1, {2, 0.5f}}}},
        {"ScaleBy", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(2, 2, 0.5f); }, scale,
         {{0.5f, {3, 1.5f}}, {1, {4, 1}}}},
        {"ScaleBy to nothing", [](Node& n) { n.setScale(0.5f); }, [] { return ScaleBy::create(2, 1, 0); }, scale,
         {{0.5f, {0.5f, 0.25f}}, {1, {0.5f, 0}}}},
        {"RotateTo the short way across 0", [](Node& n) { n.setRotation(305); },
         [] { return RotateTo::create(2, 45); }, rotation, {{0.5f, {-5}}, {1, {45}}}},
        {"RotateTo backwards", [](Node&) {}, [] { return RotateTo::create(2, -90); }, rotation,
         {{0.5f, {-45}}, {1, {-90}}}},
        {"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(2, 360); }, rotation,
         {{0.5f, {190}}, {1, {370}}}},
        {"SkewTo", [](Node&) {}, [] { return SkewTo::create(2, 20, -10); }, skew, {{0.5f, {10, -5}}, {1, {20, -10}}}},
        {"SkewBy", [](Node& n) { n.setSkewX(5); n.setSkewY(5); }, [] { return SkewBy::create(2, -20, 0); }, skew,
         {{0.5f, {-5, 5}}, {1, {-15, 5}}}},
        {"FadeTo", [](Node&) {}, [] { return FadeTo::create(2, 55); }, opacity, {{0.5f, {155}}, {1, {55}}}},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(2); }, opacity,
         {{0.5f, {128}}, {1, {255}}}},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(2); }, opacity, {{0.25f, {191}}, {1, {0}}}},
        {"TintTo", [](Node&) {}, [] { return TintTo::create(2, {0, 100, 255}); }, color,
         {{0.5f, {128, 178, 255}}, {1, {0, 100, 255}}}},
        {"TintBy", [](Node&) {}, [] { return TintBy::create(2, -175, -175, 0); }, color,
         {{0.5f, {167, 167, 255}}, {1, {80, 80, 255}}}},
        {"TintBy clamps", [](Node& n) { n.setColor({20, 250, 0}); }, [] { return TintBy::create(2, -50, 50, 0); },
         color, {{1, {0, 255, 0}}}},
        {"Blink", [](Node&) {}, [] { return Blink::create(2, 4); }, visible,
         {{0.1f, {0}}, {0.2f, {1}}, {0.3f, {0}}, {0.99f, {1}}, {1, {1}}}},
        {"Blink keeps a hidden node hidden", [](Node& n) { n.setVisible(false); },
         [] { return Blink::create(2, 4); }, visible, {{0.2f, {1}}, {1, {0}}}},
        // Eased: the curve's value at t scales the change.
        {"MoveBy eased in, rate 2", at({0, 0}), [] { return Ease::create(MoveBy::create(2, {100, 0}), Easing::in(2)); },
         position, {{0.25f, {6.25f, 0}}, {0.5f, {25, 0}}, {1, {100, 0}}}},
        {"MoveTo sine in-out", at({0, 0}),
         [] { return Ease::create(MoveTo::create(2, {100, 0}), Easing::sineInOut()); }, position,
         {{0.25f, {14.64466f, 0}}, {1, {100, 0}}}},
        {"ScaleTo back in (dips below the start)", [](Node&) {},
         [] { return Ease::create(ScaleTo::create(2, 2), Easing::backIn()); }, scale,
         {{0.5f, {0.9123025f, 0.9123025f}}, {1, {2, 2}}}},
        {"RotateBy bounce out", [](Node&) {}, [] { return Ease::create(RotateBy::create(2, 90), Easing::bounceOut()); },
         rotation, {{0.25f, {42.5390625f}}, {0.5f, {68.90625f}}, {1, {90}}}},
        {"FadeOut exponential out", [](Node&) {},
         [] { return Ease::create(FadeOut::create(2), Easing::exponentialOut()); }, opacity, {{0.5f, {8}}, {1, {0}}}},
        {"MoveBy ease out, rate 0.2 (starts slowly)", at({0, 0}),
         [] { return Ease::create(MoveBy::create(2, {0, -200}), Easing::out(0.2f)); }, position,
         {{0.5f, {0, -6.25f}}, {1, {0, -200}}}},
    };
}

class IntervalActions : public ActionTest {};

TEST_F(IntervalActions, StateAtCheckpointsAndEnd)
{
    for (const PropertyCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so the position, tint or visibility left by one case can't
        // become the start of the next.
        const Ref<Node> target = Node::create();
        c.setUp(*target);
        run(c.make(), *target);
        float progress = 0;
        for (const auto& [checkpoint, expected] : c.checkpoints) {
            // update takes elapsed seconds, not progress, so the difference between checkpoints is
            // scaled by the 2 s duration: from 0.25 to 0.5 it advances 0.5 s. This is why the
            // checkpoints have to increase.
            manager.update(2 * (checkpoint - progress));
            progress = checkpoint;
            const Values actual = c.read(*target);
            // Stops the test before the loop below could index past the end of a shorter list.
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < actual.size(); ++i)
                EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "value " << i << " at progress " << checkpoint;
        }
        // Relies on the last checkpoint of a case being 1; a case that ends earlier would still
        // have its action running here.
        EXPECT_EQ(manager.runningActionCount(target.get()), 0u) << "finished at progress 1";
    }
}

TEST_F(IntervalActions, ReversedByActionsUndoTheirChange)
{
    // The start differs from the defaults so that an action which resets the node, instead of
    // undoing its own change, would be noticed.
    node->setPosition(3, 4);
    node->setScale(1.5f);
    const auto move = MoveBy::create(1, {50, -20});
    const auto jump = JumpBy::create(1, {30, 0}, 10, 2);
    const auto curve = BezierBy::create(1, kArc);
    // Scaling by 0.8 takes 1.5 to 1.2, and the reversed action has to bring it back by dividing by
    // 0.8, not by adding a fixed amount.
    const auto grow = ScaleBy::create(1, 0.8f);
    const auto turn = RotateBy::create(1, 33);
    const auto lean = SkewBy::create(1, 12, -7);
    const auto dim = TintBy::create(1, -40, -60, -80);
    // The reversed actions run in the opposite order, last change undone first, so each one starts
    // from the state its partner left.
    run(Sequence::create(move, jump, curve, grow, turn, lean, dim, dim->reversed(), lean->reversed(),
                         turn->reversed(), grow->reversed(), curve->reversed(), jump->reversed(), move->reversed()),
        *node);
    // Fourteen actions of one second each.
    advance(14);
    EXPECT_NEAR(node->position().x, 3, 1e-3f);
    EXPECT_NEAR(node->position().y, 4, 1e-3f);
    EXPECT_NEAR(node->scale(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->rotation(), 0, 1e-4f);
    EXPECT_NEAR(node->skewX(), 0, 1e-4f);
    EXPECT_NEAR(node->skewY(), 0, 1e-4f);
    // Colour channels are whole numbers, so they must return to exactly 255: green, for instance,
    // goes to 195 and back.
    EXPECT_EQ(node->color(), Color3B::white());
}

// Several "by" actions on one node add up, and so do changes made meanwhile by other code.
TEST_F(IntervalActions, ByActionsCompose)
{
    run(MoveBy::create(1, {100, 0}), *node);
    run(MoveBy::create(2, {0, 50}), *node);
    run(RotateBy::create(1, 90), *node);
    run(RotateBy::create(1, -30), *node);
    run(SkewBy::create(1, 10, 0), *node);
    run(SkewBy::create(1, 5, 0), *node);
    run(TintBy::create(1, -100, 0, 0), *node);
    run(TintBy::create(1, -50, 0, 0), *node);
    run(ScaleBy::create(1, 2), *node);
    run(ScaleBy::create(1, 3), *node);
    manager.update(0.5f);
    // Moves the node behind the running actions' backs. They must add their change to the current
    // position; one that recomputed it from its remembered start would wipe out this 1000.
    node->setPosition(node->position() + Vec2{0, 1000});
    manager.update(0.5f);
    EXPECT_NEAR(node->position().x, 100, 1e-4f);
    // Half of the two-second move, 25, plus the 1000 added from outside.
    EXPECT_NEAR(node->position().y, 1025, 1e-4f);
    EXPECT_NEAR(node->rotation(), 60, 1e-4f);
    EXPECT_NEAR(node->skewX(), 15, 1e-4f);
    // Both tints add up on the same channel: 255 - 100 - 50 = 105.
    EXPECT_EQ(node->color().r, 105);
    EXPECT_NEAR(node->scale(), 4, 1e-5f) << "each adds its own change: 1 + 1 + 2";
    // Only the two-second move is left by now, and it contributes its remaining 25.
    manager.update(1);
    EXPECT_NEAR(node->position().y, 1050, 1e-4f);
}

TEST_F(IntervalActions, TintByDoesNotDriftOverManySmallSteps)
{
    // Blue changes by just one unit per second, so a small step is worth a fraction of a unit.
    // Rounding step by step would lose or multiply that fraction; the total has to come out as 255
    // - 3 = 252.
    run(TintBy::create(3, -175, -90, -3), *node);
    advance(3);
    EXPECT_EQ(node->color(), (Color3B{80, 165, 252}));
}

TEST_F(IntervalActions, ClonesRunIndependentlyAndKeepTheTag)
{
    // A sequence has children with progress of their own, so a shallow copy that shared them would
    // make the two runs disturb each other.
    const auto original = Sequence::create(MoveBy::create(1, {10, 0}), ScaleTo::create(1, 2));
    // Set before cloning, since the copy takes over the tag the original has at that moment.
    original->setTag(7);
    const Ref<Action> copy = original->clone();
    EXPECT_EQ(copy->tag(), 7);
    const Ref<Node> other = Node::create();
    run(original, *node);
    manager.update(1.5f);
    // The copy starts when the original is already 1.5 s in. After the last half second the
    // original is done and its node has scale 2, while the copy is halfway through its move, at x
    // = 5, and has not begun to scale.
    run(copy, *other);
    manager.update(0.5f);
    EXPECT_NEAR(node->scale(), 2, 1e-5f);
    EXPECT_NEAR(other->position().x, 5, 1e-4f);
    EXPECT_NEAR(other->scale(), 1, 1e-5f);
}

} // namespace
} // namespace engine::test
