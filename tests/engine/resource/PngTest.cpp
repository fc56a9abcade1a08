// PNG headers and decoding to premultiplied top-down RGBA.
#include "support/PngFixture.h"
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "engine/resource/PngDecoder.h"
#include "engine/resource/PngInfo.h"

#include <gtest/gtest.h>

namespace {

using support::asText;
using support::encodePng;

// Checks the two steps of reading a PNG: taking the size from the leading bytes, and decoding the
// whole picture. The pictures are encoded in memory and then cut or altered at known offsets, so
// each case differs from a good file in one known way. Failures are told by an empty optional from
// the header reader and by an empty image plus one log line from the decoder. The last test goes
// through a temporary data folder to cover decoding by path.
TEST(PngInfo, ReadsTheSizeFromTheHeaderOnly)
{
    const auto png = encodePng(3, 2, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(3 * 2 * 4, 7));
    auto zeroWidth = png;
    // The width is the big-endian number in bytes 16 to 19, after 8 bytes of signature, 4 of chunk
    // length and 4 of chunk type.
    std::fill(zeroWidth.begin() + 16, zeroWidth.begin() + 20, 0);
    auto notIhdr = png;
    notIhdr[12] = 'X';
    // These 24 bytes would be long enough to hold a PNG's width and height, so the content must be
    // what gets it refused.
    const std::vector<std::uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"whole file", png, std::pair{3, 2}},
        {"header only", {png.begin(), png.begin() + engine::kPngHeaderSize}, std::pair{3, 2}},
        {"cut inside the size", {png.begin(), png.begin() + 20}, std::nullopt},
        {"signature only", {png.begin(), png.begin() + 8}, std::nullopt},
        {"empty", {}, std::nullopt},
        {"zero width", zeroWidth, std::nullopt},
        {"first chunk not IHDR", notIhdr, std::nullopt},
        {"a JPEG", jpeg, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = engine::readPngInfo(c.bytes);
        // Once both sides agree on having a value, testing info alone is enough to read c.size as
        // well.
        ASSERT_EQ(info.has_value(), c.size.has_value());
        if (info) {
            EXPECT_EQ(info->width, c.size->first);
            EXPECT_EQ(info->height, c.size->second);
        }
    }
}

TEST(PngDecoder, GivesPremultipliedRgbaRowsTopDown)
{
    struct Case {
        const char* name;
        std::uint32_t format;
        std::vector<std::uint8_t> pixels; // 1 x 2: top, then bottom
        std::vector<std::uint8_t> rgba;
    };
    // Colours are scaled by alpha / 255: 100 at alpha 128 gives 50, 200 at alpha 51 gives 40, and
    // alpha 0 clears the colour. Formats without alpha come out with 255.
    const Case cases[] = {
        {"opaque rgba", PNG_FORMAT_RGBA, {255, 0, 0, 255, 0, 0, 255, 255}, {255, 0, 0, 255, 0, 0, 255, 255}},
        {"half transparent", PNG_FORMAT_RGBA, {255, 100, 0, 128, 10, 20, 30, 0}, {128, 50, 0, 128, 0, 0, 0, 0}},
        {"rgb without alpha", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"grey", PNG_FORMAT_GRAY, {9, 200}, {9, 9, 9, 255, 200, 200, 200, 255}},
        {"grey and alpha", PNG_FORMAT_GA, {200, 51, 0, 255}, {40, 40, 40, 51, 0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = engine::decodePng(encodePng(1, 2, c.format, c.pixels), c.name);
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.rgba, c.rgba);
    }
}

TEST(PngDecoder, BrokenDataGivesNothingAndOneLogLine)
{
    const auto png = encodePng(16, 16, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(16 * 16 * 4, 90));
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 + 4 + 13 + 4), so that case
    // has a valid header and no pixel data.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"garbage", std::vector<std::uint8_t>(64, 0x42)},
        {"cut in the pixels", {png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)}},
        {"header only", {png.begin(), png.begin() + 33}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        engine::log::Capture capture;
        EXPECT_TRUE(engine::decodePng(bytes, name).empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(name));
    }
}

TEST(PngDecoder, DecodesFilesFromTheDataFolder)
{
    support::TempDataFolder data;
    data.write("pics/dot.png", asText(encodePng(2, 1, PNG_FORMAT_RGBA, {1, 2, 3, 255, 4, 5, 6, 255})));
    const auto image = engine::decodePngFile("pics/dot.png");
    EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    // Starts after the good load, so the single line counted belongs to the file that does not
    // exist.
    engine::log::Capture capture;
    EXPECT_TRUE(engine::decodePngFile("pics/none.png").empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
