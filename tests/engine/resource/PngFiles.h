// Test helper: the chunk surgery that breaks PNG files made in memory.
#pragma once

#include "support/PngFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace testing_support {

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
