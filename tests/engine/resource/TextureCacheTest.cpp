// The texture cache: pictures decoded once when first loaded, and files that cannot be used
// (missing, not a PNG, or a PNG whose pixels do not decode) giving no texture, sprite or batch.
#include "PngFiles.h"
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "engine/resource/PngInfo.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using engine::Size;
using engine::TextureCache;
using support::asText;
using support::encodePng;

// Follows pictures from files in a temporary data folder through the shared texture cache to the
// sprites and batches that use them. The cache is cleared around each test, but what it knows
// about a file that decoded before outlasts a clear, which one test relies on. Unusable files are
// made by damaging a good PNG in memory; each is then offered to three loaders, and each must
// return nothing, log one line and leave no cache entry. A last test confirms which of those files
// still have a readable header.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TextureCache::instance().clear(); }
    void TearDown() override { TextureCache::instance().clear(); }

    support::TempDataFolder m_data;
};

TEST_F(TextureCacheTest, DecodesAPicturePremultipliedAndKeepsIt)
{
    // Half-transparent red above opaque blue.
    m_data.write("atlas/sheet.png", asText(encodePng(1, 2, PNG_FORMAT_RGBA, { 255, 0, 0, 128, 0, 0, 255, 255 })));
    auto& cache = TextureCache::instance();

    const auto texture = cache.get("atlas/sheet.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(1, 2));
    EXPECT_EQ(texture->path(), "atlas/sheet.png");
    EXPECT_FALSE(texture->isInMemory());
    // The red of 255 at alpha 128 is stored as 128; the opaque blue is unchanged.
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t> { 128, 0, 0, 128, 0, 0, 255, 255 }));
    EXPECT_EQ(cache.get("atlas/sheet.png"), texture);

    const auto sprite = engine::Sprite::createWithFile("atlas/sheet.png");
    ASSERT_TRUE(sprite);
    // Sprite and batch have to share the cached texture, not load one of their own.
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->contentSize(), Size(1, 2));
    const auto batch = engine::SpriteBatchNode::create("atlas/sheet.png");
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->texture(), texture);

    cache.remove("atlas/sheet.png");
    EXPECT_FALSE(cache.contains("atlas/sheet.png"));
    // The local variable still holds the old texture, so a new one cannot sit at the same address
    // and the comparison is sound.
    EXPECT_NE(cache.get("atlas/sheet.png"), texture);
}

TEST_F(TextureCacheTest, DecodesAFileAgainOnlyWhenItChanged)
{
    auto& cache = TextureCache::instance();
    m_data.write("pic.png", asText(encodePng(4, 2, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(4 * 2 * 4, 200))));
    ASSERT_TRUE(cache.get("pic.png"));
    // The first load has to decode the file to find out whether it is usable, and the pixels are
    // kept.
    EXPECT_FALSE(cache.get("pic.png")->pixels().empty());

    // Known to decode: the new texture leaves the decoding to the renderer.
    cache.clear();
    const auto again = cache.get("pic.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), Size(4, 2));
    EXPECT_TRUE(again->pixels().empty());

    const auto square = encodePng(3, 3, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(3 * 3 * 4, 255));
    m_data.write("pic.png", asText(square));
    // Without this, get would return the texture already cached and not look at the new file.
    cache.remove("pic.png");
    const auto bigger = cache.get("pic.png");
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->size(), Size(3, 3));
    EXPECT_EQ(bigger->pixels(), std::vector<std::uint8_t>(3 * 3 * 4, 255));

    // Broken in place: the size stays, only the modification time tells.
    auto broken = square;
    const auto idat = testing_support::findChunk(broken, "IDAT");
    // Changes one byte of the compressed data and leaves the chunk's CRC as it was, so the file
    // keeps its length but no longer decodes.
    broken[idat.data + idat.length - 1] ^= 0xff;
    const auto file = m_data.path() / "pic.png";
    const auto written = std::filesystem::last_write_time(file);
    m_data.write("pic.png", asText(broken));
    // Both writes may fall within one tick of the file system's clock; moving the time on by two
    // seconds makes the change visible for certain.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
    cache.remove("pic.png");
    engine::log::Capture capture;
    EXPECT_FALSE(cache.get("pic.png"));
    EXPECT_TRUE(capture.contains("pic.png"));
}

