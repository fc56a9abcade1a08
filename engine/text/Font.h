// A TrueType font at one pixel size over FreeType: metrics, kerning and a glyph cache.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine::text {

// One rasterised glyph: an 8-bit coverage bitmap placed relative to the pen on the baseline.
struct Glyph {
    unsigned index = 0;   // glyph index in the face (0 = the font lacks the character)
    int left = 0;         // bitmap's left edge, right of the pen
    int top = 0;          // bitmap's top edge, above the baseline
    int width = 0;
    int height = 0;
    float advance = 0;    // pen advance in pixels
    std::vector<std::uint8_t> coverage;  // width * height, rows top-down
};

class Font : public RefCounted {
public:
    // The font file at a path of the data folder, shared by every caller asking for the same
    // file and size. Null (and one log line per file) when the file is missing or not a font.
    static Ref<Font> load(std::string_view dataPath, float pixelSize);
    // The same for a file outside the data folder (tests, tools), by absolute path.
    static Ref<Font> loadFile(const std::string& absolutePath, float pixelSize);
    // Forgets the shared fonts; labels keep theirs alive.
    static void clearCache();

    ~Font() override;

    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    [[nodiscard]] float pixelSize() const noexcept { return m_pixelSize; }
    // Distance from the baseline up to the top of the tallest glyphs.
    [[nodiscard]] float ascender() const noexcept { return m_ascender; }
    // Distance from the baseline down to the bottom of the deepest glyphs (positive).
    [[nodiscard]] float descender() const noexcept { return m_descender; }
    // The font's own distance between baselines.
    [[nodiscard]] float lineHeight() const noexcept { return m_lineHeight; }

    // The glyph for a character; with outline > 0 the glyph's stroke of that half-width in
    // pixels (the band on both sides of its contour). Rasterised once, then cached; the
    // reference stays valid for the font's lifetime.
    const Glyph& glyph(char32_t codepoint, float outline = 0);
    // Extra pen movement between two glyph indices, in pixels (usually negative or 0).
    [[nodiscard]] float kerning(unsigned leftIndex, unsigned rightIndex) const;

private:
    Font(std::string path, std::vector<std::uint8_t> data);
    static Ref<Font> fromBytes(const std::string& path, std::vector<std::uint8_t> data, float pixelSize);
    bool open(float pixelSize);
    Glyph rasterise(char32_t codepoint, float outline) const;

    std::string m_path;
    std::shared_ptr<FT_LibraryRec_> m_library;  // kept alive while the face is open
    std::vector<std::uint8_t> m_data;  // FreeType reads the face from this memory
    FT_FaceRec_* m_face = nullptr;
    float m_pixelSize = 0;
    float m_ascender = 0;
    float m_descender = 0;
    float m_lineHeight = 0;
    bool m_hasKerning = false;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
};

} // namespace engine::text
