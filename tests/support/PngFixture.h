// Test helper: PNG pictures made with libpng, in memory or as files.
#pragma once

#include "support/Files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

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

// Writes an RGBA picture whose every byte is `fill` (255: opaque white, 0: transparent black).
inline void writeFilledPng(const std::filesystem::path& file, int width, int height, std::uint8_t fill = 255)
{
    const std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, fill);
    writeFile(file, asText(encodePng(width, height, PNG_FORMAT_RGBA, pixels)));
}

} // namespace support
