// Picture size read from a PNG file's header, without decoding the pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct PngInfo {
    int width = 0;
    int height = 0;
};

// The size stored in the header (signature + IHDR); empty for anything that is not a PNG or is
// cut short before the size. Logs nothing: callers know which file it was.
[[nodiscard]] std::optional<PngInfo> readPngInfo(std::span<const std::uint8_t> bytes) noexcept;

// Bytes needed by readPngInfo.
inline constexpr std::size_t kPngHeaderSize = 24;

} // namespace engine
