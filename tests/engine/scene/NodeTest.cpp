// Nodes: point conversions under position, anchor, scale, rotation, skew and parents; child
// order; lookup; lifecycle order; cascaded colour; ownership; tree changes during a walk.
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds small node trees by hand and compares what they report with values worked out beforehand.
// Tests of pure geometry, order or colour use loose nodes; tests of entering, exiting, updating
// and freeing hand a scene to the process-wide Director and, where needed, step it. Since that
// Director is shared by all tests, the fixture resets it after each one, which also lets go of the
// scene. Two helper node types make hidden effects visible: one writes its lifecycle calls into
// the fixture's log, the other counts its live instances.
class NodeTest : public ::testing::Test {
protected:
    // The test body's own Refs are gone by now, so nodes left in the running scene exit, and may
    // be freed, during this call.
    void TearDown() override { Director::instance().reset(); }
    // Outlives the scene, whose nodes may still log while the tear-down exits them.
    std::vector<std::string> log;
};

// Rotation and skew go through float trigonometry, where the cosine of 90 degrees is not exactly
// 0, so points are compared within a thousandth instead of exactly.
void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The table fills this by position, so the order of the fields matters: {{0, 0}, {0, 0}, {}, 1, 1,
// 0, 45} leaves scale and rotation alone and skews by 45 degrees. An empty {} stands for a node
// that changes nothing.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float skewX = 0;
};

// The local point is measured from the child's content origin, not from its anchor; the world
// point is what it becomes after the child's and then the parent's transform.
struct ConversionCase {
    const char* name;
    Placement parent;
    Placement child;
    Vec2 local;
    Vec2 world;
};

// Writes all seven properties, defaults included, so a case depends on its table row and not on
// the values a new node starts with.
void place(Node& node, const Placement& p)
{
    node.setPosition(p.position);
    node.setAnchorPoint(p.anchor);
    node.setContentSize(p.size);
    node.setScale(p.scaleX, p.scaleY);
    node.setRotation(p.rotation);
    node.setSkewX(p.skewX);
}

// Takes only the parameter interface from GoogleTest, because NodeTest already brings
// ::testing::Test; TestWithParam would add that base a second time.
class ConversionTable : public NodeTest, public ::testing::WithParamInterface<ConversionCase> {};

// Each row is checked in both directions, so a wrong inverse shows even when the forward transform
// is right. No scene runs: the conversions need only the chain of parents.
TEST_P(ConversionTable, LocalAndWorldPointsMapBothWays)
{
    const ConversionCase& c = GetParam();
    const Ref<Node> parent = Node::create();
    const Ref<Node> child = Node::create();
    place(*parent, c.parent);
    place(*child, c.child);
    parent->addChild(child);
    expectNear(child->convertToWorldSpace(c.local), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.local);
    // Relative to the anchor point: the same points, shifted by the anchor in points.
    expectNear(child->convertToNodeSpaceAR(c.world), c.local - child->anchorPointInPoints());
    expectNear(child->convertToWorldSpaceAR(c.local - child->anchorPointInPoints()), c.world);
}

std::string conversionName(const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; }

