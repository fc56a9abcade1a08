// Sequences, spawns, repeats (nested), repeat forever, speed and eased composites: how long they
// last, the order things happen in, and what an easing that goes back does to a sequence.
#include "ActionTestSupport.h"

#include "engine/action/Actions.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

Ref<DelayTime> wait(float seconds) { return DelayTime::create(seconds); }

struct DurationCase {
    const char* name;
    // A function, so that the action is built when its case runs and not while the table is
    // initialised.
    std::function<Ref<ActionInterval>()> make;
    float seconds;
};

const DurationCase kDurations[] = {
    {"sequence", [] { return Sequence::create(wait(1), MoveBy::create(2, {1, 1})); }, 3},
    {"sequence with instants and a null step",
     [] { return Sequence::create(CallFunc::create([] {}), wait(0.5f), nullptr, Place::create({}), wait(0.25f)); },
     0.75f},
    {"spawn lasts as long as its longest", [] { return Spawn::create(wait(1), wait(2.5f), Show::create()); }, 2.5f},
    {"repeat of a sequence", [] { return Repeat::create(Sequence::create(wait(0.5f), wait(0.25f)), 4); }, 3},
    {"nested", [] {
         // The repeat takes 2 s and the spawn the longer of 1 s and 3 * 0.5 = 1.5 s, which makes
         // 3.5 s.
         return Sequence::create(Repeat::create(wait(1), 2), Spawn::create(wait(1), Repeat::create(wait(0.5f), 3)));
     }, 3.5f},
    {"eased spawn of repeats",
     [] {
         // The spin lasts 0.7 s, so the 0.8 s wait sets the length; easing bends the progress but
         // not the duration.
         const auto spin = Repeat::create(RotateBy::create(0.1f, 180), 7);
         return Ease::create(Spawn::create(spin, wait(0.8f)), Easing::in(0.6f));
     },
     0.8f},
    {"repeat zero times", [] { return Repeat::create(wait(1), 0); }, 0},
};

class Composites : public ActionTest {};

TEST_F(Composites, DurationsAndFramesToFinish)
{
    for (const DurationCase& c : kDurations) {
        SCOPED_TRACE(c.name);
        const Ref<ActionInterval> action = c.make();
        EXPECT_NEAR(action->duration(), c.seconds, 1e-5f);
        // A fresh target has no other actions, so the frames counted below are this action's
        // alone: 45 for 0.75 s, and one for the zero repeat.
        const Ref<Node> target = Node::create();
        run(action, *target);
        // Finished on the frame whose time reaches the end; an instant-only action in one frame.
        EXPECT_EQ(framesUntilIdle(*target), std::max(1, static_cast<int>(c.seconds * 60 + 0.5f)));
    }
}

TEST_F(Composites, CallbacksRunInOrderEvenWhenOneStepSpansThemAll)
{
    // The whole lasts 1 + 0.5 + 3 * 0.1 = 1.8 s: about 108 single frames, some six steps of 0.3 s,
    // or one step of 100 s that must still make each call in order.
    for (const float step : {kFrame, 0.3f, 100.0f}) {
        SCOPED_TRACE(step);
        std::vector<std::string> calls;
        // The name is copied into the call-back, since the parameter is gone by the time it runs.
        const auto call = [&calls](std::string name) {
            return CallFunc::create([&calls, name] { calls.push_back(name); });
        };
        const Ref<Node> target = Node::create();
        run(Sequence::create(call("a"), wait(1), call("b"),
                             Spawn::create(call("c"), Sequence::create(wait(0.5f), call("d"))),
                             Repeat::create(Sequence::create(call("r"), wait(0.1f)), 3), call("e")),
            *target);
        // The cap only keeps a sequence that fails to end from hanging the test.
        for (int i = 0; i < 1000 && manager.runningActionCount(target.get()) > 0; ++i)
            manager.update(step);
        EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d", "r", "r", "r", "e"}));
    }
}

TEST_F(Composites, CallbackReceivesTheNodeItRunsOn)
{
    Node* sender = nullptr;
    run(Sequence::create(wait(0.1f), CallFunc::create([&sender](Node* n) { sender = n; })), *node);
    advance(0.2f);
    EXPECT_EQ(sender, node.get());
}

TEST_F(Composites, RepeatRestartsItsActionSoToActionsStartAfresh)
{
    // Each run scales from where the previous left off; by-actions pile up.
    run(Repeat::create(Sequence::create(ScaleTo::create(0.5f, 1.5f), ScaleTo::create(0.5f, 0.7f),
                                        MoveBy::create(0.5f, {10, 0})),
                       3),
        *node);
    // One run lasts 1.5 s, so this is 1.25 s into the second: both scalings are done and the move
    // is halfway, giving x = 10 + 5 and a scale of 0.7.
    advance(1.25f + 1.5f);
    EXPECT_NEAR(node->position().x, 15, 1e-3f);
    EXPECT_NEAR(node->scale(), 0.7f, 1e-4f);
    // Reaches 4.5 s, the end of the third run.
    advance(1.75f);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    EXPECT_EQ(manager.runningActionCount(node.get()), 0u);
}

