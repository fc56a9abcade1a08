// Test helper: PNG files made in memory with libpng, and the chunk surgery that breaks them.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Encodes pixels (in the given libpng format, rows top-down) as a PNG file in memory.
inline std::vector<std::uint8_t> encodePng(
    int width, int height, std::uint32_t format, const std::vector<std::uint8_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

inline std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

// Where a chunk's data starts in a PNG file and how long it is.
struct ChunkSpan {
    std::size_t data = 0;
    std::size_t length = 0;
};

// The first chunk of the given type; fails the test when there is none.
inline ChunkSpan findChunk(const std::vector<std::uint8_t>& png, std::string_view type)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length
            = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 | std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::string_view(reinterpret_cast<const char*>(&png[at + 4]), 4) == type)
            return { at + 8, length };
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return {};
}

// Recomputes the CRC that follows a chunk's data, so that a changed chunk still looks whole.
inline void fixChunkCrc(std::vector<std::uint8_t>& png, ChunkSpan chunk)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = chunk.data - 4; i < chunk.data + chunk.length; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const std::size_t at = chunk.data + chunk.length;
    for (int i = 0; i < 4; ++i)
        png[at + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
}

} // namespace testing_support
