// Fuzzes the sprite-sheet reader and the frame cache with arbitrary plist bytes.
#include "engine/core/Log.h"
#include "engine/resource/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Offers the bytes to the frame cache and, if it accepts them, parses them again to check that
// every frame and alias listed can be found there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::log::Capture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& cache = engine::SpriteFrameCache::instance();
    if (cache.addFramesFromText(text, "fuzz/sheet.plist")) {
        const auto sheet = engine::parseSpriteSheet(text, "fuzz/sheet.plist");
        for (const auto& [name, frame] : sheet->frames)
            if (cache.frame(name) == nullptr || !frame.isValid())
                __builtin_trap();
        for (const auto& [alias, name] : sheet->aliases)
            if (cache.frame(alias) == nullptr)
                __builtin_trap();
    }
    // The cache outlives this call, so frames left behind could answer lookups for the next input.
    cache.removeFrames("fuzz/sheet.plist");
    return 0;
}
