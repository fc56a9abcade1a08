// Node timers and per-frame updates over virtual time: call counts and times for interval,
// repeat and delay; catching up after long frames; changes made from inside callbacks; pause.
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs timers over virtual time and checks on which frames, and with which step, their callbacks
// come. The fixture puts one node into a running scene; callbacks usually note the Director's
// frame number, and the tests step frame by frame or with one long step. Frame numbers start at 1
// in each test, which relies on the Director being reset after the one before. Time given in
// seconds becomes frames at 60 to the second.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        director.runWithScene(scene);
    }
    void TearDown() override { director.reset(); }

    // Frame numbers (1-based) at which calls happen.
    void record(std::string_view key, float interval, unsigned repeat, float delay)
    {
        // Notes the frame number instead of a sum of seconds, so expected values are whole numbers
        // and compare exactly.
        node->schedule([this](float) { calls.push_back(director.frameCount()); }, key, interval, repeat, delay);
    }
    // step() without an argument advances one sixtieth of a second, so 30 frames are half a
    // second.
    void runFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            director.step();
    }

    Director& director = Director::instance();
    Ref<Scene> scene;
    Ref<Node> node;
    std::vector<std::uint64_t> calls;
};

// The repeat count is the number of calls after the first, so 2 means three calls. A delay above 0
// takes the place of the first interval; with 0 the first call comes after one interval.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<std::uint64_t> frames; // over 4 s (240 frames)
};

std::string caseName(const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; }

class TimerTable : public TimerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, CallsComeAtTheirFrames)
{
    const TimerCase& c = GetParam();
    record("t", c.interval, c.repeat, c.delay);
    runFrames(240);
    EXPECT_EQ(calls, c.frames);
    // A timer with a finite count is gone after its last call; one that repeats forever is still
    // there.
    EXPECT_EQ(node->isScheduled("t"), c.repeat == kRepeatForever);
}

// With short_delay the first call comes at 0.25 * 60 = 15 and the second 60 frames later, at 75.
// With forever_with_delay they come at 30, 120 and 210; the next would be 300, past the 240 frames
// run. An interval of 0 means each frame. With interval_of_one_frame rounding must not make a call
// slip to the next frame.
INSTANTIATE_TEST_SUITE_P(
    RepeatAndDelay, TimerTable,
    ::testing::Values(TimerCase{"once_after_one_interval", 0.5f, 0, 0, {30}},
                      TimerCase{"repeat_n_calls_n_plus_one", 0.5f, 2, 0, {30, 60, 90}},
                      TimerCase{"delay_replaces_first_interval", 0.5f, 2, 1.0f, {60, 90, 120}},
                      TimerCase{"short_delay", 1.0f, 1, 0.25f, {15, 75}},
                      TimerCase{"every_frame", 0, 3, 0, {1, 2, 3, 4}},
                      TimerCase{"every_frame_after_delay", 0, 2, 0.5f, {30, 31, 32}},
                      TimerCase{"forever", 1.0f, kRepeatForever, 0, {60, 120, 180, 240}},
                      TimerCase{"forever_with_delay", 1.5f, kRepeatForever, 0.5f, {30, 120, 210}},
                      TimerCase{"interval_of_one_frame", 1.0f / 60, 4, 0, {1, 2, 3, 4, 5}}),
    caseName);

TEST_F(TimerTest, ScheduleOnceCallsOnceAfterItsDelay)
{
    node->scheduleOnce([this](float) { calls.push_back(director.frameCount()); }, "later", 1.2f);
    // The added 1000 tells the two timers apart: 1001 is this one on frame 1, and 72 is the other
    // after 1.2 * 60 frames.
    node->scheduleOnce([this](float) { calls.push_back(1000 + director.frameCount()); }, "next", 0);
    runFrames(200);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{1001, 72}));
}

struct CatchUpCase {
    float interval;
    unsigned repeat;
    float frame;
    int expectedCalls;
};

class CatchUpTable : public TimerTest, public ::testing::WithParamInterface<CatchUpCase> {};

// One long step must make all the calls that fell due in it, and each gets the interval as its
// step, not the length of the frame. An interval of 0 has nothing to catch up: it gets one call
// with the whole frame.
TEST_P(CatchUpTable, LongFrameMakesUpEveryDueCall)
{
    const CatchUpCase& c = GetParam();
    std::vector<float> steps;
    node->schedule([&](float dt) { steps.push_back(dt); }, "t", c.interval, c.repeat);
    director.step(c.frame);
    ASSERT_EQ(static_cast<int>(steps.size()), c.expectedCalls);
    for (float dt : steps)
        EXPECT_FLOAT_EQ(dt, c.interval > 0 ? c.interval : c.frame);
}

// 0.1f is slightly more than a tenth, so ten exact intervals would end just past 1 s; the tenth
// call must come all the same. With a repeat of 3 the calls stop at four, however much time is
// left.
INSTANTIATE_TEST_SUITE_P(Frames, CatchUpTable,
                         ::testing::Values(CatchUpCase{0.1f, kRepeatForever, 1.0f, 10},
                                           CatchUpCase{0.1f, 3, 1.0f, 4},
                                           CatchUpCase{0.25f, kRepeatForever, 0.2f, 0},
                                           CatchUpCase{0, kRepeatForever, 5.0f, 1}));

TEST_F(TimerTest, DelayedTimerGetsTheDelayAsFirstStep)
{
    std::vector<float> steps;
    node->schedule([&](float dt) { steps.push_back(dt); }, "t", 0.5f, 1, 2.0f);
    // Calls fall due at 2.0 s and 2.5 s. The one that would come at 3.0 s is not made, since a
    // repeat of 1 allows two calls.
    director.step(3.0f);
    EXPECT_EQ(steps, (std::vector<float>{2.0f, 0.5f}));
}

