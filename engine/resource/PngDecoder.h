// Decoding PNG files into the pixel layout the renderer uploads.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// RGBA8 pixels with premultiplied alpha, rows top-down, width * height * 4 bytes.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] bool empty() const noexcept { return rgba.empty(); }
};

// Any PNG colour type or bit depth; empty result and a log line naming `name` on failure.
[[nodiscard]] DecodedImage decodePng(std::span<const std::uint8_t> bytes, std::string_view name);
// Reads the file from the data folder and decodes it; empty result and a log line on failure.
[[nodiscard]] DecodedImage decodePngFile(std::string_view relativePath);

} // namespace engine
