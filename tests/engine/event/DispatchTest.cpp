// Event delivery: priority by drawing order and fixed priority, claiming and swallowing of
// touches, touch values, listener activity with the node's state, and changes during dispatch.
#include "engine/director/Director.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs a new scene for each test, because listeners attached to nodes hear nothing until their
// node is in a running scene. Fixed-priority listeners go to the dispatcher directly, and the
// reset at the end keeps them out of the next test.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override { director.runWithScene(scene); }
    void TearDown() override { director.reset(); }

    EventDispatcher& events() { return director.eventDispatcher(); }

    // A one-by-one listener that logs its name when asked for a touch and claims none.
    Ref<EventListenerTouchOneByOne> asker(std::string name)
    {
        auto listener = EventListenerTouchOneByOne::create();
        // The name is captured by value because the callback outlives this call. Returning false
        // leaves the touch unclaimed, so the next listener in line is asked too.
        listener->onTouchBegan = [this, name](const Touch&) {
            log.push_back(name);
            return false;
        };
        return listener;
    }

    Director& director = Director::instance();
    HeadlessDriver driver;
    Ref<Scene> scene = Scene::create();
    std::vector<std::string> log;
};

TEST_F(DispatchTest, FrontmostNodeHearsFirstBetweenFixedPriorities)
{
    auto add = [&](Node& parent, const char* name, int z) {
        auto node = Node::create();
        node->addEventListener(asker(name));
        // Fetched before the node is moved into its parent, which then keeps it alive; the pointer
        // serves to add children below it.
        Node* raw = node.get();
        parent.addChild(std::move(node), z);
        return raw;
    };
    add(*scene, "back", -1);
    Node* mid = add(*scene, "mid", 0);
    add(*mid, "mid-below", -1);
    add(*mid, "mid-above", 2);
    add(*scene, "front", 5);
    // Same z as front but added later, so it is drawn on top and asked first.
    add(*scene, "late", 5);
    events().addListener(asker("fixed+1"), 1);
    events().addListener(asker("fixed-1"), -1);
    events().addListener(asker("fixed0"), 0);
    // Negative fixed priorities come before the nodes, and 0 and above after them. Among nodes the
    // order is drawing order reversed: mid is asked after its child with z 2 and before its child
    // with z -1.
    driver.tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1", "late", "front", "mid-above", "mid", "mid-below", "back",
                                             "fixed0", "fixed+1"}));
}

// Claiming means returning true from onTouchBegan, which earns the later moves and the end.
// Swallowing also hides a claimed touch from the listeners further down.
struct Claim {
    bool claims;
    bool swallows;
};

struct SwallowCase {
    const char* name;
    Claim top;
    Claim middle;
    // What each listener heard of one tap: b(egan asked), m(oved), e(nded).
    const char* heard;
};

class SwallowTable : public DispatchTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTable, ClaimedTouchesGoToClaimersAndSwallowingHidesThem)
{
    const SwallowCase& c = GetParam();
    std::map<std::string, std::string> heard;
    // Builds a one-by-one listener that adds a letter to its entry for each callback. The priority
    // sets its place in the chain.
    auto single = [&](const std::string& name, Claim claim, int priority) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(claim.swallows);
        listener->onTouchBegan = [&heard, name, claim](const Touch&) {
            heard[name] += 'b';
            return claim.claims;
        };
        listener->onTouchMoved = [&heard, name](const Touch&) { heard[name] += 'm'; };
        listener->onTouchEnded = [&heard, name](const Touch&) { heard[name] += 'e'; };
        events().addListener(listener, priority);
    };
    single("top", c.top, -3);
    single("middle", c.middle, -2);
    // Claims without swallowing, so its letters show whether the touch got past the two above it
    // and the touch still goes on to the all-at-once listener.
    single("bottom", {true, false}, -1);
    // Attached to the scene without a priority of its own. It shows that a swallowed touch is
    // withheld from all-at-once listeners too.
    auto all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch>&) { heard["all"] += 'b'; };
    all->onTouchesMoved = [&](const std::vector<Touch>&) { heard["all"] += 'm'; };
    all->onTouchesEnded = [&](const std::vector<Touch>&) { heard["all"] += 'e'; };
    scene->addEventListener(all);

    // A single step gives one begin, one move and one end, so a listener that follows the touch
    // throughout reads bme.
    driver.drag({5, 5}, {6, 6}, 1);
    std::string summary;
    // Names are listed in the order they are asked, since the map would sort them alphabetically.
    // A listener that heard nothing gets an empty entry from operator[].
    for (const char* name : {"top", "middle", "bottom", "all"})
        summary += std::string(name) + ":" + heard[name] + " ";
    EXPECT_EQ(summary, c.heard);
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the cases
// are named with underscores.
std::string swallowName(const ::testing::TestParamInfo<SwallowCase>& info) { return info.param.name; }

