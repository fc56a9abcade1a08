// The TrueType label node: creation from the data folder, missing fonts, size, picture and drawing.
#include "TextTestData.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Label;
using engine::Ref;
using engine::text::Font;

// Builds TrueType labels and judges them by the picture they produce as well as by their reported
// sizes. Two helpers read the alpha channel of a label's texture and place its pixels in node
// space through the texture rectangle: one weighs the ink inside and outside the content box, the
// other finds the ink's bounds. The tests use them to see what outlines and shadows do, and check
// separately when the picture is rebuilt and how it is drawn. Both helpers need a label with a
// picture, so they cannot take one with empty text.
Ref<Label> dejaVuLabel(std::string_view text, float size = 24)
{
    return Label::createWithFont(text, Font::loadFile(texttest::kDejaVu, size));
}

// Sum of the picture's alpha that lands inside the label's content rectangle, and outside it.
struct InkSplit {
    // Counted in alpha units, so one fully opaque pixel adds 255 and a soft edge pixel adds less.
    long inside = 0;
    long outside = 0;
};

InkSplit inkSplit(const Label& label)
{
    InkSplit split;
    const engine::Texture& texture = *label.texture();
    const engine::Rect rect = label.textureRect();
    const engine::Rect content{{0, 0}, label.contentSize()};
    const int width = int(texture.size().width), height = int(texture.size().height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // Pixels are four bytes each, stored row by row, with alpha as the last byte.
            const int a = texture.pixels()[(std::size_t(py) * width + px) * 4 + 3];
            // Row 0 is the top of the picture while node space runs up, so y is taken down from
            // maxY. With minX = -2 and maxY = 30, pixel (0, 0) has its centre at (-1.5, 29.5).
            // Testing centres keeps pixels that touch the content's edge from being counted on the
            // wrong side.
            const engine::Vec2 centre{rect.minX() + float(px) + 0.5f, rect.maxY() - float(py) - 0.5f};
            (content.contains(centre) ? split.inside : split.outside) += a;
        }
    return split;
}

// The rectangle of node space that the picture's inked pixels cover.
engine::Rect inkBounds(const Label& label)
{
    const engine::Texture& texture = *label.texture();
    const engine::Rect rect = label.textureRect();
    const int width = int(texture.size().width), height = int(texture.size().height);
    // The bounds start inside out so that the first inked pixel sets all four. The picture must
    // hold some ink, or the returned size would be negative.
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (texture.pixels()[(std::size_t(py) * width + px) * 4 + 3] > 0) {
                x0 = std::min(x0, px);
                x1 = std::max(x1, px + 1);
                y0 = std::min(y0, py);
                y1 = std::max(y1, py + 1);
            }
    // x1 and y1 lie one past the last inked pixel, so the differences are full widths. The largest
    // row is the lowest in node space, which is why y1 gives the bottom edge.
    return {rect.minX() + float(x0), rect.maxY() - float(y1), float(x1 - x0), float(y1 - y0)};
}

TEST(Label, IsMadeFromAFontInTheDataFolder)
{
    const texttest::ScratchDataFolder data;
    data.copy(texttest::kDejaVu, "locale/fonts/en/fontr1.ttf");
    const auto label = Label::create("Loading.....", "locale/fonts/en/fontr1.ttf", 18);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "Loading.....");
    EXPECT_EQ(label->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_GT(label->contentSize().width, 50);
    EXPECT_GT(label->contentSize().height, 15);
    EXPECT_GT(inkSplit(*label).inside, 0);
}

TEST(Label, AMissingFontGivesNoLabelAndOneLogLine)
{
    const texttest::ScratchDataFolder data;
    engine::log::Capture capture;
    EXPECT_FALSE(Label::create("p12", "locale/fonts/kr/label-missing.ttf", 35));
    EXPECT_FALSE(Label::create("p12", "locale/fonts/kr/label-missing.ttf", 20));
    EXPECT_FALSE(Label::createWithFont("p12", nullptr));
    // Two sizes of the same missing file share one log line, and the null font adds none.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("locale/fonts/kr/label-missing.ttf"));
}

struct ScriptLabel {
    const char* name;
    // A pointer, so the path is read when the test body runs and not while the parameter table is
    // being built.
    const std::string* fontFile;
    const char* text;
};

class ScriptLabelInk : public testing::TestWithParam<ScriptLabel> {};

TEST_P(ScriptLabelInk, PutsItsInkInsideItsBox)
{
    const auto label = Label::createWithFont(GetParam().text, Font::loadFile(*GetParam().fontFile, 30));
    ASSERT_TRUE(label);
    label->enableShadow({0, 0, 0, 190}, {2, -2});
    const InkSplit split = inkSplit(*label);
    // At least as much ink as a hundred fully opaque pixels, so a nearly blank picture fails.
    EXPECT_GT(split.inside, 255 * 100);
    EXPECT_LT(split.outside, split.inside / 5) << "only the shadow's edge reaches out";
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLabelInk,
    testing::Values(ScriptLabel{"Korean", &texttest::kNanum, "\xEC\x97\xAC\xEC\x9A\xB0\n\xEA\xB8\xB8"},
                    ScriptLabel{"Russian", &texttest::kDejaVu, "\xD0\x9B\xD0\xB8\xD1\x81\n\xD0\xB0"}),
    [](const testing::TestParamInfo<ScriptLabel>& tested) { return std::string(tested.param.name); });

