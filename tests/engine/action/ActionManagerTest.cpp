// The action manager: stopping by tag and all at once, pausing, finished actions, and changes
// that actions make while the manager runs them (removing their node, stopping and starting
// actions anywhere). The scene tests go through nodes and the director, as the game does.
#include "ActionTestSupport.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// An action of our own that records what the manager does with it.
class Probe : public ActionInterval {
public:
    // The log is held by reference, so the vector must outlive the probe; the tests declare it as
    // a local before they make one.
    explicit Probe(std::vector<std::string>& log, float duration = 0.1f) : ActionInterval(duration), m_log(log) {}
    void start(Node* target) override
    {
        ActionInterval::start(target);
        m_log.push_back("start");
    }
    void update(float t) override
    {
        // Progress short of 1 is not logged, so the log reads the same however many frames the
        // probe takes.
        if (t >= 1)
            m_log.push_back("end");
    }
    void stop() override
    {
        m_log.push_back("stop");
        ActionInterval::stop();
    }
    // A copy writes to the same log, so its entries would mix with those of the original.
    [[nodiscard]] Ref<Action> clone() const override { return makeRef<Probe>(m_log, duration()); }

private:
    std::vector<std::string>& m_log;
};

class Manager : public ActionTest {};

TEST_F(Manager, FinishedActionIsDroppedAndStoppedOnce)
{
    std::vector<std::string> log;
    run(makeRef<Probe>(log), *node);
    // 60 frames: the 0.1 s probe ends after about 6 of them, and a second stop in the rest would
    // show in the log.
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "stop"}));
    EXPECT_EQ(manager.runningActionCount(node.get()), 0u);
}

TEST_F(Manager, RemovedActionIsNotStoppedNorSteppedAgain)
{
    std::vector<std::string> log;
    Action* probe = run(makeRef<Probe>(log, 1), *node);
    manager.update(kFrame);
    // The probe is one frame into its 1 s. Removal drops it silently: neither "stop" nor "end" is
    // logged, even over the next 2 s.
    manager.removeAction(probe);
    advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

TEST_F(Manager, StopByTagAndAll)
{
    const auto tagged = [](Ref<Action> action, int tag) {
        action->setTag(tag);
        return action;
    };
    // Two actions share tag 1, so removing by that tag also shows that just one of them goes.
    run(tagged(MoveBy::create(1, {100, 0}), 1), *node);
    run(tagged(RotateBy::create(1, 90), 2), *node);
    run(tagged(ScaleTo::create(1, 3), 1), *node);
    EXPECT_EQ(manager.runningActionCount(node.get()), 3u);
    ASSERT_NE(manager.actionByTag(1, node.get()), nullptr);
    EXPECT_EQ(manager.actionByTag(3, node.get()), nullptr);

    manager.removeActionByTag(1, node.get()); // the first with that tag: the move
    // Half of each 1 s action: the rotation is at 90 / 2 = 45 and the scale midway from 1 to 3, so
    // the second action tagged 1 is still running.
    manager.update(0.5f);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_NEAR(node->rotation(), 45, 1e-4f);
    EXPECT_NEAR(node->scale(), 2, 1e-4f);
    EXPECT_EQ(manager.runningActionCount(node.get()), 2u);

    manager.removeAllActionsFromTarget(node.get());
    // Removal leaves the node as it stands; a rotation still running would reach 90 in this half
    // second.
    manager.update(0.5f);
    EXPECT_EQ(manager.runningActionCount(node.get()), 0u);
    EXPECT_NEAR(node->rotation(), 45, 1e-4f);
    EXPECT_EQ(manager.actionByTag(2, node.get()), nullptr);
}

TEST_F(Manager, PausedTargetWaitsAndResumesWhereItWas)
{
    const Ref<Node> other = Node::create();
    run(MoveBy::create(1, {100, 0}), *node);
    run(MoveBy::create(1, {100, 0}), *other);
    manager.update(0.25f);
    manager.pauseTarget(node.get());
    // Only `other` moves in this quarter, from 25 to 50. After the resume, `node` goes from 25 to
    // 50 and not to 75, so paused time is not made up.
    manager.update(0.25f);
    EXPECT_NEAR(node->position().x, 25, 1e-4f);
    EXPECT_NEAR(other->position().x, 50, 1e-4f);
    manager.resumeTarget(node.get());
    manager.update(0.25f);
    EXPECT_NEAR(node->position().x, 50, 1e-4f);
}

// A call-back drops every action of its own node and the node itself, in the middle of a
// sequence: nothing after it runs, and the manager never touches the freed node (the sanitizer
// build would catch it).
TEST_F(Manager, CallbackThatFreesItsOwnNodeEndsItsActions)
{
    int after = 0;
    Ref<Node> doomed = Node::create();
    Node* raw = doomed.get();
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&](Node* sender) {
                             // The actions go while the node is still alive; clearing `doomed`
                             // first would leave `sender` pointing at a freed node.
                             manager.removeAllActionsFromTarget(sender);
                             doomed = nullptr;
                         }),
                         MoveBy::create(1, {5, 5}), CallFunc::create([&] { ++after; })),
        *raw);
    // This second action on the doomed node must go with the sequence, while the move on `node`
    // must still get its step in the same update.
    run(RepeatForever::create(RotateBy::create(0.2f, 10)), *raw);
    run(MoveBy::create(1, {10, 0}), *node);
    manager.update(5); // one long frame passes the whole sequence
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(manager.runningActionCount(raw), 0u);
    EXPECT_NEAR(node->position().x, 10, 1e-4f);
}

