// Bitmap-font label: glyph quads laid out from the font's metrics whenever the text changes.
#include "engine/scene/BitmapLabel.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace engine {

// Turns text into glyph quads: create() fetches the font and loads its pages, then relayout()
// walks the codepoints with a pen and stores a quad for each glyph it can place; setString()
// repeats the walk. m_pages keeps the order of the font's page list, because a glyph's page number
// indexes it.
Ref<BitmapLabel> BitmapLabel::create(std::string_view utf8, std::string_view fntPath)
{
    const BitmapFont* font = BitmapFontCache::instance().get(fntPath);
    if (!font)
        return nullptr;
    std::vector<Ref<Texture>> pages;
    for (const std::string& page : font->pages) {
        Ref<Texture> texture = TextureCache::instance().get(page);
        if (!texture) {
            log::error("label", "bitmap font '" + std::string(fntPath) + "' lacks its page '" + page + "'");
            return nullptr;
        }
        pages.push_back(std::move(texture));
    }
    Ref<BitmapLabel> label(new BitmapLabel(*font, std::string(fntPath), std::move(pages)));
    label->m_text = utf8;
    label->relayout();
    return label;
}

BitmapLabel::BitmapLabel(const BitmapFont& font, std::string fntPath, std::vector<Ref<Texture>> pages)
    : m_font(&font), m_fontFile(std::move(fntPath)), m_pages(std::move(pages))
{
    setAnchorPoint({0.5f, 0.5f});
}

void BitmapLabel::setString(std::string_view utf8)
{
    if (utf8 == m_text)
        return;
    m_text = utf8;
    relayout();
}

void BitmapLabel::relayout()
{
    m_quads.clear();
    const std::u32string codepoints = text::decodeUtf8(m_text);
    // Each newline adds a line to the first, so "a\n" is two lines high while empty text has no
    // height.
    int lines = codepoints.empty() ? 0 : 1;
    float penX = 0;
    float lineTop = 0;  // down from the top of the label
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : codepoints) {
        if (c == U'\n') {
            width = std::max(width, penX);
            penX = 0;
            lineTop += m_font->lineHeight;
            ++lines;
            // Kerning must not reach across the line break.
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = m_font->glyph(c);
        // A skipped character leaves the pen and `previous` alone, so the glyphs on either side of
        // it are kerned as neighbours.
        if (!glyph || glyph->page < 0 || std::size_t(glyph->page) >= m_pages.size())
            continue;
        if (previous)
            penX += m_font->kerning(previous, c);
        // Rectangles are measured down from the label's top until the height is known.
        m_quads.push_back({glyph->page,
                           Rect(penX + glyph->offset.x, lineTop + glyph->offset.y, glyph->rect.size.width,
                                glyph->rect.size.height),
                           glyph->rect});
        penX += glyph->xAdvance;
        previous = c;
    }
    // The last line has no newline to close it, so its width is counted here.
    width = std::max(width, penX);
    const float height = float(lines) * m_font->lineHeight;
    // Flips to y up: with two lines of height 20, a quad 12 high that starts 5 below the top gets
    // y = 40 - 5 - 12 = 23.
    for (GlyphQuad& quad : m_quads)
        quad.rect.origin.y = height - quad.rect.origin.y - quad.rect.size.height;
    setContentSize({width, height});
}

} // namespace engine
