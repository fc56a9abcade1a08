// Bitmap fonts in the AngelCode text .fnt format: glyph rectangles on one or more page pictures.
#pragma once

#include "engine/core/Math.h"
#include "engine/resource/StringHash.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapGlyph {
    char32_t codePoint = 0;
    // Region on its page, in pixels, origin at the top-left of the page picture.
    Rect rect;
    // Where the region is drawn relative to the pen: x to the right, y down from the line's top.
    Vec2 offset;
    // How far the pen moves after this glyph.
    float xAdvance = 0;
    int page = 0;
};

struct BitmapFont {
    std::string face;
    float size = 0;
    // Distance between lines, and from a line's top to its baseline, in pixels.
    float lineHeight = 0;
    float base = 0;
    // Page pictures by page id, paths in the data folder (beside the .fnt file).
    std::vector<std::string> pages;
    std::unordered_map<char32_t, BitmapGlyph> glyphs;

    // Null when the font has no glyph for the code point.
    [[nodiscard]] const BitmapGlyph* glyph(char32_t codePoint) const;
    // Extra pen movement between two glyphs (0 when the pair has no kerning).
    [[nodiscard]] float kerning(char32_t first, char32_t second) const;
    void setKerning(char32_t first, char32_t second, float amount);
    [[nodiscard]] std::size_t kerningCount() const noexcept { return m_kernings.size(); }

private:
    static std::uint64_t pairKey(char32_t first, char32_t second) noexcept
    {
        return (std::uint64_t{first} << 32) | second;
    }
    std::unordered_map<std::uint64_t, float> m_kernings;
};

// Reads a .fnt text (LF or CRLF line ends; the declared counts are not trusted). `fntPath` names
// the file in the data folder and locates its pages. Empty and one log line for text that has
// no common line, no page, no glyph, or a line that cannot be read.
[[nodiscard]] std::optional<BitmapFont> parseBitmapFont(std::string_view text, std::string_view fntPath);
// Reads the file from the data folder; empty and one log line when it is missing or malformed.
[[nodiscard]] std::optional<BitmapFont> loadBitmapFont(std::string_view fntPath);

// Fonts by path, read once and kept for the life of the process (or until clear).
class BitmapFontCache {
public:
    static BitmapFontCache& instance();
    // Null (and one log line) when the file is missing or malformed; a failed path is retried
    // on the next call. The pointer stays valid until clear().
    [[nodiscard]] const BitmapFont* get(std::string_view fntPath);
    void clear();

private:
    StringMap<std::unique_ptr<BitmapFont>> m_fonts;
};

} // namespace engine