TEST_F(Manager, CallbacksMayStopAndStartActionsAnywhere)
{
    const Ref<Node> other = Node::create();
    const Ref<Node> late = Node::create();
    // This move and the rotation are added before the sequence. When its delay ends, at frame 30,
    // they have had 30 of their 60 steps: 100 / 2 = 50 and 90 / 2 = 45.
    run(MoveBy::create(1, {100, 0}), *other);
    run(RotateBy::create(1, 90), *node); // tagged 5 below; the call-back stops it by tag
    run(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                             // Four changes in the middle of an update: clearing another node,
                             // stopping one action of the node being stepped, adding one to that
                             // same node, and adding one to a node that had none.
                             manager.removeAllActionsFromTarget(other.get());
                             manager.removeActionByTag(5, node.get());
                             manager.addAction(MoveBy::create(1, {0, 60}), node.get(), false);
                             manager.addAction(MoveBy::create(1, {0, 30}), late.get(), false);
                         })),
        *node)
        ->setTag(9);
    // The sequence already has tag 9, so the lookup for an untagged action finds the rotation.
    manager.actionByTag(kNoTag, node.get())->setTag(5);
    advance(0.5f);
    EXPECT_NEAR(other->position().x, 50, 1e-3f) << "stopped halfway";
    EXPECT_NEAR(node->rotation(), 45, 1e-3f);
    EXPECT_EQ(node->position().y, 0) << "actions started during an update wait for the next";
    EXPECT_EQ(late->position().y, 0);
    // The two moves added by the call-back get their full 60 frames here, while the stopped move
    // and rotation must stay put.
    advance(1);
    EXPECT_NEAR(other->position().x, 50, 1e-3f);
    EXPECT_NEAR(node->position().y, 60, 1e-3f);
    EXPECT_NEAR(late->position().y, 30, 1e-3f);
    EXPECT_NEAR(node->rotation(), 45, 1e-3f) << "removed by tag";
}

TEST_F(Manager, CallbackMayStopItsOwnActionWhichMayRunAgainLater)
{
    int calls = 0;
    // Filled in once run() has returned. The call-back captures it by reference, so it reads the
    // final value on its third call.
    Action* self = nullptr;
    const auto loop = Sequence::create(CallFunc::create([&] {
                                           if (++calls == 3)
                                               manager.removeAction(self);
                                       }),
                                       MoveBy::create(0.1f, {1, 0}));
    // The call-back removes the outer repeat while that repeat is still stepping the sequence. The
    // third call comes before the third move, so two moves of 1 are done and x ends at 2.
    self = run(RepeatForever::create(loop), *node);
    advance(1);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->position().x, 2, 1e-3f);

    // A finished action may run again.
    const auto once = MoveBy::create(0.5f, {0, 10});
    // The test keeps its own reference in `once`, so the action outlives its first run and can be
    // handed over again. It moves by 10 from wherever the node is, hence 20 after two runs.
    run(once, *node);
    advance(1);
    run(once, *node);
    advance(1);
    EXPECT_NEAR(node->position().y, 20, 1e-3f);
}

TEST_F(Manager, NodeCanRunActionsAgainAfterAllWereRemoved)
{
    run(MoveBy::create(1, {100, 0}), *node);
    manager.update(0.5f);
    manager.removeAllActionsFromTarget(node.get());
    // The new move works on y alone, so x staying at 50 shows that the removed move did not come
    // back with it.
    run(MoveBy::create(1, {0, 100}), *node);
    manager.update(0.5f);
    EXPECT_NEAR(node->position().x, 50, 1e-4f);
    EXPECT_NEAR(node->position().y, 50, 1e-4f);
}

