// A TrueType text node: UTF-8 text in lines, with colour, outline and drop shadow.
#pragma once

#include "engine/resource/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/Font.h"
#include "engine/text/TextRaster.h"

#include <string>
#include <string_view>

namespace engine {

using text::TextAlign;

// The content size is the laid-out text (grown by the outline); the anchor defaults to the
// centre. The text is drawn from a picture that is rebuilt after any change to text or style;
// the node's colour and opacity tint that picture.
class Label : public Node {
public:
    // The font file is a path in the data folder. Null (and one log line per missing file)
    // when the font cannot be read.
    static Ref<Label> create(std::string_view utf8, std::string_view fontPath, float fontSize,
                             TextAlign align = TextAlign::Left);
    // With a font that is already loaded (any file); null when font is null.
    static Ref<Label> createWithFont(std::string_view utf8, Ref<text::Font> font, TextAlign align = TextAlign::Left);

    [[nodiscard]] const std::string& string() const noexcept { return m_text; }
    void setString(std::string_view utf8);
    [[nodiscard]] const text::Font& font() const noexcept { return *m_font; }

    [[nodiscard]] TextAlign alignment() const noexcept { return m_layoutStyle.align; }
    void setAlignment(TextAlign align);
    // Distance between baselines in points; 0 (the default) uses the font's own.
    void setLineHeight(float height);
    // Extra distance added between lines, in points (default 0).
    void setLineSpacing(float spacing);

    // The colour of the letters themselves, baked into the picture (default opaque white).
    void setTextColor(Color4B color);
    [[nodiscard]] Color4B textColor() const noexcept { return m_style.fill; }
    // A band of `width` points around the letters; the content size grows by it on every side.
    void enableOutline(Color4B color, float width);
    // A copy of the letters (and outline) under them, moved by offset (y up). It may reach out
    // of the content size.
    void enableShadow(Color4B color, Vec2 offset);
    void disableEffects();

    // The picture drawn (rebuilt first when something changed); null for empty text.
    [[nodiscard]] const Ref<Texture>& texture() const;
    // The picture's rectangle in node space: the content rectangle plus what ink reaches out.
    [[nodiscard]] Rect textureRect() const;

    void draw(DrawList& out, const DrawState& state) const override;

protected:
    Label(Ref<text::Font> font, TextAlign align);

private:
    void relayout();
    void refreshPicture() const;
    void markStyleChanged() noexcept { m_pictureDirty = true; }

    Ref<text::Font> m_font;
    std::string m_text;
    text::LayoutStyle m_layoutStyle;
    text::TextStyle m_style;
    text::TextLayout m_layout;

    mutable Ref<Texture> m_texture;
    mutable Rect m_textureRect;
    mutable bool m_pictureDirty = true;
};

} // namespace engine
