// DrawList: which quads merge into one draw call, stencil levels, premultiplied colours.
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Quads, triangles and stencil brackets are fed straight into a DrawList, without a window, and
// the commands, vertices and indices it collects are checked. A table of cases covers when
// neighbouring quads share a command, and one long sequence covers nested stencils. Textures are
// told apart by address, so they need only a name and a size. The last test leaves the list aside
// and checks how a DrawState works out a vertex colour.
QuadVertices unitQuad(Color4B color = { 255, 255, 255, 255 })
{
    return { Vertex { { 0, 0 }, { 0, 1 }, color }, Vertex { { 1, 0 }, { 1, 1 }, color },
        Vertex { { 1, 1 }, { 1, 0 }, color }, Vertex { { 0, 1 }, { 0, 0 }, color } };
}

struct Item {
    int texture; // index into the fixture's textures, -1 for none
    BlendFunc blend;
};

// One row of the merge table. The name also becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique.
struct MergeCase {
    std::string name;
    std::vector<Item> items;
    std::size_t drawCalls;

    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
};

class DrawListMerge : public testing::TestWithParam<MergeCase> { };

TEST_P(DrawListMerge, ConsecutiveQuadsWithTheSameTextureAndBlendShareADrawCall)
{
    // Declared before the list, so the textures outlive the pointers it holds.
    const Texture a("a.png", { 8, 8 }), b("b.png", { 8, 8 });
    const Texture* textures[] = { &a, &b };
    DrawList list;
    for (const Item& item : GetParam().items)
        list.addQuad(item.texture < 0 ? nullptr : textures[item.texture], item.blend, unitQuad());
    EXPECT_EQ(list.drawCallCount(), GetParam().drawCalls);
    // Merging saves commands, not geometry: three merged quads still make 12 vertices and 18
    // indices.
    EXPECT_EQ(list.vertices().size(), GetParam().items.size() * 4);
    EXPECT_EQ(list.indices().size(), GetParam().items.size() * 6);
    // The commands cover every index once, in order.
    std::uint32_t next = 0;
    // Each command must start where the one before it ended, so there is no gap or overlap. In
    // back_and_forth the commands start at 0, 6 and 12, and next ends at 18.
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
    }
    EXPECT_EQ(next, list.indices().size());
}

constexpr BlendFunc kAlpha = BlendFunc::alphaPremultiplied();
constexpr BlendFunc kAdd = BlendFunc::additive();

// A quad can join only the command directly before it. In back_and_forth the third quad has the
// first one's texture but stays separate, since joining would draw it before the second.
INSTANTIATE_TEST_SUITE_P(Rules, DrawListMerge,
    testing::Values(MergeCase { "same", { { 0, kAlpha }, { 0, kAlpha }, { 0, kAlpha } }, 1 },
        MergeCase { "texture_changes", { { 0, kAlpha }, { 1, kAlpha } }, 2 },
        MergeCase { "blend_changes", { { 0, kAlpha }, { 0, kAdd } }, 2 },
        MergeCase { "back_and_forth", { { 0, kAlpha }, { 1, kAlpha }, { 0, kAlpha } }, 3 },
        MergeCase { "untextured", { { -1, kAlpha }, { -1, kAlpha } }, 1 },
        MergeCase { "untextured_then_textured", { { -1, kAlpha }, { 0, kAlpha } }, 2 },
        // With premultiplied colours, source alpha and one are the same factor.
        MergeCase { "source_alpha_is_one", { { 0, kAlpha }, { 0, BlendFunc::alphaNonPremultiplied() } }, 1 },
        MergeCase { "source_alpha_additive", { { 0, kAdd }, { 0, { BlendFunc::kSrcAlpha, BlendFunc::kOne } } }, 1 }),
    [](const testing::TestParamInfo<MergeCase>& p) { return p.param.name; });

TEST(DrawList, TrianglesIndexTheirOwnVertices)
{
    DrawList list;
    // This quad takes vertices 0 to 3, so the triangles' own indices must be shifted by 4: 0, 1,
    // 2, 1, 3, 2 become 4, 5, 6, 5, 7, 6. With an empty list a missing shift would go unnoticed.
    list.addQuad(nullptr, kAlpha, unitQuad());
    const Vertex tri[] = { { { 0, 0 }, {}, {} }, { { 4, 0 }, {}, {} }, { { 0, 4 }, {}, {} }, { { 4, 4 }, {}, {} } };
    const std::uint32_t indices[] = { 0, 1, 2, 1, 3, 2 };
    list.addTriangles(nullptr, kAlpha, tri, indices);
    ASSERT_EQ(list.drawCallCount(), 1u);
    ASSERT_EQ(list.indices().size(), 12u);
    // The first six indices belong to the quad. Comparing positions through the indices checks the
    // shift without fixing how vertices are numbered.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.vertices()[list.indices()[6 + i]].position, tri[indices[i]].position);
}

TEST(DrawList, StencilShapesDrawNothingAndNest)
{
    const Texture a("a.png", { 8, 8 }), b("b.png", { 8, 8 });
    DrawList list;
    using K = DrawCommand::Kind;
    list.addQuad(&a, kAlpha, unitQuad());
    list.beginStencil();
    list.addQuad(&a, kAlpha, unitQuad()); // must not join the quad before it
    // A second texture splits this stencil shape into two push commands, both at level 1, so its
    // pop has to replay two commands as well.
    list.addQuad(&b, kAlpha, unitQuad());
    list.endStencil();
    list.addQuad(&a, kAlpha, unitQuad());
    list.beginStencil();
    list.addQuad(nullptr, kAlpha, unitQuad());
    list.endStencil();
    EXPECT_EQ(list.stencilDepth(), 2);
    list.addQuad(&a, kAlpha, unitQuad());
    // Pops close the innermost stencil first, so this one takes back level 2 and the next quad is
    // drawn at level 1 again.
    list.popStencil();
    list.addQuad(&a, kAlpha, unitQuad());
    list.popStencil();
    list.addQuad(&a, kAlpha, unitQuad());
    EXPECT_EQ(list.stencilDepth(), 0);

    struct Expected {
        K kind;
        const Texture* texture;
        int level;
    };
    // Pushes and pops carry the level they open or close, and triangles the level they are drawn
    // at. The quads at entries 3 and 7 share texture and level but stay apart, because the inner
    // stencil lies between them.
    const std::vector<Expected> expected
        = { { K::Triangles, &a, 0 }, { K::StencilPush, &a, 1 }, { K::StencilPush, &b, 1 }, { K::Triangles, &a, 1 },
              { K::StencilPush, nullptr, 2 }, { K::Triangles, &a, 2 }, { K::StencilPop, nullptr, 2 },
              { K::Triangles, &a, 1 }, { K::StencilPop, &a, 1 }, { K::StencilPop, &b, 1 }, { K::Triangles, &a, 0 } };
    ASSERT_EQ(list.commands().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.commands()[i].kind, expected[i].kind);
        EXPECT_EQ(list.commands()[i].texture, expected[i].texture);
        EXPECT_EQ(list.commands()[i].stencilLevel, expected[i].level);
    }
    // A pop redraws exactly the triangles of its push.
    EXPECT_EQ(list.commands()[6].firstIndex, list.commands()[4].firstIndex);
    // Entries 8 and 9 undo entries 1 and 2 in the order they were pushed, so the last pop matches
    // the second push.
    EXPECT_EQ(list.commands()[9].firstIndex, list.commands()[2].firstIndex);
    EXPECT_EQ(list.commands()[9].indexCount, list.commands()[2].indexCount);
    // Only the Triangles commands count, entries 0, 3, 5, 7 and 10; the six pushes and pops do
    // not.
    EXPECT_EQ(list.drawCallCount(), 5u);
}

TEST(DrawState, VertexColourIsPremultipliedTintTimesOpacity)
{
    // The first pair is the state's own colour and opacity, the second pair is what the caller
    // passes to vertexColor. Both multiply, and the resulting alpha then scales the colour
    // channels too.
    struct Case {
        Color3B color;
        std::uint8_t opacity;
        Color3B tint;
        std::uint8_t alpha;
        Color4B expected;
    };
    // Two half opacities give 128 * 128 / 255 = 64, and white scaled by that alpha is 64 in every
    // channel. With alpha 0 the colour vanishes as well, whatever the tint.
    const Case cases[] = {
        { { 255, 255, 255 }, 255, { 255, 255, 255 }, 255, { 255, 255, 255, 255 } },
        { { 255, 128, 0 }, 255, { 255, 255, 255 }, 255, { 255, 128, 0, 255 } },
        { { 255, 255, 255 }, 128, { 255, 255, 255 }, 255, { 128, 128, 128, 128 } },
        { { 200, 100, 50 }, 255, { 128, 255, 0 }, 255, { 100, 100, 0, 255 } },
        { { 255, 255, 255 }, 255, { 255, 0, 255 }, 0, { 0, 0, 0, 0 } },
        { { 255, 255, 255 }, 128, { 255, 255, 255 }, 128, { 64, 64, 64, 64 } },
    };
    for (const Case& c : cases) {
        const DrawState state { AffineTransform::identity(), c.color, c.opacity };
        EXPECT_EQ(state.vertexColor(c.tint, c.alpha), c.expected);
    }
}

} // namespace
