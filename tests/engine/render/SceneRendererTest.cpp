// SceneRenderer: draw order, hidden subtrees, transforms, cascaded colour and opacity,
// clipping brackets and batching over a whole tree.
#include "engine/render/SceneRenderer.h"

#include "engine/resource/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Small node trees are rendered into a DrawList and the resulting commands and vertices are
// checked, so no window is needed. Every call here makes a separate white 4 x 4 texture, and the
// tests use its address to tell which sprite a command came from. Where possible the list is
// compared with what the nodes themselves report, such as world positions and displayed colours.
// The clipping tests check the order and level of the stencil commands, and the last tests cover
// batching and colour layers.
Ref<Texture> texture(const std::string& name)
{
    return makeRef<Texture>("memory:" + name, Size { 4, 4 }, std::vector<std::uint8_t>(4 * 4 * 4, 255));
}

// The textures of the list's draw calls, in order.
std::vector<const Texture*> drawOrder(const DrawList& list)
{
    // There is one entry per command, not per sprite: neighbours that share texture and blend
    // merge into one. Tests of the order therefore give each sprite a texture of its own.
    std::vector<const Texture*> order;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Triangles)
            order.push_back(c.texture);
    return order;
}

TEST(SceneRenderer, NegativeZChildrenGoBeneathTheParentTheRestAbove)
{
    const auto tp = texture("parent"), ta = texture("a"), tb = texture("b"), tc = texture("c"), td = texture("d");
    Ref<Sprite> parent = Sprite::createWithTexture(tp);
    // The children are added out of order, so plain insertion order would fail. Sorted by z they
    // are a (-2), b (-1), d (0) and c (1), with the parent drawn between b and d.
    parent->addChild(Sprite::createWithTexture(tc), 1);
    parent->addChild(Sprite::createWithTexture(ta), -2);
    parent->addChild(Sprite::createWithTexture(tb), -1);
    parent->addChild(Sprite::createWithTexture(td), 0);
    DrawList list;
    SceneRenderer::render(*parent, list);
    const std::vector<const Texture*> expected = { ta.get(), tb.get(), tp.get(), td.get(), tc.get() };
    EXPECT_EQ(drawOrder(list), expected);
}

TEST(SceneRenderer, HiddenNodesHideTheirWholeSubtree)
{
    const auto t1 = texture("1"), t2 = texture("2"), t3 = texture("3");
    Ref<Node> root = Node::create();
    Ref<Sprite> hidden = Sprite::createWithTexture(t1);
    // This child is itself visible; it must vanish only because its parent is hidden.
    hidden->addChild(Sprite::createWithTexture(t2));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(Sprite::createWithTexture(t3));
    DrawList list;
    SceneRenderer::render(*root, list);
    EXPECT_EQ(drawOrder(list), std::vector<const Texture*> { t3.get() });
}

