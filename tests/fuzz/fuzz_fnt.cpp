// Fuzzes the AngelCode .fnt reader with arbitrary bytes.
#include "engine/core/Log.h"
#include "engine/resource/BitmapFont.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::log::Capture quiet;
    const auto font = engine::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/font.fnt");
    if (font) {
        // What a label relies on: every glyph is on a listed page and has a non-negative rectangle.
        for (const auto& [code, glyph] : font->glyphs)
            if (glyph.page < 0 || std::size_t(glyph.page) >= font->pages.size() || glyph.rect.size.width < 0 ||
                glyph.rect.size.height < 0 || glyph.codePoint != code)
                __builtin_trap();
    }
    return 0;
}