// Scale, skew and rotation act about the anchor, which lands on the position. In
// rotation_about_anchor the point (20, 10) lies (10, 0) from the anchor (10, 10); 90 degrees
// clockwise makes that (0, -10), and adding the position gives (50, 40). In scaled_parent, (1, 1)
// becomes (6, 6) in the parent, then 2 * 6 + 10 = 22. In rotated_parent_anchor the child's origin
// lies (-20, -10) from the parent's anchor, which half a turn makes (20, 10), so it ends at (120,
// 110).
INSTANTIATE_TEST_SUITE_P(
    Transforms, ConversionTable,
    ::testing::Values(
        ConversionCase{"position", {}, {{100, 50}, {0, 0}, {10, 10}}, {10, 10}, {110, 60}},
        ConversionCase{"centre_anchor", {}, {{100, 50}, {0.5f, 0.5f}, {200, 100}}, {0, 0}, {0, 0}},
        ConversionCase{"scale_about_anchor", {}, {{0, 0}, {0.5f, 0.5f}, {100, 100}, 2, 2}, {0, 0}, {-100, -100}},
        ConversionCase{"scale_per_axis", {}, {{10, 0}, {0, 0}, {}, 3, 0.5f}, {2, 8}, {16, 4}},
        ConversionCase{"rotation_is_clockwise", {}, {{0, 0}, {0, 0}, {}, 1, 1, 90}, {1, 0}, {0, -1}},
        ConversionCase{"rotation_about_anchor", {}, {{50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90}, {20, 10}, {50, 40}},
        ConversionCase{"skew_x", {}, {{0, 0}, {0, 0}, {}, 1, 1, 0, 45}, {0, 1}, {1, 1}},
        ConversionCase{"scaled_parent", {{10, 10}, {0, 0}, {}, 2, 2}, {{5, 5}, {0, 0}, {}}, {1, 1}, {22, 22}},
        ConversionCase{"rotated_parent_anchor", {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 180}, {{0, 0}, {0, 0}, {}}, {0, 0}, {120, 110}}),
    conversionName);

TEST_F(NodeTest, BoundingBoxCoversTheRotatedContent)
{
    const Ref<Node> node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    node->setRotation(90);
    // A quarter turn swaps the sides to 50 by 100 while the centre stays at (10, 20), so the lower
    // left corner is (10 - 25, 20 - 50) = (-15, -30).
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), -15, 1e-3f);
    EXPECT_NEAR(box.minY(), -30, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

// Reads the children as the node hands them out, without sorting, so the result shows the node's
// own order.
std::vector<int> tagsOf(const Node& node)
{
    std::vector<int> tags;
    for (const auto& child : node.children())
        tags.push_back(child->tag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZAndKeepArrivalOrderWithinAZ)
{
    const Ref<Node> parent = Node::create();
    // The index is the tag. Sorted by z this gives tag 3 (z -2), 6 (z 0), 1 and 4 (z 1), then 0, 2
    // and 5 (z 3).
    const int zs[] = {3, 1, 3, -2, 1, 3, 0};
    for (int tag = 0; tag < 7; ++tag)
        parent->addChild(Node::create(), zs[tag], tag);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 6, 1, 4, 0, 2, 5}));
    // Reordering moves a child behind the others of its new z.
    parent->reorderChild(parent->childByTag(5), 1);
    // Tag 1 already has z 1, yet setting the same value counts as a new arrival and moves it
    // behind 4 and 5.
    parent->childByTag(1)->setLocalZOrder(1);
    parent->childByTag(6)->setLocalZOrder(5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 5, 1, 0, 2, 6}));
}

TEST_F(NodeTest, LookupFindsTheFirstChildByTagOrName)
{
    const Ref<Node> parent = Node::create();
    const Ref<Node> first = Node::create(), second = Node::create(), named = Node::create();
    parent->addChild(first, 5, 7);
    parent->addChild(second, 0, 7);
    parent->addChild(named, 0, "panel");
    EXPECT_EQ(parent->childByTag(7), second.get()); // z 0 comes before z 5
    EXPECT_EQ(parent->childByName("panel"), named.get());
    // The typed lookup gives null when the child with that tag is of another type, so a caller
    // never gets a wrongly cast pointer.
    EXPECT_EQ(parent->childByTag<Scene>(7), nullptr);
    EXPECT_EQ(parent->childByTag(8), nullptr);
    // Takes out one match only: the child at z 0 goes, and the next lookup finds the other child
    // with tag 7.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->childByTag(7), first.get());
    EXPECT_EQ(second->parent(), nullptr);
}

// Records its lifecycle calls into a shared log.
class Recorder : public Node {
public:
    // The private constructor leaves this as the way in, so a Recorder is held by a Ref from the
    // start.
    static Ref<Recorder> create(std::string name, std::vector<std::string>& log)
    {
        Ref<Recorder> node(new Recorder(log));
        node->setName(name);
        return node;
    }
    void onEnter() override
    {
        // Logged before the base call, which enters the children; the other way round, children
        // would appear ahead of their parent.
        m_log.push_back("enter " + name());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        m_log.push_back("shown " + name());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        // The base call comes first here, so the children's exits are logged before this node's
        // own line. cleanup() below follows the same order.
        Node::onExit();
        m_log.push_back("exit " + name());
    }
    void cleanup() override
    {
        Node::cleanup();
        m_log.push_back("cleanup " + name());
    }

private:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    // A reference, so the vector must outlive each Recorder, including those that exit only when
    // the Director is reset.
    std::vector<std::string>& m_log;
};

