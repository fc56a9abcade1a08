// Writing RGBA pixels to a PNG file (screenshots, test pictures).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// `rgba` is width * height * 4 bytes, rows top-down. False (and a log line) on failure.
[[nodiscard]] bool writePng(
    const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine
