// Bitmap font baking: FreeType renders each glyph and a stroked copy of it; the layers are
// composited (shadow, outline, gradient fill), packed in rows on one page and described in
// an AngelCode text file.
#include "fonts/BitmapFontBaker.h"

#include "FileOut.h"
#include "Picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace assetgen::fonts {
namespace {

// Page width is fixed and only the height grows to fit. With kSpacing kept free at both edges, a
// row has 252 usable pixels.
constexpr int kPageWidth = 256;
// Free pixels around each glyph, so filtered sampling at a glyph's edge does not pick up its
// neighbour. The same figure is reported in the .fnt header.
constexpr int kSpacing = 2;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct StrokerDeleter {
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
// FT_Done_Glyph accepts outline and bitmap glyphs alike, so one holder type serves a glyph before
// and after rasterize.
struct GlyphDeleter {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;

// "`what` for 'c'": a baking failure about one glyph.
std::string glyphError(const char* what, unsigned code)
{
    std::string error = what;
    error += " for '";
    error += char(code);
    error += "'";
    return error;
}

// Coverage of one rendered layer; (left, top) place it against the pen, y up.
struct Coverage {
    // `top` is the height of the first row above the baseline, while the rows in `alpha` run
    // downwards from there, one byte per pixel without padding.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> alpha;

    // Coverage as 0..1. Points outside the layer read as 0, which lets compose sample shifted
    // layers without checking bounds.
    [[nodiscard]] double at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)] / 255.0;
    }
};

// Turns the glyph from an outline into a bitmap in place and copies its coverage out. FreeType
// destroys the outline and swaps the pointer on success but leaves it alone on failure, so
// ownership is released first and whatever `raw` then holds is taken back before the error is
// tested.
bool rasterize(GlyphPtr& glyph, Coverage& out)
{
    FT_Glyph raw = glyph.release();
    const FT_Error error = FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1);
    glyph.reset(raw);
    if (error != 0)
        return false;
    // The cast holds only after a successful conversion, when the glyph really is a bitmap glyph.
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(raw);
    out.left = bitmap->left;
    out.top = bitmap->top;
    out.width = int(bitmap->bitmap.width);
    out.height = int(bitmap->bitmap.rows);
    out.alpha.resize(std::size_t(out.width) * std::size_t(out.height));
    // Copied row by row because the pitch, the byte step between FreeType's rows, need not equal
    // the width.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.alpha.data() + std::size_t(y) * std::size_t(out.width),
            bitmap->bitmap.buffer + std::ptrdiff_t(y) * bitmap->bitmap.pitch, std::size_t(out.width));
    return true;
}

// A finished glyph: its picture (premultiplied RGBA, row by row) and its .fnt metrics.
struct BakedGlyph {
    unsigned code = 0;
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    // Four doubles per pixel, rounded to bytes only once, in drawPage. Stays empty for a space.
    std::vector<double> rgba;
    int pageX = 0, pageY = 0;
};

// Premultiplied "over": the source layer goes on top of what is there.
void over(double* pixel, const Rgb& colour, double alpha)
{
    // Example for the alpha channel: a layer of 0.6 over a pixel of 0.5 gives 0.6 + 0.5 * 0.4 =
    // 0.8.
    pixel[0] = colour.r * alpha + pixel[0] * (1 - alpha);
    pixel[1] = colour.g * alpha + pixel[1] * (1 - alpha);
    pixel[2] = colour.b * alpha + pixel[2] * (1 - alpha);
    pixel[3] = alpha + pixel[3] * (1 - alpha);
}

// Renders one character at a time into a BakedGlyph: bake obtains the fill and stroke coverage,
// compose layers them. It borrows the face, stroker and style, which must outlive it. Each load
// overwrites the face's single glyph slot, so anything needed from the slot is read before the
// next character.
class Baker {
public:
    Baker(FT_Face face, FT_Stroker stroker, const BitmapFontStyle& style, int capHeight, int base)
        : m_face(face)
        , m_stroker(stroker)
        , m_style(style)
        , m_capHeight(capHeight)
        , m_base(base)
    {
    }

