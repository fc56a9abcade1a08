// PNG header reading: the signature, then the IHDR chunk that must come first with the size.
#include "engine/resource/PngInfo.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* p) noexcept
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
} // namespace

std::optional<PngInfo> readPngInfo(std::span<const std::uint8_t> bytes) noexcept
{
    if (bytes.size() < kPngHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return std::nullopt;
    const std::uint8_t* chunk = bytes.data() + kSignature.size();
    constexpr std::array<std::uint8_t, 4> kIhdr{'I', 'H', 'D', 'R'};
    if (bigEndian32(chunk) != 13 || !std::equal(kIhdr.begin(), kIhdr.end(), chunk + 4))
        return std::nullopt;
    const std::uint32_t width = bigEndian32(chunk + 8);
    const std::uint32_t height = bigEndian32(chunk + 12);
    // The format limits both to 2^31 - 1; zero is not a picture.
    constexpr std::uint32_t kMax = 0x7fffffffu;
    if (width == 0 || height == 0 || width > kMax || height > kMax)
        return std::nullopt;
    return PngInfo{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace engine