TEST(Label, TheContentSizeFollowsTheTextAndThePictureIsRebuiltOnlyOnChange)
{
    const auto label = dejaVuLabel("one");
    ASSERT_TRUE(label);
    const engine::Size oneLine = label->contentSize();
    // Kept for comparing addresses only; it does not own the picture and must not be read through
    // once the text changes.
    const engine::Texture* first = label->texture().get();
    label->setString("one");
    EXPECT_EQ(label->texture().get(), first) << "the same text keeps the picture";

    label->setString("one\ntwo\nthree");
    EXPECT_GT(label->contentSize().height, 2.5f * oneLine.height);
    EXPECT_GT(label->contentSize().width, oneLine.width);
    EXPECT_NE(label->texture().get(), first);
    // Without effects the picture is exactly as high as the content.
    EXPECT_EQ(label->texture()->size().height, label->contentSize().height);

    label->setString("");
    EXPECT_EQ(label->contentSize(), engine::Size{});
    EXPECT_FALSE(label->texture());
}

TEST(Label, AnOutlineGrowsTheContentAndAShadowReachesOutOfIt)
{
    const auto plain = dejaVuLabel("Stage");
    const auto outlined = dejaVuLabel("Stage");
    ASSERT_TRUE(plain && outlined);
    outlined->enableOutline({136, 11, 53, 255}, 1);
    // An outline of 1 adds a pixel on both sides, hence 2 in each direction.
    EXPECT_EQ(outlined->contentSize().width, plain->contentSize().width + 2);
    EXPECT_EQ(outlined->contentSize().height, plain->contentSize().height + 2);
    EXPECT_GT(inkSplit(*outlined).inside, inkSplit(*plain).inside);

    const engine::Rect ink = inkBounds(*outlined);
    outlined->enableShadow({0, 0, 0, 245}, {2, -2});
    const engine::Rect shadowed = inkBounds(*outlined);
    // The shadow is the ink moved 2 right and 2 down, and the bounds cover both. The left and top
    // edges therefore stay, the bottom drops by 2, and width and height each grow by 2.
    EXPECT_EQ(shadowed, (engine::Rect{ink.minX(), ink.minY() - 2, ink.size.width + 2, ink.size.height + 2}));
    EXPECT_EQ(outlined->contentSize().width, plain->contentSize().width + 2) << "a shadow keeps the content size";
    outlined->disableEffects();
    EXPECT_EQ(outlined->contentSize(), plain->contentSize());
    EXPECT_EQ(outlined->textureRect(), plain->textureRect());
}

TEST(Label, DrawsItsPictureAsOneTintedQuad)
{
    const auto label = dejaVuLabel("Hi");
    ASSERT_TRUE(label);
    engine::DrawList list;
    engine::DrawState state;
    state.transform = engine::AffineTransform::translation(100, 50);
    state.color = {255, 128, 0};
    state.opacity = 128;
    label->draw(list, state);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, label->texture().get());
    EXPECT_EQ(list.commands()[0].blend, engine::BlendFunc::alphaPremultiplied());
    ASSERT_EQ(list.vertices().size(), 4u);
    const engine::Rect picture = label->textureRect();
    // Vertices 0 and 2 are opposite corners, which is enough to fix the whole rectangle. Texture v
    // runs down from the top row, so the bottom left corner has v = 1.
    const engine::Vertex& bottomLeft = list.vertices()[0];
    const engine::Vertex& topRight = list.vertices()[2];
    EXPECT_EQ(bottomLeft.position, (engine::Vec2{100 + picture.minX(), 50 + picture.minY()}));
    EXPECT_EQ(topRight.position, (engine::Vec2{100 + picture.maxX(), 50 + picture.maxY()}));
    EXPECT_EQ(bottomLeft.uv, (engine::Vec2{0, 1}));
    EXPECT_EQ(topRight.uv, (engine::Vec2{1, 0}));
    EXPECT_EQ(bottomLeft.color, state.vertexColor());

    engine::DrawList empty;
    // Empty text still gives a label, but one without a picture, so drawing it must add no
    // command.
    dejaVuLabel("")->draw(empty, state);
    EXPECT_TRUE(empty.commands().empty());
}

TEST(Label, MalformedUtf8StillLaysOut)
{
    // None of the three escaped bytes can occur in valid UTF-8. The label has to come out wider
    // than "ok end", so the bad bytes must take up room and not be dropped or end the text early.
    const auto label = dejaVuLabel("ok\xC0\xAF\xFF end");
    ASSERT_TRUE(label);
    EXPECT_GT(label->contentSize().width, dejaVuLabel("ok end")->contentSize().width);
}

} // namespace