TEST_F(TimerTest, UpdateRunsEveryFrameBeforeTimers)
{
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    Ref<Updating> n(new Updating());
    n->log = &log;
    scene->addChild(n);
    // Scheduled ahead of the update on purpose: the update still comes first in each frame.
    n->schedule([&](float) { log.push_back("timer"); }, "t", 0);
    n->scheduleUpdate();
    runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "update", "timer"}));
    n->unscheduleUpdate();
    runFrames(1);
    EXPECT_EQ(log.back(), "timer");
    // Four entries from the first two frames, then the timer alone.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TimerTest, CallbacksMayChangeTimersWhileTheyRun)
{
    std::vector<std::string> log;
    // "a" stops itself at its second call and stops "b", which falls due in the same frame.
    int aCalls = 0;
    node->schedule(
        [&](float) {
            log.push_back("a");
            if (++aCalls == 2) {
                // Unscheduling the running timer must leave its callback usable until it returns,
                // as the next line still needs what it captured.
                node->unschedule("a");
                node->unschedule("b");
            }
        },
        "a", 0.5f);
    node->schedule([&](float) { log.push_back("b"); }, "b", 0.5f);
    // "c" replaces itself by a one-shot under its own key; "d", scheduled from inside, counts
    // from the next frame.
    node->schedule(
        [&](float) {
            log.push_back("c");
            // Takes the place of the running timer under the same key, so "c" does not come round
            // again.
            node->scheduleOnce([&](float) { log.push_back("c2"); }, "c", 1.0f / 60);
            node->schedule([&](float) { log.push_back("d"); }, "d", 0, 0);
        },
        "c", 1.5f);
    // "a" and "b" run on frame 30, "a" alone on 60 and "c" on 90; "c2" and "d" follow on 91. One
    // more frame shows that nothing else comes.
    runFrames(92);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "c", "c2", "d"}));
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
}

TEST_F(TimerTest, MemberTimersAreKeyedByFunction)
{
    struct Owner : Node {
        int ticks = 0, tocks = 0;
        void tick(float) { ++ticks; }
        void tock(float) { ++tocks; }
    };
    Ref<Owner> owner(new Owner());
    scene->addChild(owner);
    // The function pointer serves as the key, so two timers with the same interval on one node
    // stay apart.
    owner->schedule(&Owner::tick, 0.1f);
    owner->schedule(&Owner::tock, 0.1f);
    EXPECT_TRUE(owner->isScheduled(&Owner::tick));
    runFrames(6);
    owner->unschedule(&Owner::tick);
    EXPECT_FALSE(owner->isScheduled(&Owner::tick));
    EXPECT_TRUE(owner->isScheduled(&Owner::tock));
    runFrames(6);
    // Six frames are 0.1 s: both ran once before tick was stopped, and tock once more after it.
    EXPECT_EQ(owner->ticks, 1);
    EXPECT_EQ(owner->tocks, 2);
}

TEST_F(TimerTest, PauseHoldsTimersAndUpdateWhereTheyAre)
{
    struct Counting : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Ref<Counting> n(new Counting());
    scene->addChild(n);
    n->scheduleUpdate();
    n->schedule([this](float) { calls.push_back(director.frameCount()); }, "t", 1.0f, 1);
    runFrames(30);
    n->pause();
    // The Director's frame count goes on while the node is paused. It resumes after frame 90 with
    // 30 frames still to wait, hence 120, and then 180.
    runFrames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(n->updates, 30);
    n->resume();
    runFrames(120);
    // Half a second had passed before the pause, so the calls come 0.5 s and 1.5 s after it.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{120, 180}));
    EXPECT_EQ(n->updates, 150);
}

TEST_F(TimerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters)
{
    Ref<Node> loose = Node::create();
    loose->schedule([this](float) { calls.push_back(director.frameCount()); }, "t", 0.5f, 0);
    // The timer exists but gains no time outside the scene: the full half second is counted after
    // the node enters at frame 60, which gives 90.
    runFrames(60);
    EXPECT_TRUE(calls.empty());
    scene->addChild(loose);
    runFrames(30);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{90}));
}

TEST_F(TimerTest, RemovalWithoutCleanupKeepsTimersForLater)
{
    int count = 0;
    node->schedule([&](float) { ++count; }, "t", 0);
    runFrames(1);
    const Ref<Node> kept = node;
    // Without cleanup the timer stays with the node and is only held: no calls while it is out,
    // then one per frame again once it is back.
    node->removeFromParent(false);
    runFrames(5);
    EXPECT_EQ(count, 1);
    scene->addChild(kept);
    runFrames(2);
    EXPECT_EQ(count, 3);
    // With cleanup the timer is dropped, so adding the node again does not bring it back.
    kept->removeFromParent(true);
    scene->addChild(kept);
    runFrames(2);
    EXPECT_EQ(count, 3);
}

TEST_F(TimerTest, TimerMayRemoveAndFreeItsOwnNode)
{
    int count = 0;
    node->schedule(
        [&](float) {
            ++count;
            // Must come before the Ref is cleared, because the call goes through it. The scene
            // lets go here and the fixture on the next line, so the scheduler must not use the
            // node once the callback returns.
            node->removeFromParent();
            node = nullptr; // the last owner lets go inside the callback
        },
        "t", 0);
    runFrames(3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
}

TEST_F(TimerTest, FreedNodeLeavesNoTimerBehind)
{
    {
        // Never enters a scene, so only its destruction can take its timer and its update out of
        // the scheduler.
        Ref<Node> gone = Node::create();
        gone->schedule([](float) { FAIL() << "a freed node's timer ran"; }, "t", 0);
        gone->scheduleUpdate();
    }
    runFrames(3);
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
}

} // namespace