    bool bake(unsigned code, BakedGlyph& out, std::string& error)
    {
        // Index 0 means the character is missing. Without this test FT_Load_Char would load the
        // font's placeholder glyph and report success.
        if (FT_Get_Char_Index(m_face, code) == 0) {
            error = glyphError("the font has no glyph", code);
            return false;
        }
        FT_Glyph raw = nullptr;
        // Embedded bitmaps are refused because the stroker needs an outline. FT_Get_Glyph copies
        // the glyph out of the slot, and the copy is ours to free.
        if (FT_Load_Char(m_face, code, FT_LOAD_NO_BITMAP) != 0 || FT_Get_Glyph(m_face->glyph, &raw) != 0) {
            error = glyphError("cannot load the glyph", code);
            return false;
        }
        GlyphPtr fillGlyph(raw);
        const int outline = int(std::ceil(m_style.outline));
        out.code = code;
        // The advance is in 1/64 pixel: 1280 is 20 pixels, and an outline of 2.5 adds 3, giving
        // 23. It is set before the early return below because a space still moves the pen.
        out.xAdvance = int(std::lround(m_face->glyph->advance.x / 64.0)) + outline;
        if (m_face->glyph->outline.n_points == 0)
            return true; // a space: nothing to draw
        // Stroking replaces the glyph it is given, so it works on a copy and the fill outline
        // survives.
        FT_Glyph stroked = nullptr;
        if (FT_Glyph_Copy(fillGlyph.get(), &stroked) != 0) {
            error = "out of memory";
            return false;
        }
        // On success the copy is replaced by its stroked outline; on failure it is left as it was.
        const FT_Error strokeError = FT_Glyph_Stroke(&stroked, m_stroker, 1);
        // Owned only from here, since stroking may have changed the pointer; this also frees the
        // copy when stroking failed.
        GlyphPtr strokedGlyph(stroked);
        Coverage fill, stroke;
        if (strokeError != 0 || !rasterize(fillGlyph, fill) || !rasterize(strokedGlyph, stroke)) {
            error = glyphError("cannot render the glyph", code);
            return false;
        }
        compose(fill, stroke, out);
        return true;
    }

private:
    // Layers shadow, outline and fill on a canvas the size of the stroke's box plus `drop` rows
    // below for the shadow.
    void compose(const Coverage& fill, const Coverage& stroke, BakedGlyph& out) const
    {
        const int drop = m_style.shadowDrop;
        out.width = stroke.width;
        out.height = stroke.height + drop;
        out.xOffset = stroke.left;
        // The .fnt offset runs down from the top of the line: with a base of 30 and a stroke top
        // of 22, the glyph starts 8 pixels down.
        out.yOffset = m_base - stroke.top;
        out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0.0);
        // Shift between the two layers. With the stroke at (-2, 22) and the fill at (0, 20), both
        // are 2, so the fill's first pixel lands at (2, 2).
        const int fillX = fill.left - stroke.left, fillY = stroke.top - fill.top;
        // The outline layer covers the whole glyph, so no seam shows between ring and fill.
        const auto shape = [&](int x, int y) { return std::max(stroke.at(x, y), fill.at(x - fillX, y - fillY)); };
        for (int y = 0; y < out.height; ++y) {
            // Gradient from the top of the digits to the baseline.
            const double aboveBase = double(stroke.top - y) - 0.5;
            // Measured at the pixel's centre. With a cap height of 20, the row just under the cap
            // line is 19.5 above the base and gives t = 0.025, the row just above the base 0.975.
            // Rows beyond either end are clamped to the plain end colours.
            const double t = std::clamp(1 - aboveBase / m_capHeight, 0.0, 1.0);
            const Rgb fillColour = m_style.fillTop.mix(m_style.fillBottom, t);
            for (int x = 0; x < out.width; ++x) {
                double* pixel = &out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4];
                // Bottom layer first; the order matters because each call covers what is already
                // there. Reading `drop` rows higher moves the shadow down.
                over(pixel, palette::shadow, shape(x, y - drop) * m_style.shadowOpacity);
                over(pixel, m_style.outlineColor, shape(x, y));
                over(pixel, fillColour, fill.at(x - fillX, y - fillY));
            }
        }
    }

    FT_Face m_face;
    FT_Stroker m_stroker;
    // A reference, not a copy: the style must live as long as the Baker.
    const BitmapFontStyle& m_style;
    double m_capHeight;
    int m_base;
};