// Call-backs that free nodes, stop and start actions at random: every call-back comes from a
// live node, and the manager never touches a freed one (the sanitizer build checks that).
TEST_F(Manager, RandomChangesFromCallbacksAreSafe)
{
    // A fixed seed, and draws by remainder rather than through a library distribution, keep the
    // sequence of numbers the same on each run.
    const unsigned seed = 20240611;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::vector<Ref<Node>> nodes(150);
    // Mirrors the nodes still held in `nodes`. None is created after this loop, so an address
    // erased from the set cannot return as a new node.
    std::set<const Node*> live;
    for (auto& n : nodes)
        live.insert((n = Node::create()).get());
    int calls = 0;
    // Returns the slot itself, so a caller can empty it. The slot may already be empty, which is
    // why the callers test it first.
    const auto pick = [&]() -> Ref<Node>& { return nodes[random() % nodes.size()]; };
    // A std::function because the call-back makes further actions through it. The call-backs hold
    // references to these locals, while the manager belongs to the fixture and outlives them, so
    // the actions must be gone before the test returns.
    std::function<Ref<Action>()> chaos = [&] {
        // Between 1 and 10 frames, so call-backs of different nodes fall together in ever new
        // mixes.
        const float pause = static_cast<float>(random() % 10 + 1) / 60;
        const auto mischief = CallFunc::create([&](Node* sender) {
            ++calls;
            // Checked before `sender` is used. A failure leaves this call-back only, not the whole
            // test.
            ASSERT_TRUE(live.count(sender)) << "call-back from a freed node";
            switch (random() % 5) {
            case 0:
                // The victim may be the sender itself. Its actions go first, then its entry in
                // `live`, and the node last, while its address is still at hand.
                if (Ref<Node>& victim = pick()) {
                    manager.removeAllActionsFromTarget(victim.get());
                    live.erase(victim.get());
                    victim = nullptr;
                }
                break;
            case 1:
                if (const Ref<Node>& n = pick())
                    manager.removeActionByTag(static_cast<int>(random() % 3), n.get());
                break;
            case 2:
                if (const Ref<Node>& n = pick())
                    manager.addAction(chaos(), n.get(), false);
                break;
            // This includes the action whose call-back is running now.
            case 3: manager.removeAllActionsFromTarget(sender); break;
            default: break;
            }
        });
        auto action = RepeatForever::create(Sequence::create(DelayTime::create(pause), mischief));
        // The same range, 0 to 2, as the tags drawn for removal above.
        action->setTag(static_cast<int>(random() % 3));
        return action;
    };
    for (const auto& n : nodes) {
        manager.addAction(chaos(), n.get(), false);
        // Ends after 1 s, so actions also finish by themselves amid the random changes.
        manager.addAction(MoveBy::create(1, {1, 1}), n.get(), false);
    }
    advance(5);
    // Guards against a run in which the actions die out early and little is tested.
    EXPECT_GT(calls, 500);
    // Freed nodes lost their actions when they were freed, so clearing those left empties the
    // manager.
    for (auto& n : nodes) {
        if (n)
            manager.removeAllActionsFromTarget(n.get());
    }
    nodes.clear();
    chaos = nullptr;
    // With the nodes and `chaos` gone, an action left behind would be stepped here.
    manager.update(kFrame);
}

// Through the director and the scene graph, as the game uses actions.
class SceneActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        scene->addChild(node);
        director.runWithScene(scene);
    }
    // The director is one shared instance, so it is reset for the next test.
    void TearDown() override { director.reset(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director.step(1.0f / 60);
    }

    Director& director = Director::instance();
    Ref<Scene> scene;
    Ref<Node> node = Node::create();
};

TEST_F(SceneActions, RemovingANodeWithCleanupStopsItsActionsAndItsChildren)
{
    int calls = 0;
    Ref<Node> child = Node::create();
    node->addChild(child);
    // Makes a new call-back action at each use, all adding to the same counter.
    const auto count = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    child->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), count())));
    // The child calls at 0.1 s and 0.2 s, then its parent leaves at 0.25 s. The count() after the
    // removal must not run, or the total would be 3.
    node->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(), count()));
    // From here the parent alone keeps the child.
    child = nullptr;
    frames(60);
    EXPECT_EQ(calls, 2) << "the child's two calls before its parent went";
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(SceneActions, CallbackRemovingItsNodeWithCleanupFreesIt)
{
    bool after = false;
    Node* raw = node.get();
    // Frees the node while its own sequence is still running this call-back.
    const auto leave = CallFunc::create([](Node* sender) { sender->removeFromParent(); });
    raw->runAction(Sequence::create(DelayTime::create(0.1f), leave, CallFunc::create([&] { after = true; })));
    node = nullptr; // the scene is now its only owner
    frames(30);
    EXPECT_FALSE(after);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(SceneActions, RemovalWithoutCleanupKeepsActionsForLater)
{
    const Ref<Node> keep = node;
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    // Passing false keeps the actions: 30 frames give 30, the next 30 off stage add nothing, and
    // the last 30 after the return complete the 60.
    node->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f) << "off stage, its actions wait";
    scene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3f);
}

TEST_F(SceneActions, PausedNodeKeepsItsActionsWaiting)
{
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    // The node stays in the scene here, so it is the pause alone that holds the move at 30.
    node->pause();
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    node->resume();
    frames(30);
    EXPECT_NEAR(node->position().x, 60, 1e-3f);
}

} // namespace
} // namespace engine::test
