// Source and destination blend factors, as the GL numbers that particle files also store.
#pragma once

#include <cstdint>

namespace engine {

struct BlendFunc {
    static constexpr std::uint32_t kZero = 0;
    static constexpr std::uint32_t kOne = 1;
    static constexpr std::uint32_t kSrcAlpha = 0x0302;
    static constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
    static constexpr std::uint32_t kDstColor = 0x0306;

    std::uint32_t src = kOne;
    std::uint32_t dst = kOneMinusSrcAlpha;

    // Pictures with premultiplied alpha (what our loader produces).
    static constexpr BlendFunc alphaPremultiplied() noexcept { return {kOne, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaNonPremultiplied() noexcept { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    // Glow: one, one.
    static constexpr BlendFunc additive() noexcept { return {kOne, kOne}; }
    constexpr bool operator==(const BlendFunc&) const noexcept = default;
};

} // namespace engine
