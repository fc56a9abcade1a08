// Whole scenes drawn through the GL renderer: tinted and additive sprites from picture files, a
// polygon clip, a rotated atlas frame against its unrotated twin, and the fade between scenes.
#include "GlTestSupport.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using bttest::expectNear;
using bttest::kWindowSize;
using bttest::pixelAt;

namespace {

// Each test builds a node tree, has it flattened into a fresh DrawList, draws that over an opaque
// black background and checks the pixels read back. Pictures and the atlas are written to the
// scratch data folder first, because sprites load them by file name. Pixel rows count upwards from
// the bottom, as node positions do. The atlas and fade tests also use the process-wide
// SpriteFrameCache and Director, so they end by removing their frames or resetting the director.
std::vector<std::uint8_t> drawScene(DesktopWindow& window, const Node& root)
{
    DrawList list;
    SceneRenderer::render(root, list);
    window.render(list, { 0, 0, 0, 1 });
    return window.readPixels();
}

// A picture of one colour, written once into the scratch data folder.
std::string solidPicture(const std::string& name, int size, Color4B c)
{
    // The name is handed back so that the call can be nested inside spriteAt, which makes sure the
    // file exists before it is loaded.
    bttest::writePicture(name, size, size, bttest::solidPixels(size, size, c));
    return name;
}

// An ASSERT cannot be used in a function that returns a value, so a failed load is recorded here
// and a null sprite is returned. Callers must ASSERT on the result before using it.
Ref<Sprite> spriteAt(const std::string& file, float x, float y)
{
    Ref<Sprite> sprite = Sprite::createWithFile(file);
    EXPECT_TRUE(sprite) << file;
    if (sprite)
        sprite->setPosition(x, y);
    return sprite;
}

TEST(ScenePixels, ATintedSpriteHasTheMultipliedColour)
{
    GL_WINDOW_OR_SKIP(window);
    Ref<Node> root = Node::create();
    Ref<Sprite> sprite = spriteAt(solidPicture("scene/tint.png", 16, { 200, 100, 50, 255 }), 32, 32);
    ASSERT_TRUE(sprite);
    // The tint multiplies channel by channel: 200 * 128 / 255 is about 100, 100 * 255 / 255 stays
    // 100, and 50 * 0 is 0.
    sprite->setColor({ 128, 255, 0 });
    root->addChild(sprite);
    expectNear(pixelAt(drawScene(*window, *root), 32, 32), { 100, 100, 0, 255 });
    // A tinted parent tints its children too.
    root->setColor({ 255, 128, 255 });
    // The parent's 128 halves only the green that the sprite's own tint left, 100 * 128 / 255 =
    // 50. The sprite keeps its tint, so both multiply.
    expectNear(pixelAt(drawScene(*window, *root), 32, 32), { 100, 50, 0, 255 });
}

TEST(ScenePixels, AdditiveBlendingBrightens)
{
    GL_WINDOW_OR_SKIP(window);
    Ref<Node> root = Node::create();
    root->addChild(ColorLayer::create({ 100, 100, 100, 255 }, { 64, 64 }));
    Ref<Sprite> glow = spriteAt(solidPicture("scene/glow.png", 16, { 80, 40, 20, 255 }), 16, 32);
    // Loads the picture that the line above has just written, so the two lines must stay in this
    // order.
    Ref<Sprite> plain = spriteAt("scene/glow.png", 48, 32);
    ASSERT_TRUE(glow && plain);
    glow->setBlendFunc(BlendFunc::additive());
    root->addChild(glow);
    root->addChild(plain);
    const auto frame = drawScene(*window, *root);
    // Additive blending sums sprite and layer: 80 + 100, 40 + 100 and 20 + 100. The plain sprite
    // is opaque and replaces the layer, and the third point lies outside both sprites.
    expectNear(pixelAt(frame, 16, 32), { 180, 140, 120, 255 });
    expectNear(pixelAt(frame, 48, 32), { 80, 40, 20, 255 });
    expectNear(pixelAt(frame, 32, 60), { 100, 100, 100, 255 });
}

TEST(ScenePixels, APolygonStencilLeavesPixelsOutsideItUntouched)
{
    GL_WINDOW_OR_SKIP(window);
    Ref<Node> root = Node::create();
    root->addChild(ColorLayer::create({ 0, 0, 255, 255 }, { 64, 64 }));
    // A diamond around the window centre, drawn in the clipping node's space.
    Ref<DrawNode> stencil = DrawNode::create();
    // The diamond's centre is (16, 16) with a reach of 16. The clipping node's position of (16,
    // 16) moves it to the window point (32, 32).
    const Vec2 diamond[] = { { 16, 0 }, { 32, 16 }, { 16, 32 }, { 0, 16 } };
    stencil->drawPolygon(diamond, { 1, 1, 1, 1 });
    Ref<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setPosition(16, 16);
    // In window space this layer starts at (16, 16) and is 64 wide, so it covers the whole
    // diamond. Red is therefore missing only where the stencil cuts it.
    clip->addChild(ColorLayer::create({ 255, 0, 0, 255 }, { 64, 64 }));
    root->addChild(clip);
    const auto frame = drawScene(*window, *root);
    int inside = 0;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            // Distances are taken from pixel centres, hence the half. The diamond is where dx + dy
            // is at most 16; the band from 15 to 17 goes unchecked, because edge pixels may fall
            // either way. Pixel (16, 32) gives 15.5 + 0.5 = 16 and is skipped.
            const float dx = std::abs(x + 0.5f - 32), dy = std::abs(y + 0.5f - 32);
            const Color4B p = pixelAt(frame, x, y);
            if (dx + dy > 17) {
                ASSERT_EQ(p, (Color4B { 0, 0, 255, 255 })) << "outside at " << x << "," << y;
            } else if (dx + dy < 15) {
                ASSERT_EQ(p, (Color4B { 255, 0, 0, 255 })) << "inside at " << x << "," << y;
                ++inside;
            }
        }
    }
    // Guards against a loop that checks next to nothing. With the whole diamond in the window,
    // each quarter has 105 pixels below 15, so 420 are expected.
    EXPECT_GT(inside, 300);
}

