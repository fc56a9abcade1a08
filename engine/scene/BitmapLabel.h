// A text node drawn from a bitmap font (AngelCode .fnt): one quad per glyph from its page picture.
#pragma once

#include "engine/resource/BitmapFont.h"
#include "engine/resource/Texture.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Left-aligned lines broken at "\n". The content size is the widest line's advance by the
// number of lines times the font's line height; the anchor defaults to the centre. Characters
// the font lacks are skipped. The node's colour and opacity tint the glyphs.
class BitmapLabel : public Node {
public:
    // The .fnt file is a path in the data folder. Null (and a log line) when the font or one of
    // its page pictures is missing or unreadable.
    static Ref<BitmapLabel> create(std::string_view utf8, std::string_view fntPath);

    [[nodiscard]] const std::string& string() const noexcept { return m_text; }
    // Lays the glyphs out again only when the text differs.
    void setString(std::string_view utf8);
    [[nodiscard]] const std::string& fontFile() const noexcept { return m_fontFile; }

    [[nodiscard]] BlendFunc blendFunc() const noexcept { return m_blend; }
    void setBlendFunc(BlendFunc blend) noexcept { m_blend = blend; }

    // One laid-out glyph: where it goes in node space and its region on its page, in pixels.
    struct GlyphQuad {
        int page = 0;
        Rect rect;
        Rect source;
    };
    [[nodiscard]] const std::vector<GlyphQuad>& glyphQuads() const noexcept { return m_quads; }

    void draw(DrawList& out, const DrawState& state) const override;

protected:
    BitmapLabel(const BitmapFont& font, std::string fntPath, std::vector<Ref<Texture>> pages);

private:
    void relayout();

    const BitmapFont* m_font;  // owned by the BitmapFontCache
    std::string m_fontFile;
    std::vector<Ref<Texture>> m_pages;
    std::string m_text;
    std::vector<GlyphQuad> m_quads;
    BlendFunc m_blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