// Rows of glyphs, left to right, on a page kPageWidth wide; returns the page height (a power of two).
int pack(std::vector<BakedGlyph>& glyphs)
{
    int x = kSpacing, y = kSpacing, rowHeight = 0;
    for (auto& glyph : glyphs) {
        // Starts a new row when the glyph and its right-hand gap do not fit: at x = 200 a width of
        // 60 needs 262 of 256 pixels.
        if (x + glyph.width + kSpacing > kPageWidth) {
            x = kSpacing;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        glyph.pageX = x;
        glyph.pageY = y;
        x += glyph.width + kSpacing;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    // `y` is still the top of the last row, so that row's height is added here. With y = 42 and a
    // row of 30, 74 pixels are needed and the page becomes 128 high.
    int height = 16;
    while (height < y + rowHeight + kSpacing)
        height *= 2;
    return height;
}

// Copies the glyphs to the places pack chose, so pack must run first. Pixels are overwritten, not
// blended, which is enough because the packed rectangles do not overlap.
Picture drawPage(const std::vector<BakedGlyph>& glyphs, int height)
{
    Picture page(kPageWidth, height);
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards.
    cairo_surface_flush(page.surface());
    unsigned char* data = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    for (const auto& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const double* p = &glyph.rgba[(std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)) * 4];
                const auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
                // Cairo's ARGB32 pixel is a native-endian word with alpha in the top byte and
                // premultiplied colours, which the glyph's values already are.
                const std::uint32_t value = byte(p[3]) << 24 | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
                std::memcpy(data + std::ptrdiff_t(glyph.pageY + y) * stride + (glyph.pageX + x) * 4, &value, 4);
            }
        }
    }
    cairo_surface_mark_dirty(page.surface());
    return page;
}

std::string describe(FT_Face face, const BitmapFontSpec& font, const std::vector<BakedGlyph>& glyphs, int lineHeight,
    int base, int pageHeight)
{
    std::ostringstream out;
    out << "info face=\"" << face->family_name << ' ' << face->style_name << "\" size=" << font.style.pixelSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing
        << ',' << kSpacing << " outline=" << int(std::ceil(font.style.outline)) << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kPageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    // Must match the picture name that bakeBitmapFont writes next to the .fnt.
    out << "page id=0 file=\"" << font.name << ".png\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs)
        out << "char id=" << g.code << " x=" << g.pageX << " y=" << g.pageY << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
            << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
    return out.str();
}

} // namespace

// Every glyph is baked and packed before anything is written, so a missing character leaves the
// folder untouched. The picture goes first, and the .fnt is skipped if that fails.
bool bakeBitmapFont(const std::filesystem::path& ttf, const BitmapFontSpec& font, const std::filesystem::path& folder,
    std::string& error)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "FreeType did not start";
        return false;
    }
    // The holders are declared library, face, stroker, and so destroyed in reverse: the library
    // has to go last, as the others belong to it.
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), ttf.c_str(), 0, &rawFace) != 0) {
        error = "cannot read the font " + ttf.string();
        return false;
    }
    std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter> face(rawFace);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(font.style.pixelSize));
    FT_Stroker rawStroker = nullptr;
    FT_Stroker_New(library.get(), &rawStroker);
    std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerDeleter> stroker(rawStroker);
    // The radius is in 1/64 pixel, so an outline of 2.5 is passed as 160. It reaches that far to
    // each side of the contour; the fill later covers the inner half.
    FT_Stroker_Set(stroker.get(), FT_Fixed(std::lround(font.style.outline * 64)), FT_STROKER_LINECAP_ROUND,
        FT_STROKER_LINEJOIN_ROUND, 0);

    const int outline = int(std::ceil(font.style.outline));
    const int ascender = int(std::lround(face->size->metrics.ascender / 64.0));
    const int descender = int(std::lround(face->size->metrics.descender / 64.0));
    const int base = ascender + outline;
    // The descender is negative below the baseline, hence the subtraction: 30 - (-8) + 2 * 3 + 2 =
    // 46 for an outline of 3 and a drop of 2.
    const int lineHeight = ascender - descender + 2 * outline + font.style.shadowDrop;
    // Digits are as tall as capitals; the gradient spans them.
    const int capHeight = FT_Load_Char(face.get(), '0', FT_LOAD_NO_BITMAP) == 0
        ? int(std::lround(face->glyph->metrics.height / 64.0))
        : font.style.pixelSize * 3 / 4;
    Baker baker(face.get(), stroker.get(), font.style, capHeight, base);
    std::vector<BakedGlyph> glyphs;
    for (char c : font.characters) {
        BakedGlyph glyph;
        // The cast keeps a signed char above 127 from turning into a huge character code.
        if (!baker.bake(static_cast<unsigned char>(c), glyph, error))
            return false;
        glyphs.push_back(std::move(glyph));
    }
    const int pageHeight = pack(glyphs);
    const Picture page = drawPage(glyphs, pageHeight);
    const std::string text = describe(face.get(), font, glyphs, lineHeight, base, pageHeight);
    if (!writePng(folder / (font.name + ".png"), page) || !writeFileAtomically(folder / (font.name + ".fnt"), text)) {
        error = "the files could not be written";
        return false;
    }
    return true;
}

} // namespace assetgen::fonts
