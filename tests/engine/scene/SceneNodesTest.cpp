// Sprites, batches, clipping nodes and draw nodes: what they take from their pictures, what they
// accept as children, and how a stencil follows its clipping node.
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Checks sprites, batches, clipping nodes and draw nodes through their public state, without
// looking at drawn pixels. Textures are either made in memory with a given size or loaded from a
// picture written to a temporary folder, and captured log lines show what was reported. The
// stencil test alone needs a running scene, which it steps to see whether timers fire. Both the
// Director and the texture cache are process-wide, so they are emptied after each test.
class SceneNodesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The scene goes first, so its nodes are released before the cache is emptied. Without the
        // second call, a picture loaded by one test would still be found by the next.
        Director::instance().reset();
        TextureCache::instance().clear();
    }
};

TEST_F(SceneNodesTest, SpriteTakesSizeAndAnchorFromItsFrame)
{
    SpriteFrame frame;
    frame.textureFile = "sheet.png";
    frame.rect = {10, 20, 30, 40};
    // Larger than the 30 by 40 rect, as for a picture whose empty border was cut off in the sheet.
    // The sprite takes its size from here, so layout sees the whole picture.
    frame.originalSize = {50, 60};
    frame.anchor = {0.25f, 1};
    frame.hasAnchor = true;
    log::Capture capture; // sheet.png is not on disk
    const Ref<Sprite> sprite = Sprite::createWithFrame(frame);
    EXPECT_EQ(sprite->contentSize(), Size(50, 60));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.25f, 1));
    // An unknown name is refused and the sprite keeps the frame it had; the factory below has no
    // sprite to keep and returns null.
    EXPECT_FALSE(sprite->setSpriteFrame("no such frame"));
    EXPECT_EQ(sprite->contentSize(), Size(50, 60));
    EXPECT_EQ(Sprite::createWithFrameName("no such frame"), nullptr);

    // The size comes from the constructor's argument, so pic.png need not exist.
    const Ref<Sprite> whole = Sprite::createWithTexture(makeRef<Texture>("pic.png", Size(64, 32)));
    EXPECT_EQ(whole->contentSize(), Size(64, 32));
    EXPECT_EQ(whole->anchorPoint(), Vec2(0.5f, 0.5f));
    // A new rect changes the content size as well, but the sprite stays on the same texture.
    whole->setTextureRect({8, 8, 16, 4});
    EXPECT_EQ(whole->contentSize(), Size(16, 4));
    EXPECT_EQ(whole->spriteFrame().textureFile, "pic.png");
}

TEST_F(SceneNodesTest, BatchNeedsItsTextureAndWarnsAboutForeignChildren)
{
    const support::TempDataFolder data("brushtrail-batch");
    // A whole 256 x 128 picture: the cache decodes what it loads.
    support::writeFilledPng(data.place("sheet.png"), 256, 128, 0);

    log::Capture capture;
    EXPECT_EQ(SpriteBatchNode::create("missing.png"), nullptr);
    EXPECT_TRUE(capture.contains("missing.png"));
    const Ref<SpriteBatchNode> batch = SpriteBatchNode::create("sheet.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->texture()->size(), Size(256, 128));
    // The missing picture has already logged something, so the checks below count from here:
    // nothing for a sprite on the batch's own texture, then one line each for a sprite on another
    // texture and for a plain node. Both are warned about but still added.
    const std::size_t lines = capture.lines().size();
    batch->addChild(Sprite::createWithTexture(batch->texture(), {0, 0, 16, 16}));
    EXPECT_EQ(capture.lines().size(), lines);
    batch->addChild(Sprite::createWithTexture(makeRef<Texture>("other.png", Size(8, 8))));
    batch->addChild(Node::create());
    EXPECT_EQ(capture.lines().size(), lines + 2);
    EXPECT_EQ(batch->children().size(), 3u);
}

TEST_F(SceneNodesTest, StencilRunsOnlyWhileItsClippingNodeRuns)
{
    const Ref<Scene> scene = Scene::create();
    Director::instance().runWithScene(scene);
    const Ref<DrawNode> stencil = DrawNode::create();
    int ticks = 0;
    stencil->schedule([&](float) { ++ticks; }, "t", 0);
    const Ref<ClippingNode> clip = ClippingNode::create(stencil);
    // The clipping node is not in the scene yet, so its stencil's timer must not run.
    Director::instance().step();
    EXPECT_EQ(ticks, 0);
    // The stencil enters along with its clipping node, before any step.
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    Director::instance().step();
    EXPECT_EQ(ticks, 1);
    // A new stencil takes over at once; the old one stops.
    const Ref<DrawNode> replacement = DrawNode::create();
    clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
}

TEST_F(SceneNodesTest, DrawNodeKeepsShapesInOrder)
{
    const Ref<DrawNode> node = DrawNode::create();
    const Vec2 line[] = {{0, 0}, {1, 1}};
    node->drawPolygon(line, Color4F{}); // fewer than three corners: no polygon
    node->drawSolidRect({0, 0}, {10, 5}, Color4F{1, 0, 0, 1});
    node->drawSegment({0, 0}, {3, 4}, 2, Color4F{});
    node->drawDot({1, 2}, 3, Color4F{});
    // Stops the test on a wrong count, since the checks below index the list. The refused polygon
    // leaves no gap, so the rectangle is shape 0.
    ASSERT_EQ(node->shapes().size(), 3u);
    EXPECT_EQ(node->shapes()[0].points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    EXPECT_EQ(node->shapes()[1].kind, DrawNode::Shape::Kind::Segment);
    EXPECT_EQ(node->shapes()[2].kind, DrawNode::Shape::Kind::Dot);
    node->clear();
    EXPECT_TRUE(node->shapes().empty());
}

} // namespace