TEST(SceneRenderer, TransformsConcatenateDownTheTree)
{
    Ref<Node> root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Ref<Node> mid = Node::create();
    mid->setPosition(10, 0);
    mid->setRotation(90); // clockwise
    root->addChild(mid);
    // The rectangle makes the sprite 4 x 2. Unequal sides let a quarter turn show, which a square
    // would partly mask.
    Ref<Sprite> leaf = Sprite::createWithTexture(texture("leaf"), Rect(0, 0, 4, 2));
    // With the anchor at the corner, the sprite's local origin sits on its parent's origin and its
    // far corner is (4, 2).
    leaf->setAnchorPoint({ 0, 0 });
    mid->addChild(leaf);
    DrawList list;
    SceneRenderer::render(*root, list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // The drawn corner is first compared with the node's own conversion, and that conversion then
    // with a result worked out by hand, so an error common to both would still show. Vertex 2 is
    // the corner opposite vertex 0.
    const Vec2 expected = leaf->convertToWorldSpace({ 4, 2 });
    EXPECT_NEAR(list.vertices()[2].position.x, expected.x, 1e-3);
    EXPECT_NEAR(list.vertices()[2].position.y, expected.y, 1e-3);
    // (4, 2) turned clockwise is (2, -4); scaled by 2 and moved: (100 + 20 + 4, 50 - 8).
    EXPECT_NEAR(expected.x, 124, 1e-3);
    EXPECT_NEAR(expected.y, 42, 1e-3);
}

TEST(SceneRenderer, DrawnColourAndOpacityMatchTheNodesDisplayedOnes)
{
    // Random trees with random cascade switches: what the walk draws is what the node reports.
    std::mt19937 random(1234);
    SCOPED_TRACE("seed 1234");
    auto byte = [&] { return static_cast<std::uint8_t>(random() % 256); };
    const auto tex = texture("any");
    for (int round = 0; round < 20; ++round) {
        Ref<Node> root = Node::create();
        std::vector<Sprite*> sprites;
        std::vector<Node*> nodes { root.get() };
        for (int i = 0; i < 12; ++i) {
            Ref<Sprite> s = Sprite::createWithTexture(tex);
            s->setColor({ byte(), byte(), byte() });
            s->setOpacity(byte());
            // Each switch is off for about one sprite in three, and independently of the other, so
            // colour and opacity are also stopped at different depths.
            s->setCascadeOpacity(random() % 3 != 0);
            s->setCascadeColor(random() % 3 != 0);
            // The parent is the root or any sprite made earlier, which gives both wide and deep
            // trees. The tree keeps the sprites alive, so the raw pointers stay valid while root
            // exists.
            nodes[random() % nodes.size()]->addChild(s);
            nodes.push_back(s.get());
            sprites.push_back(s.get());
        }
        DrawList list;
        SceneRenderer::render(*root, list);
        // Each sprite's corners carry its displayed colour; compare the two collections.
        auto key = [](Color4B c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; };
        std::vector<int> drawn, expected;
        // Every sprite adds four vertices of one colour, so reading the first of each four is
        // enough.
        for (std::size_t v = 0; v < list.vertices().size(); v += 4)
            drawn.push_back(key(list.vertices()[v].color));
        for (const Sprite* s : sprites)
            expected.push_back(key(DrawState { {}, s->displayedColor(), s->displayedOpacity() }.vertexColor()));
        // Sprites are drawn in tree order but were collected in creation order, and their shared
        // texture cannot tell them apart. Sorting both sides leaves just the colours to compare.
        std::sort(drawn.begin(), drawn.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn, expected);
    }
}

TEST(SceneRenderer, ClippingNodesBracketTheirChildrenWithTheirStencil)
{
    const auto inside = texture("inside"), outside = texture("outside");
    Ref<Node> root = Node::create();
    Ref<DrawNode> shape = DrawNode::create();
    const Vec2 triangle[] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
    shape->drawPolygon(triangle, { 1, 1, 1, 1 });
    Ref<ClippingNode> outer = ClippingNode::create(shape);
    // The offset makes it visible whether the stencil shape is moved along with its clipping node;
    // the last check depends on it.
    outer->setPosition(5, 5);
    Ref<DrawNode> innerShape = DrawNode::create();
    innerShape->drawSolidRect({ 0, 0 }, { 4, 4 }, { 1, 1, 1, 1 });
    Ref<ClippingNode> inner = ClippingNode::create(innerShape);
    inner->addChild(Sprite::createWithTexture(inside));
    outer->addChild(inner);
    root->addChild(outer);
    root->addChild(Sprite::createWithTexture(outside));
    DrawList list;
    SceneRenderer::render(*root, list);

    using K = DrawCommand::Kind;
    // The inner clip lies wholly within the outer one, so its push, content and pop are all at
    // level 2. The outer pop closes level 1, and the sprite after it is back at level 0,
    // unclipped.
    const std::vector<std::pair<K, int>> expected = { { K::StencilPush, 1 }, { K::StencilPush, 2 }, { K::Triangles, 2 },
        { K::StencilPop, 2 }, { K::StencilPop, 1 }, { K::Triangles, 0 } };
    // An ASSERT, because the loop below indexes both lists by the same count.
    ASSERT_EQ(list.commands().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.commands()[i].kind, expected[i].first) << i;
        EXPECT_EQ(list.commands()[i].stencilLevel, expected[i].second) << i;
    }
    // The stencil is drawn in the clipping node's space.
    const DrawCommand& push = list.commands()[0];
    // The triangle's first point is (0, 0) in its own space, so after the clipping node's offset
    // it must be at (5, 5).
    EXPECT_EQ(list.vertices()[list.indices()[push.firstIndex]].position, Vec2(5, 5));
}