TEST_F(NodeTest, EnterRunsParentsFirstAndExitRunsChildrenFirstInReverse)
{
    const Ref<Scene> scene = Scene::create();
    const auto a = Recorder::create("a", log), b = Recorder::create("b", log), c = Recorder::create("c", log),
               d = Recorder::create("d", log);
    b->addChild(d);
    a->addChild(b);
    a->addChild(c);
    scene->addChild(a);
    // Entering happens inside this call, with no step() needed. The whole tree enters before the
    // first node is told that it is shown.
    Director::instance().runWithScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "enter d", "enter c", "shown a", "shown b", "shown d",
                                             "shown c"}));
    log.clear();
    // Exits run through the children backwards (c before b), while cleanup runs through them
    // forwards (b before c); both reach a node's children before the node itself. The local Refs
    // keep all four alive for the checks.
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exit d", "exit b", "exit a", "cleanup d", "cleanup b",
                                             "cleanup c", "cleanup a"}));
    EXPECT_FALSE(d->isRunning());
    log.clear();
    // A child added to a running parent enters at once.
    scene->addChild(Recorder::create("e", log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter e", "shown e"}));
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeWhileEnabled)
{
    const Ref<Node> top = Node::create(), middle = Node::create(), leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    top->setOpacity(128);
    middle->setOpacity(128);
    top->setColor({255, 0, 128});
    leaf->setColor({128, 255, 255});
    // Each level multiplies and divides by 255: 128 * 128 / 255 is 64, and the leaf's own 255
    // leaves it there. Red is 255 * 128 / 255 = 128, green is 0 because the top has none, and blue
    // is 128 * 255 / 255 = 128.
    EXPECT_EQ(leaf->displayedOpacity(), 64);
    EXPECT_EQ(leaf->displayedColor(), (Color3B{128, 0, 128}));
    // The flag governs what a node passes down, not what it receives: the leaf falls back to its
    // own 255 while the middle node still shows 64.
    middle->setCascadeOpacity(false);
    EXPECT_EQ(leaf->displayedOpacity(), 255);
    EXPECT_EQ(middle->displayedOpacity(), 64);
    top->setCascadeColor(false);
    EXPECT_EQ(leaf->displayedColor(), (Color3B{128, 255, 255}));
}

// Counts live instances, to see that nodes are freed.
class Counted : public Node {
public:
    // Nothing sets this back to 0 between tests, so a node leaked by one test would upset the
    // counts of the next.
    static inline int alive = 0;
    static Ref<Counted> create() { return Ref<Counted>(new Counted()); }
    ~Counted() override { --alive; }

private:
    Counted() { ++alive; }
};

TEST_F(NodeTest, NodesNobodyKeepsAreFreed)
{
    // The returned Ref is a temporary that dies at the end of this statement, and the node with
    // it.
    Counted::create();
    EXPECT_EQ(Counted::alive, 0);
    {
        const Ref<Scene> scene = Scene::create();
        for (int i = 0; i < 3; ++i) {
            auto n = Counted::create();
            n->addChild(Counted::create());
            // A timer is registered too, to show that the scheduler does not keep its node alive.
            n->schedule([](float) {}, "tick", 0.1f);
            scene->addChild(n);
        }
        Director::instance().runWithScene(scene);
        Director::instance().step();
    }
    // The local Refs are gone, so the running scene alone holds the three nodes and their three
    // children.
    EXPECT_EQ(Counted::alive, 6);
    Director::instance().reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(NodeTest, UpdateMayRemoveSiblingsAndAddChildren)
{
    struct Gardener : Node {
        // Doubles as a switch: once it is cleared, later updates leave the tree alone.
        Node* victim = nullptr;
        int updates = 0;
        void update(float) override
        {
            ++updates;
            if (victim) {
                victim->removeFromParent();
                victim = nullptr;
                parent()->addChild(Counted::create());
                addChild(Counted::create());
            }
        }
    };
    const Ref<Scene> scene = Scene::create();
    Ref<Gardener> gardener(new Gardener());
    const Ref<Counted> victim = Counted::create();
    scene->addChild(gardener);
    scene->addChild(victim);
    gardener->victim = victim.get();
    gardener->scheduleUpdate();
    Director::instance().runWithScene(scene);
    Director::instance().step();
    EXPECT_EQ(victim->parent(), nullptr);
    // The gardener and the node it added; the victim has left.
    EXPECT_EQ(scene->children().size(), 2u);
    EXPECT_TRUE(gardener->children()[0]->isRunning());
    Director::instance().step();
    EXPECT_EQ(gardener->updates, 2);
}

TEST_F(NodeTest, ExitMayRemoveTheNodeFromItsParent)
{
    struct Leaver : Node {
        void onExit() override
        {
            Node::onExit();
            // The node takes itself out while removeAllChildren() is still at work on the same
            // list; the Counted node after the two leavers must still be removed and freed.
            if (parent())
                removeFromParent();
        }
    };
    const Ref<Scene> scene = Scene::create();
    Director::instance().runWithScene(scene);
    scene->addChild(Ref<Node>(new Leaver()));
    scene->addChild(Ref<Node>(new Leaver()));
    scene->addChild(Counted::create());
    scene->removeAllChildren();
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
