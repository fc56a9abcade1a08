// FreeType faces, their metrics and the per-font glyph cache; shared fonts by file and size.
#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace engine::text {
namespace {

// Turns font files into fonts of one pixel size and serves their glyphs as 8-bit coverage bitmaps.
// load() and loadFile() look in a process-wide map by path and size; on a miss they get the bytes
// and hand them to fromBytes(), which opens the face and stores the font only on success. glyph()
// then rasterises a character on first request and keeps the result inside the font. The map holds
// a reference to each stored font, so those fonts and the FreeType library live at least until
// clearCache().
constexpr std::string_view kTag = "font";

// The FreeType library lives as long as the last font that needs it.
std::shared_ptr<FT_LibraryRec_> library()
{
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto lib = shared.lock())
        return lib;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0)
        return nullptr;
    std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = lib;
    return lib;
}

struct CacheKey {
    std::string path;
    float size;
    auto operator<=>(const CacheKey&) const = default;
};

std::map<CacheKey, Ref<Font>>& cache()
{
    static std::map<CacheKey, Ref<Font>> fonts;
    return fonts;
}

// Logs a file's failure the first time only, so a label rebuilt every frame cannot flood.
void logOnce(const std::string& path, std::string_view what)
{
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        log::error(kTag, std::string(what) + ": " + path);
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// FreeType's 26.6 fixed point: 64 units to a pixel.
long to26(float pixels) { return std::lround(pixels * 64); }
float from26(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// The outline in 1/64 pixel fills the high 32 bits and the code point the low 32: 1.5 pixels with
// 'A' gives 96 << 32 | 65. Widths that round to the same 1/64 share one glyph.
std::uint64_t glyphKey(char32_t codepoint, float outline)
{
    const auto outline26 = static_cast<std::uint64_t>(to26(outline));
    return (outline26 << 32) | codepoint;
}

void copyBitmap(const FT_Bitmap& bitmap, Glyph& glyph)
{
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(std::size_t(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        // Rows are copied one at a time because a row in FreeType's buffer may be padded beyond
        // the width. A negative pitch means the bottom row is stored first: with 3 rows and pitch
        // -8, output row 0 reads from offset 16.
        const unsigned char* src = bitmap.pitch >= 0
            ? bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch
            : bitmap.buffer + std::ptrdiff_t(glyph.height - 1 - row) * -bitmap.pitch;
        std::memcpy(glyph.coverage.data() + std::size_t(row) * glyph.width, src, glyph.width);
    }
}

} // namespace

Ref<Font> Font::load(std::string_view dataPath, float pixelSize)
{
    const std::string path(dataPath);
    if (auto it = cache().find({path, pixelSize}); it != cache().end())
        return it->second;
    if (!DataFolder::exists(path)) {
        logOnce(path, "missing font file");
        return nullptr;
    }
    auto data = DataFolder::readBytes(path);
    return fromBytes(path, data ? std::move(*data) : std::vector<std::uint8_t>{}, pixelSize);
}

Ref<Font> Font::loadFile(const std::string& absolutePath, float pixelSize)
{
    if (auto it = cache().find({absolutePath, pixelSize}); it != cache().end())
        return it->second;
    std::vector<std::uint8_t> data;
    if (!readFile(absolutePath, data)) {
        logOnce(absolutePath, "missing font file");
        return nullptr;
    }
    return fromBytes(absolutePath, std::move(data), pixelSize);
}

Ref<Font> Font::fromBytes(const std::string& path, std::vector<std::uint8_t> data, float pixelSize)
{
    Ref<Font> font(new Font(path, std::move(data)));
    if (!font->open(pixelSize)) {
        logOnce(path, "not a readable font");
        return nullptr;
    }
    cache().emplace(CacheKey{path, pixelSize}, font);
    return font;
}

void Font::clearCache() { cache().clear(); }

Font::Font(std::string path, std::vector<std::uint8_t> data) : m_path(std::move(path)), m_data(std::move(data)) {}

// The face is closed here, before the members are destroyed, because it still needs both m_data
// and m_library.
Font::~Font()
{
    if (m_face)
        FT_Done_Face(m_face);
}

bool Font::open(float pixelSize)
{
    auto lib = library();
    if (!lib || pixelSize <= 0)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib.get(), m_data.data(), static_cast<FT_Long>(m_data.size()), 0, &face) != 0)
        return false;
    // Stored before the size is set, so that if that step fails the destructor still closes the
    // face, with its library alive.
    m_face = face;
    m_library = std::move(lib);
    // At 72 dpi a point is one pixel, so 18 pixels goes in as 1152; the width of 0 means the same
    // as the height.
    const auto size26 = static_cast<FT_F26Dot6>(to26(pixelSize));
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size26, 72, 72) != 0)
        return false;
    m_pixelSize = pixelSize;
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascender = from26(metrics.ascender);
    m_descender = -from26(metrics.descender);
    m_lineHeight = from26(metrics.height);
    m_hasKerning = FT_HAS_KERNING(face);
    return true;
}

const Glyph& Font::glyph(char32_t codepoint, float outline)
{
    const std::uint64_t key = glyphKey(codepoint, outline);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return it->second;
    // Inserting may rehash the map, but an unordered_map never moves its elements, so references
    // handed out earlier stay valid. A glyph that failed to load is stored too, blank, and not
    // tried again.
    return m_glyphs.emplace(key, rasterise(codepoint, outline)).first->second;
}

Glyph Font::rasterise(char32_t codepoint, float outline) const
{
    Glyph out;
    out.index = FT_Get_Char_Index(m_face, codepoint);
    // Outlines only: embedded bitmaps would be 1-bit at small sizes and cannot be stroked.
    if (FT_Load_Glyph(m_face, out.index, FT_LOAD_NO_BITMAP) != 0)
        return out;
    // Read before stroking, so an outlined glyph advances the pen just as the plain one does.
    out.advance = from26(m_face->glyph->advance.x);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(m_face->glyph, &glyph) != 0)
        return out;
    if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(m_face->glyph->library, &stroker) == 0) {
            // The radius is in the outline's own 26.6 units, so 1.5 pixels is passed as 96.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(to26(outline)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&glyph, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    // The last argument makes the call replace and free the input glyph on success; on failure the
    // pointer is untouched. Either way `glyph` holds the one object freed below.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        if (bitmapGlyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            out.left = bitmapGlyph->left;
            out.top = bitmapGlyph->top;
            copyBitmap(bitmapGlyph->bitmap, out);
        }
    }
    FT_Done_Glyph(glyph);
    return out;
}

float Font::kerning(unsigned leftIndex, unsigned rightIndex) const
{
    if (!m_hasKerning || leftIndex == 0 || rightIndex == 0)
        return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(m_face, leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) != 0)
        return 0;
    return from26(delta.x);
}

} // namespace engine::text