// In shared_then_swallowed the top listener claims but shares, so middle is still asked; middle
// claims and swallows, so both keep getting the touch while bottom and all hear nothing.
INSTANTIATE_TEST_SUITE_P(
    Claims, SwallowTable,
    ::testing::Values(
        SwallowCase{"nobody_swallows", {false, false}, {false, false}, "top:b middle:b bottom:bme all:bme "},
        SwallowCase{"top_swallows", {true, true}, {true, true}, "top:bme middle: bottom: all: "},
        SwallowCase{"top_claims_and_shares", {true, false}, {false, false}, "top:bme middle:b bottom:bme all:bme "},
        SwallowCase{"middle_swallows", {false, false}, {true, true}, "top:b middle:bme bottom: all: "},
        SwallowCase{"shared_then_swallowed", {true, false}, {true, true}, "top:bme middle:bme bottom: all: "}),
    swallowName);

TEST_F(DispatchTest, TouchCarriesPreviousAndStartLocations)
{
    // Stores copies, because the values of each move are compared after the drag is over.
    std::vector<Touch> moves;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->onTouchMoved = [&](const Touch& t) { moves.push_back(t); };
    scene->addEventListener(listener);
    // Three steps over 30 units make 10 per move. The first goes from x = 10 to 20 and the last
    // from 30 to 40, with the previous location trailing one step behind and the start fixed at
    // 10.
    driver.drag({10, 10}, {40, 10}, 3);
    ASSERT_EQ(moves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moves[i].location, Vec2(20.0f + 10 * i, 10));
        EXPECT_EQ(moves[i].previousLocation, Vec2(10.0f + 10 * i, 10));
        EXPECT_EQ(moves[i].startLocation, Vec2(10, 10));
        EXPECT_EQ(moves[i].delta(), Vec2(10, 0));
    }
}

TEST_F(DispatchTest, PinchDeliversBothFingersTogether)
{
    std::vector<float> spans;
    std::size_t began = 0;
    auto listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch>& t) { began = t.size(); };
    listener->onTouchesMoved = [&](const std::vector<Touch>& t) {
        // Both fingers have to arrive in one call; delivered one at a time, there would be no
        // second touch to measure the span against.
        ASSERT_EQ(t.size(), 2u);
        spans.push_back(t[0].location.distance(t[1].location) / t[0].previousLocation.distance(t[1].previousLocation));
    };
    scene->addEventListener(listener);
    driver.pinch({500, 300}, 100, 400, 3);
    EXPECT_EQ(began, 2u);
    ASSERT_EQ(spans.size(), 3u);
    // Each ratio divides the new span by the previous one, so the product cancels down to last
    // over first, 400 / 100 = 4, however the steps in between are spaced.
    EXPECT_FLOAT_EQ(spans[0] * spans[1] * spans[2], 4.0f);
}