TEST_F(TextureCacheTest, ReleasingPixelsFreesOnlyWhatTheFileCanGiveAgain)
{
    m_data.write("pic.png", asText(encodePng(2, 2, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(2 * 2 * 4, 9))));
    const auto file = TextureCache::instance().get("pic.png");
    ASSERT_TRUE(file);
    file->releasePixels();
    EXPECT_TRUE(file->pixels().empty());
    EXPECT_EQ(file->size(), Size(2, 2));

    // This texture has no file behind it, so its pixels are the only copy and must survive the
    // call.
    const auto inMemory = engine::makeRef<engine::Texture>("memory:grey", Size(1, 1), std::vector<std::uint8_t>(4, 9));
    inMemory->releasePixels();
    EXPECT_EQ(inMemory->pixels(), std::vector<std::uint8_t>(4, 9));
}

// The files of the table below, each written under its own name.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> unusableFiles()
{
    const auto png = encodePng(16, 16, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(16 * 16 * 4, 90));
    const auto idat = testing_support::findChunk(png, "IDAT");
    // Each data byte is changed and the CRC left stale, so the checksum gives this file away.
    auto flipped = png;
    for (std::size_t i = 0; i < idat.length; ++i)
        flipped[idat.data + i] ^= 0x5a;
    // The same damaged bytes with a matching CRC: the chunk looks whole and the failure comes
    // later, when the data is decompressed.
    auto garbage = flipped;
    testing_support::fixChunkCrc(garbage, idat);
    auto huge = png;
    const auto ihdr = testing_support::findChunk(png, "IHDR");
    // Width and height are big-endian, four bytes each, so 16 is 00 00 00 10 and setting the
    // second byte to 1 gives 0x00010010 = 65552.
    huge[ihdr.data + 1] = 0x01; // width 65 552
    huge[ihdr.data + 5] = 0x01; // height 65 552
    // With the CRC put right, the size is the only thing left to object to.
    testing_support::fixChunkCrc(huge, ihdr);
    const std::string words = "this is not a picture at all, just words";
    return {
        { "text.png", { words.begin(), words.end() } },
        { "cut-before-the-size.png", { png.begin(), png.begin() + 12 } },
        { "cut-in-the-pixels.png", { png.begin(), png.begin() + std::ptrdiff_t(idat.data + idat.length / 2) } },
        { "header-only.png", { png.begin(), png.begin() + std::ptrdiff_t(ihdr.data + ihdr.length + 4) } },
        { "pixels-fail-their-crc.png", flipped },
        { "pixels-not-deflate.png", garbage },
        { "too-large.png", huge },
    };
}

TEST_F(TextureCacheTest, UnusableFilesGiveNothingAndOneLogLine)
{
    // These two are not written: one is absent and the other climbs out of the data folder.
    std::vector<std::string> paths = { "missing.png", "../escape.png" };
    for (const auto& [name, bytes] : unusableFiles()) {
        m_data.write(name, asText(bytes));
        paths.push_back(name);
    }
    const std::pair<const char*, std::function<bool(const std::string&)>> loaders[] = {
        { "TextureCache::get", [](const std::string& path) { return bool(TextureCache::instance().get(path)); } },
        { "Sprite::createWithFile",
            [](const std::string& path) { return bool(engine::Sprite::createWithFile(path)); } },
        { "SpriteBatchNode::create",
            [](const std::string& path) { return bool(engine::SpriteBatchNode::create(path)); } },
    };
    for (const auto& [loader, load] : loaders) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(loader) + " " + path);
            // A new capture for each load means that a file already refused through one loader
            // must be reported again by the next.
            engine::log::Capture capture;
            EXPECT_FALSE(load(path));
            // Stops here on a wrong count, since the message below reads the first line.
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_TRUE(capture.contains(path)) << capture.lines()[0];
            EXPECT_FALSE(TextureCache::instance().contains(path));
        }
    }
}

// The corrupt cases above really get past the header: only decoding finds them out.
TEST(TextureCacheCases, BrokenBodiesHaveAReadableHeader)
{
    for (const auto& [name, bytes] : unusableFiles()) {
        // Just these two fail at the header. The oversized picture counts as readable, so its
        // refusal happens when the texture is loaded.
        const bool bodyCase = name != "text.png" && name != "cut-before-the-size.png";
        EXPECT_EQ(engine::readPngInfo(bytes).has_value(), bodyCase) << name;
    }
}

} // namespace
