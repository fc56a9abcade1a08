// TrueType label: layout on every change of text or style, the picture rebuilt when next used.
#include "engine/scene/Label.h"

#include "engine/text/Utf8.h"

#include <cmath>

namespace engine {

// Splits the work in two: relayout() runs at once and sets the content size, while the picture is
// only marked dirty, to be rendered by refreshPicture() when texture() or textureRect() asks for
// it. Setters that touch the layout or the outline call relayout(), which marks the picture as
// well; those for text colour and shadow only mark it. Several changes in a row therefore cost one
// render.
Ref<Label> Label::create(std::string_view utf8, std::string_view fontPath, float fontSize, TextAlign align)
{
    return createWithFont(utf8, text::Font::load(fontPath, fontSize), align);
}

Ref<Label> Label::createWithFont(std::string_view utf8, Ref<text::Font> font, TextAlign align)
{
    // relayout() dereferences m_font unchecked, so a null font has to stop here.
    if (!font)
        return nullptr;
    Ref<Label> label(new Label(std::move(font), align));
    label->m_text = utf8;
    label->relayout();
    return label;
}

Label::Label(Ref<text::Font> font, TextAlign align) : m_font(std::move(font))
{
    m_layoutStyle.align = align;
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(std::string_view utf8)
{
    if (utf8 == m_text)
        return;
    m_text = utf8;
    relayout();
}

void Label::setAlignment(TextAlign align)
{
    m_layoutStyle.align = align;
    relayout();
}

void Label::setLineHeight(float height)
{
    m_layoutStyle.lineHeight = height;
    relayout();
}

void Label::setLineSpacing(float spacing)
{
    m_layoutStyle.lineSpacing = spacing;
    relayout();
}

void Label::setTextColor(Color4B color)
{
    m_style.fill = color;
    markStyleChanged();
}

void Label::enableOutline(Color4B color, float width)
{
    m_style.outlineColor = color;
    m_style.outlineWidth = width;
    relayout();
}

void Label::enableShadow(Color4B color, Vec2 offset)
{
    m_style.shadow = true;
    m_style.shadowColor = color;
    m_style.shadowOffset = offset;
    markStyleChanged();
}

void Label::disableEffects()
{
    // Dropping the outline also drops its padding, so the size must be worked out again.
    m_style.outlineWidth = 0;
    m_style.shadow = false;
    relayout();
}

void Label::relayout()
{
    m_layout = text::layoutText(*m_font, text::decodeUtf8(m_text), m_layoutStyle);
    // Rounded up to whole units and added on both sides: an outline of 1.5 gives a pad of 2, so
    // width and height grow by 4. Text without lines gets no pad.
    const float pad = m_style.outlineWidth > 0 && m_layout.lineCount > 0 ? std::ceil(m_style.outlineWidth) : 0;
    setContentSize({float(m_layout.width) + 2 * pad, float(m_layout.height) + 2 * pad});
    markStyleChanged();
}

// Returns the member itself, which the next rebuild replaces; copy the Ref to hold on to this
// picture.
const Ref<Texture>& Label::texture() const
{
    refreshPicture();
    return m_texture;
}

Rect Label::textureRect() const
{
    refreshPicture();
    return m_textureRect;
}

void Label::refreshPicture() const
{
    if (!m_pictureDirty)
        return;
    // Cleared before rendering, so an empty result counts as up to date too and is not rendered
    // again on each call.
    m_pictureDirty = false;
    text::TextImage image = text::renderText(*m_font, m_layout, m_style);
    if (image.rgba.empty()) {
        m_texture = nullptr;
        m_textureRect = {};
        return;
    }
    // Bitmap rows run top-down while node space runs up, so the picture's top edge sits
    // boxY pixels above the box's top.
    m_textureRect = Rect(float(-image.boxX), float(image.boxHeight + image.boxY - image.height), float(image.width),
                         float(image.height));
    m_texture = makeRef<Texture>("label:" + m_text, Size(float(image.width), float(image.height)), std::move(image.rgba));
}

} // namespace engine
