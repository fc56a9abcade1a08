// Sprite::draw: atlas frames (plain, trimmed, rotated), flips and tint, checked by sampling the
// texture where the quad's texture coordinates point.
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks sprite quads without looking at a rendered image. makeAtlas() paints a known picture into
// a small texture, a sprite writes its quad into a DrawList, and sample() maps a point of node
// space through the quad's positions and texture coordinates back to an atlas pixel. Comparing
// that pixel with pictureColour() tests geometry and texture coordinates together. The later tests
// read the vertices and commands directly for the transform, the tint and the sprite without a
// texture.
constexpr int kAtlas = 16;
constexpr int kPicW = 5, kPicH = 3;

// A colour that names the picture pixel (x, y), y counted from the top.
Color4B pictureColour(int x, int y)
{
    // Adding 1 keeps red and green above zero, so even pixel (0, 0), which is (1, 1, 7, 255),
    // differs from the empty atlas. Pixel (4, 2) gives (41, 21, 7, 255).
    return { static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(10 * y + 1), 7, 255 };
}

// The picture stored twice: as it is at (1, 1), and turned 90 degrees clockwise at (8, 2)
// (3 wide, 5 high), the way atlas packers store rotated frames.
Ref<Texture> makeAtlas()
{
    // Zero fill makes the space around the two copies transparent black, so a sample that misses
    // the picture cannot match.
    std::vector<std::uint8_t> px(kAtlas * kAtlas * 4, 0);
    auto put = [&](int x, int y, Color4B c) {
        std::uint8_t* p = &px[(y * kAtlas + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < kPicH; ++y) {
        for (int x = 0; x < kPicW; ++x) {
            put(1 + x, 1 + y, pictureColour(x, y));
            // A clockwise turn makes picture row y a column, counted from the right, and column x
            // a row. The top-left pixel lands at (10, 2), the bottom-left at (8, 2) and the
            // top-right at (10, 6).
            put(8 + (kPicH - 1 - y), 2 + x, pictureColour(x, y));
        }
    }
    return makeRef<Texture>("memory:atlas", Size { kAtlas, kAtlas }, std::move(px));
}

// The atlas pixel that the quad shows at a point of node space (the quad is a rectangle).
Color4B sample(const Texture& atlas, const DrawList& list, Vec2 at)
{
    // Relies on the corner order bottom-left, bottom-right, top-right, top-left, which
    // TheQuadFollowsTheWorldTransform pins down.
    const auto& v = list.vertices();
    const Vertex &bl = v[0], &br = v[1], &tl = v[3];
    const float fx = (at.x - bl.position.x) / (br.position.x - bl.position.x);
    const float fy = (at.y - bl.position.y) / (tl.position.y - bl.position.y);
    // EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(fx > 0 && fx < 1 && fy > 0 && fy < 1) << "outside the quad at " << at.x << "," << at.y;
    // Three corners are enough to interpolate, and the sum also works for rotated frames, where a
    // step right in the node is a step down or up in the atlas. In the plain case (0.5, 0.5) gives
    // uv (1.5, 3.5) / 16, which is atlas pixel (1, 3), or picture pixel (0, 2).
    const Vec2 uv = bl.uv + (br.uv - bl.uv) * fx + (tl.uv - bl.uv) * fy;
    const int x = static_cast<int>(std::floor(uv.x * kAtlas)), y = static_cast<int>(std::floor(uv.y * kAtlas));
    const std::uint8_t* p = &atlas.pixels()[(y * kAtlas + x) * 4];
    return { p[0], p[1], p[2], p[3] };
}

struct FrameCase {
    std::string name;
    bool rotated;
    Size original; // untrimmed size
    // Measured from the centred position, y up. With { 1, -1 } in a 9 x 7 original, the 5 x 3
    // picture starts at (2 + 1, 2 - 1) = (3, 1).
    Vec2 offset;
    bool flipX, flipY;

    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

class SpriteFrames : public testing::TestWithParam<FrameCase> { };

TEST_P(SpriteFrames, EveryPicturePixelLandsWhereTheFrameSays)
{
    const FrameCase& c = GetParam();
    const Ref<Texture> atlas = makeAtlas();
    SpriteFrame frame;
    frame.textureFile = atlas->path();
    // The rectangle keeps the upright size, 5 x 3, for the rotated frame too, although that copy
    // covers 3 x 5 atlas pixels.
    frame.rect = c.rotated ? Rect(8, 2, kPicW, kPicH) : Rect(1, 1, kPicW, kPicH);
    frame.rotated = c.rotated;
    frame.offset = c.offset;
    frame.originalSize = c.original;
    Ref<Sprite> sprite = Sprite::createWithTexture(atlas);
    sprite->setSpriteFrame(frame);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    ASSERT_EQ(sprite->contentSize(), c.original);

    DrawList list;
    sprite->draw(list, DrawState {});
    ASSERT_EQ(list.vertices().size(), 4u);
    // The trimmed picture's bottom-left corner in the untrimmed picture.
    const float x0 = (c.original.width - kPicW) / 2 + c.offset.x;
    const float y0 = (c.original.height - kPicH) / 2 + c.offset.y;
    for (int y = 0; y < kPicH; ++y) {
        for (int x = 0; x < kPicW; ++x) {
            // Picture rows count down while node space counts up, so row 0 is the highest. The
            // half aims at the pixel's centre, away from the quad's edges and from rounding at
            // pixel borders.
            Vec2 at { x0 + x + 0.5f, y0 + (kPicH - 1 - y) + 0.5f };
            // Mirrors within the untrimmed size, so the trim offset is mirrored as well: in the
            // flipped_x case x = 3.5 becomes 9 - 3.5 = 5.5.
            if (c.flipX)
                at.x = c.original.width - at.x;
            if (c.flipY)
                at.y = c.original.height - at.y;
            EXPECT_EQ(sample(*atlas, list, at), pictureColour(x, y)) << "picture pixel " << x << "," << y;
        }
    }
}

// The flipped cases have a non-zero offset, so mirroring about the trimmed picture's own centre
// would fail. The names become parts of test names and must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, SpriteFrames,
    testing::Values(FrameCase { "plain", false, { kPicW, kPicH }, {}, false, false },
        FrameCase { "rotated", true, { kPicW, kPicH }, {}, false, false },
        FrameCase { "trimmed", false, { 9, 7 }, { 1, -1 }, false, false },
        FrameCase { "rotated_trimmed", true, { 9, 7 }, { -1, 1 }, false, false },
        FrameCase { "flipped_x", false, { 9, 7 }, { 1, -1 }, true, false },
        FrameCase { "flipped_y", false, { 9, 7 }, { 1, -1 }, false, true },
        FrameCase { "rotated_flipped_both", true, { 9, 7 }, { 1, 1 }, true, true }),
    [](const testing::TestParamInfo<FrameCase>& p) { return p.param.name; });

TEST(SpriteDraw, ATextureSubRectangleShowsOnlyThatRegion)
{
    const Ref<Texture> atlas = makeAtlas();
    Ref<Sprite> sprite = Sprite::createWithTexture(atlas, Rect(2, 1, 3, 2)); // picture x 1..3, y 0..1
    DrawList list;
    sprite->draw(list, DrawState {});
    EXPECT_EQ(sprite->contentSize(), Size(3, 2));
    // Node y points up, so (0.5, 1.5) is the top-left pixel of the 3 x 2 quad and (2.5, 0.5) the
    // bottom-right one.
    EXPECT_EQ(sample(*atlas, list, { 0.5f, 1.5f }), pictureColour(1, 0));
    EXPECT_EQ(sample(*atlas, list, { 2.5f, 0.5f }), pictureColour(3, 1));
}

TEST(SpriteDraw, TheQuadFollowsTheWorldTransform)
{
    Ref<Sprite> sprite = Sprite::createWithTexture(makeAtlas(), Rect(0, 0, 4, 2));
    DrawState state;
    // Scaling applies first, then the translation: corner (4, 2) becomes (8, 6), then (18, 26).
    // The other order would give (28, 66).
    state.transform = AffineTransform::translation(10, 20) * AffineTransform::scaling(2, 3);
    DrawList list;
    sprite->draw(list, state);
    const auto& v = list.vertices();
    EXPECT_EQ(v[0].position, Vec2(10, 20));
    EXPECT_EQ(v[1].position, Vec2(18, 20));
    EXPECT_EQ(v[2].position, Vec2(18, 26));
    EXPECT_EQ(v[3].position, Vec2(10, 26));
}

TEST(SpriteDraw, TintAndOpacityArePremultipliedIntoEveryCorner)
{
    Ref<Sprite> sprite = Sprite::createWithTexture(makeAtlas());
    const DrawState state { AffineTransform::identity(), { 255, 128, 0 }, 128 };
    DrawList list;
    sprite->draw(list, state);
    // Red is 255 * 128 / 255 = 128, green 128 * 128 / 255 = 64 after rounding, and alpha is the
    // opacity itself.
    for (const Vertex& v : list.vertices())
        EXPECT_EQ(v.color, (Color4B { 128, 64, 0, 128 }));
    // The colours already contain alpha, so a blend that multiplied by source alpha again would
    // darken the sprite.
    EXPECT_EQ(list.commands().at(0).blend, BlendFunc::alphaPremultiplied());
}

TEST(SpriteDraw, ASpriteWithoutAPictureDrawsNothing)
{
    DrawList list;
    Sprite::create()->draw(list, DrawState {});
    EXPECT_TRUE(list.commands().empty());
}

} // namespace