TEST_F(Composites, RepeatForeverKeepsGoingAndCarriesLeftoverTime)
{
    int runs = 0;
    run(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&runs] { ++runs; }))),
        *node);
    // 10 s hold 20 runs of 0.5 s, each adding 10 to x.
    advance(10);
    EXPECT_EQ(runs, 20);
    EXPECT_NEAR(node->position().x, 200, 1e-2f);
    EXPECT_EQ(manager.runningActionCount(node.get()), 1u);
    // The leftover 0.2 s is 0.4 of a run, so x = 200 + 20 + 4.
    manager.update(1.2f); // two whole runs and 0.2 s of the next
    EXPECT_EQ(runs, 22);
    EXPECT_NEAR(node->position().x, 224, 1e-2f);
}

TEST_F(Composites, SpeedScalesTimeAndCanChangeWhileRunning)
{
    const auto coast = Speed::create(RepeatForever::create(MoveBy::create(1, {10, 0})), 2);
    coast->setTag(1);
    run(coast, *node);
    manager.update(1);
    EXPECT_NEAR(node->position().x, 20, 1e-4f);
    // The lookup returns a plain Action, so it is cast back to reach setSpeed(). The new speed
    // counts from here on: 2 s at 0.5 is one more second of the move, 20 + 10 = 30.
    dynamic_cast<Speed*>(manager.actionByTag(1, node.get()))->setSpeed(0.5f);
    manager.update(2);
    EXPECT_NEAR(node->position().x, 30, 1e-4f);

    const Ref<Node> other = Node::create();
    // At four times the speed, the 1 s move is over in 0.25 s.
    run(Speed::create(MoveBy::create(1, {10, 0}), 4), *other);
    manager.update(0.25f);
    EXPECT_EQ(manager.runningActionCount(other.get()), 0u) << "a finite inner action ends the speed action";
    EXPECT_NEAR(other->position().x, 10, 1e-4f);
}

// Bounce-out reaches 1 early and falls back: the sequence follows it backwards and forwards
// (undoing the steps it falls back over), so its state is always that of the eased progress.
TEST_F(Composites, EasedSequenceFollowsAnEasingThatGoesBack)
{
    const float steps[] = {10, 20, 30, 40, 50}; // moves of 0.1 s each
    // Works out x from the eased progress alone, with no memory of earlier frames. Each move owns
    // a fifth of u, clamped to between none and all of it: u = 0.5 gives 10 + 20 + 30 / 2 = 45.
    const auto stateAt = [&steps](float u) {
        float x = 0;
        for (int i = 0; i < 5; ++i)
            x += steps[i] * std::clamp(u * 5 - static_cast<float>(i), 0.0f, 1.0f);
        return x;
    };
    std::vector<Ref<ActionInterval>> moves;
    for (const float dx : steps)
        moves.push_back(MoveBy::create(0.1f, {dx, 0}));
    run(Ease::create(Sequence::create(moves), Easing::bounceOut()), *node);
    for (int frame = 1; frame <= 30; ++frame) {
        manager.update(kFrame);
        // Five moves of 0.1 s make 30 frames. The easing is applied to this linear progress, as
        // the action should do.
        const float t = std::min(1.0f, static_cast<float>(frame) / 30);
        ASSERT_NEAR(node->position().x, stateAt(ease::bounceOut(t)), 1e-2f) << "frame " << frame;
    }
}

TEST_F(Composites, EasedSequenceOfByActionsEndsOnItsTotal)
{
    // The two skews cancel out, so a step left half done or applied twice when the easing turns
    // back would show as a skew at the end.
    run(Ease::create(Sequence::create(SkewBy::create(0.3f, -20, 0), SkewBy::create(0.3f, 20, 0)), Easing::bounceOut()),
        *node);
    advance(0.2f);
    // Shows that the skew really left zero on the way, without which the last check would prove
    // little.
    EXPECT_LT(node->skewX(), -5);
    advance(0.4f);
    EXPECT_NEAR(node->skewX(), 0, 1e-3f);
}

TEST_F(Composites, InstantActions)
{
    const Ref<Node> parent = Node::create();
    // A parent gives RemoveSelf something to leave, and starting hidden makes Show's effect
    // visible.
    parent->addChild(node);
    node->setVisible(false);
    std::vector<bool> seen;
    // Used at three places in the sequence, each time as a clone so that each step is an action of
    // its own.
    const auto look = CallFunc::create([&] { seen.push_back(node->isVisible()); });
    run(Sequence::create(Place::create({7, 8}), Show::create(), cloned(look), Hide::create(), cloned(look),
                         ToggleVisibility::create(), cloned(look), RemoveSelf::create()),
        *node);
    // All the steps are instant, so a single frame must run them in order. The fixture still holds
    // the node, which can be read after its removal.
    manager.update(kFrame);
    EXPECT_EQ(node->position(), (Vec2{7, 8}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
}

} // namespace
} // namespace engine::test