TEST(SceneRenderer, AnInvertedClipWithAThresholdRaisesTheWorldThenCutsItsShapeOut)
{
    Ref<Sprite> shape = Sprite::createWithTexture(texture("mask"));
    Ref<ClippingNode> clip = ClippingNode::create(shape);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.25f);
    clip->addChild(Sprite::createWithTexture(texture("content")));
    DrawList list;
    SceneRenderer::render(*clip, list);
    using K = DrawCommand::Kind;
    // The first push raises the whole world to level 1, and the pop that follows lowers the shape
    // back to 0. The content is then drawn where the level is still 1, which is outside the shape.
    const std::vector<K> kinds = { K::StencilPush, K::StencilPop, K::Triangles, K::StencilPop };
    ASSERT_EQ(list.commands().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(list.commands()[i].kind, kinds[i]) << i;
    // The world square counts whole; the shape counts where its alpha passes the threshold.
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    // The clip's own threshold of 0.25 must reach only the shape's command; the world square keeps
    // 1.
    EXPECT_EQ(list.commands()[0].alphaThreshold, 1.0f);
    EXPECT_EQ(list.commands()[1].texture, shape->texture().get());
    EXPECT_EQ(list.commands()[1].alphaThreshold, 0.25f);
    EXPECT_EQ(list.commands()[2].stencilLevel, 1);
    // Ending the clip takes the world square back down.
    EXPECT_EQ(list.commands()[3].firstIndex, list.commands()[0].firstIndex);
}

TEST(SceneRenderer, AClippingNodeWithoutAStencilShowsNothing)
{
    Ref<ClippingNode> clip = ClippingNode::create();
    clip->addChild(Sprite::createWithTexture(texture("x")));
    DrawList list;
    SceneRenderer::render(*clip, list);
    // Nothing at all is recorded: the child is not drawn unclipped, and no stencil commands are
    // left behind.
    EXPECT_TRUE(list.commands().empty());
}

TEST(SceneRenderer, ConsecutiveSpritesOfOneAtlasAndBlendAreOneDrawCall)
{
    // 500 sprites over 3 textures and 2 blend modes, in runs of 25: one call per run.
    const Ref<Texture> textures[] = { texture("t0"), texture("t1"), texture("t2") };
    Ref<Node> root = Node::create();
    std::size_t runs = 0;
    for (int i = 0; i < 500; ++i) {
        const int run = i / 25;
        // Texture and blend both change from each run to the next, since neighbouring numbers
        // differ modulo 3 and modulo 2. No two adjacent runs can merge.
        Ref<Sprite> s = Sprite::createWithTexture(textures[run % 3]);
        s->setBlendFunc(run % 2 ? BlendFunc::additive() : BlendFunc::alphaPremultiplied());
        // Spreads the sprites over rows of 40. Position plays no part in batching, so runs may
        // cross from one row to the next.
        s->setPosition(float(i % 40), float(i / 40));
        root->addChild(s);
        // Ends as 499 / 25 + 1 = 20, the number of draw calls expected.
        runs = static_cast<std::size_t>(run) + 1;
    }
    DrawList list;
    SceneRenderer::render(*root, list);
    EXPECT_EQ(list.drawCallCount(), runs);
}

TEST(ColorLayerDraw, OneQuadOfItsSizeInItsColour)
{
    Ref<ColorLayer> layer = ColorLayer::create({ 255, 0, 0, 128 }, { 30, 20 });
    layer->setPosition(5, 5);
    DrawList list;
    SceneRenderer::render(*layer, list);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].position, Vec2(5, 5));
    // The far corner is the position plus the size: 5 + 30 and 5 + 20.
    EXPECT_EQ(list.vertices()[2].position, Vec2(35, 25));
    // The colour is stored premultiplied, so full red at alpha 128 becomes 255 * 128 / 255 = 128.
    EXPECT_EQ(list.vertices()[0].color, (Color4B { 128, 0, 0, 128 }));
    EXPECT_EQ(list.commands()[0].texture, nullptr);
}

} // namespace