// An atlas with one picture stored twice, as it is and turned clockwise, and its plist.
void writeTwinAtlas()
{
    constexpr int size = 32, w = 9, h = 5;
    std::vector<std::uint8_t> px(size * size * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red encodes the column and green the row, so each of the 45 pixels has its own
            // colour and a swapped or mirrored one shows up. The largest values are 25 * 8 = 200
            // and 50 * 4 = 200, which fit a byte.
            const std::uint8_t c[4]
                = { static_cast<std::uint8_t>(25 * x), static_cast<std::uint8_t>(50 * y), 200, 255 };
            std::copy(c, c + 4, &px[((2 + y) * size + 2 + x) * 4]);
            // Turning clockwise sends column x to row x and row y to column h - 1 - y. The top
            // left pixel (0, 0) lands at (24, 12) and the bottom left (0, 4) at (20, 12), so the
            // block is 5 wide and 9 high. The plist still gives the unturned size, {9,5}.
            std::copy(c, c + 4, &px[((12 + x) * size + 20 + (h - 1 - y)) * 4]);
        }
    }
    bttest::writePicture("scene/twins.png", size, size, px);
    // The temporary stream closes at the end of this statement, so the plist is complete on disk
    // before it is loaded.
    std::ofstream(bttest::scratchData() / "scene/twins.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>twin.png</key><dict><key>frame</key><string>{{2,2},{9,5}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{9,5}</string></dict>
<key>twin_rotated.png</key><dict><key>frame</key><string>{{20,12},{9,5}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><true/><key>sourceSize</key><string>{9,5}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>twins.png</string></dict>
</dict></plist>
)";
}

TEST(ScenePixels, ARotatedAtlasFrameDrawsTheSamePixelsAsItsUnrotatedTwin)
{
    GL_WINDOW_OR_SKIP(window);
    writeTwinAtlas();
    ASSERT_TRUE(SpriteFrameCache::instance().addFrames("scene/twins.plist"));
    std::vector<std::uint8_t> frames[2];
    const char* names[] = { "twin.png", "twin_rotated.png" };
    for (int i = 0; i < 2; ++i) {
        Ref<Sprite> sprite = Sprite::createWithFrameName(names[i]);
        ASSERT_TRUE(sprite) << names[i];
        // Each picture pixel covers 3 x 3 window pixels; the middle one samples its centre.
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition(10, 20);
        sprite->setScale(3);
        Ref<Node> root = Node::create();
        root->addChild(sprite);
        frames[i] = drawScene(*window, *root);
    }
    SpriteFrameCache::instance().removeFrames("scene/twins.plist");
    for (int py = 0; py < 5; ++py) {
        for (int px = 0; px < 9; ++px) {
            // Picture rows count down while window rows count up, so row 0 is drawn highest: py =
            // 0 gives y = 20 + 12 + 1 = 33 and py = 4 gives 21. The final + 1 picks the middle of
            // the 3 x 3 block.
            const int x = 10 + px * 3 + 1, y = 20 + (4 - py) * 3 + 1;
            const auto expected
                = Color4B { static_cast<std::uint8_t>(25 * px), static_cast<std::uint8_t>(50 * py), 200, 255 };
            EXPECT_EQ(pixelAt(frames[0], x, y), expected) << "twin at " << px << "," << py;
            EXPECT_EQ(pixelAt(frames[1], x, y), expected) << "rotated at " << px << "," << py;
        }
    }
}

TEST(ScenePixels, TheFadeIsHalfDarkHalfwayToTheSwap)
{
    GL_WINDOW_OR_SKIP(window);
    Director& director = Director::instance();
    director.reset();
    auto whiteScene = [] {
        Ref<Scene> scene = Scene::create();
        scene->addChild(ColorLayer::create({ 255, 255, 255, 255 }, { 64, 64 }));
        return scene;
    };
    director.runWithScene(whiteScene());
    // Steps of zero length use up no fade time, so the times below count from exactly 0.
    director.step(0);
    director.replaceScene(whiteScene(), 1.0f, Color3B::black());
    director.step(0); // the fade starts
    ASSERT_NE(director.transition(), nullptr);
    struct Point {
        float dt;
        int grey;
    };
    // 0.25 s: halfway to full dark; 0.5 s: dark; 0.75 s: halfway back.
    for (const Point p : { Point { 0.25f, 128 }, Point { 0.25f, 0 }, Point { 0.25f, 128 } }) {
        // The steps add up, to 0.25, 0.5 and 0.75 s of a fade of 1 s. At 0.25 s white is at half
        // strength, 127.5, which the tolerance of 3 absorbs.
        director.step(p.dt);
        ASSERT_NE(director.runningScene(), nullptr);
        const auto grey = static_cast<std::uint8_t>(p.grey);
        expectNear(pixelAt(drawScene(*window, *director.runningScene()), 32, 32), { grey, grey, grey, 255 }, 3);
    }
    // This step completes the full second, after which the transition is gone and the new scene
    // shows at full brightness.
    director.step(0.25f);
    EXPECT_EQ(director.transition(), nullptr);
    expectNear(pixelAt(drawScene(*window, *director.runningScene()), 32, 32), { 255, 255, 255, 255 });
    director.reset();
}

} // namespace