TEST_F(DispatchTest, NodeListenerHearsOnlyWhileItsNodeRunsUnpaused)
{
    int heard = 0;
    auto listener = EventListenerCustom::create("ping", [&](const CustomEvent&) { ++heard; });
    const Ref<Node> node = Node::create();
    node->addEventListener(listener);
    // Compares the count before and after one dispatch, so a listener that is called twice fails
    // as well as one that is missed.
    auto expectHeard = [&](bool expected) {
        const int before = heard;
        events().dispatchCustom("ping");
        EXPECT_EQ(heard - before, expected ? 1 : 0);
    };
    expectHeard(false); // not in the scene yet
    scene->addChild(node);
    expectHeard(true);
    node->pause();
    expectHeard(false);
    node->resume();
    expectHeard(true);
    // Removing without cleanup only silences the listener; it stays registered and works again
    // once the node is back in the scene.
    node->removeFromParent(false);
    expectHeard(false);
    scene->addChild(node);
    expectHeard(true);
    const std::size_t registered = events().listenerCount();
    // Removing with cleanup unregisters the listener, so adding the node again doesn't bring it
    // back.
    node->removeFromParent(true);
    EXPECT_EQ(events().listenerCount(), registered - 1);
    EXPECT_FALSE(listener->isRegistered());
    scene->addChild(node);
    expectHeard(false);
}

TEST_F(DispatchTest, ClaimEndsWithItsFingerEvenWhenTheClaimerWasPaused)
{
    const Ref<Node> node = Node::create();
    scene->addChild(node);
    bool claim = true;
    int moves = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch&) { return claim; };
    listener->onTouchMoved = [&](const Touch&) { ++moves; };
    node->addEventListener(listener);
    driver.touchBegan({1, 1});
    // The claimer can't hear the end of the touch while paused, but its claim has to be dropped
    // all the same.
    node->pause();
    driver.touchEnded({1, 1});
    node->resume();
    // The second touch uses the same finger id, 0. As the listener now declines it, a move could
    // reach it only through a claim left over from the first touch.
    claim = false;
    driver.touchBegan({2, 2});
    driver.touchMoved({3, 3});
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(listener->hasClaimed(0));
}

TEST_F(DispatchTest, CustomListenersMayChangeDuringDispatch)
{
    std::vector<std::string> got;
    // Declared ahead of first because the callback removes it. Both are captured by reference and
    // have their values by the time anything is dispatched.
    Ref<EventListenerCustom> second;
    Ref<EventListenerCustom> first = events().addCustomListener("go", [&](const CustomEvent& e) {
        got.push_back("first " + std::to_string(*static_cast<int*>(e.userData)));
        // The listener removes itself while its callback is running. The Ref in first still holds
        // it, so the captures used in the lines below stay valid.
        events().removeListener(first.get());
        events().removeListener(second.get());
        // Added in the middle of a dispatch, so it must wait for the next one.
        events().addCustomListener("go", [&](const CustomEvent&) { got.push_back("added"); });
        int inner = 2;
        // Dispatching is synchronous, so the pointer to the local inner stays valid for as long as
        // the nested listener needs it.
        events().dispatchCustom("nested", &inner);
    });
    second = events().addCustomListener("go", [&](const CustomEvent&) { got.push_back("second"); });
    events().addCustomListener("nested", [&](const CustomEvent& e) {
        got.push_back("nested " + std::to_string(*static_cast<int*>(e.userData)));
    });
    int payload = 1;
    events().dispatchCustom("go", &payload);
    events().dispatchCustom("go", &payload);
    // The first dispatch runs first and, inside it, nested; second was removed before its turn and
    // added isn't due yet. The second dispatch finds only added.
    EXPECT_EQ(got, (std::vector<std::string>{"first 1", "nested 2", "added"}));
    events().removeCustomListeners("go");
    events().dispatchCustom("go", &payload);
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(DispatchTest, BackKeyReachesEveryKeyboardListener)
{
    std::vector<std::string> keys;
    // Key events have no claiming, so these callbacks return nothing and no listener can keep the
    // key from the next one.
    auto listen = [&](const std::string& name) {
        auto listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&keys, name](KeyCode k) { keys.push_back(name + (k == KeyCode::Back ? " down" : " ?")); };
        listener->onKeyReleased = [&keys, name](KeyCode k) { keys.push_back(name + (k == KeyCode::Back ? " up" : " ?")); };
        return listener;
    };
    scene->addEventListener(listen("scene"));
    events().addListener(listen("fixed"), 1);
    // One back key is a press followed by a release. The press reaches both listeners before the
    // release starts, the scene's ahead of the one with fixed priority 1.
    driver.backKey();
    EXPECT_EQ(keys, (std::vector<std::string>{"scene down", "fixed down", "scene up", "fixed up"}));
}

} // namespace
