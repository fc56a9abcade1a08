// Label::draw and BitmapLabel::draw: the text picture, or one quad per bitmap glyph.
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

// A rectangle of node space showing a region of a texture given by uv corners.
void addTexturedRect(DrawList& out, const Texture& texture, BlendFunc blend, const DrawState& state, const Rect& rect,
                     Vec2 uvTopLeft, Vec2 uvBottomRight)
{
    const Color4B color = state.vertexColor();
    const AffineTransform& t = state.transform;
    // Node space has y up and uv has y down, so the minY corners take the v of uvBottomRight and
    // the maxY corners that of uvTopLeft.
    out.addQuad(&texture, blend,
                {Vertex{t.apply({rect.minX(), rect.minY()}), {uvTopLeft.x, uvBottomRight.y}, color},
                 Vertex{t.apply({rect.maxX(), rect.minY()}), uvBottomRight, color},
                 Vertex{t.apply({rect.maxX(), rect.maxY()}), {uvBottomRight.x, uvTopLeft.y}, color},
                 Vertex{t.apply({rect.minX(), rect.maxY()}), uvTopLeft, color}});
}

} // namespace

void Label::draw(DrawList& out, const DrawState& state) const
{
    const Ref<Texture>& picture = texture();
    // Without a picture there is nothing to add.
    if (!picture)
        return;
    // The uv corners 0 to 1 stretch the whole texture over m_textureRect.
    addTexturedRect(out, *picture, BlendFunc::alphaPremultiplied(), state, m_textureRect, {0, 0}, {1, 1});
}

// Each glyph is a quad of its own, but neighbours from the same page share texture and blend, so
// the list merges them into one batch.
void BitmapLabel::draw(DrawList& out, const DrawState& state) const
{
    for (const GlyphQuad& quad : m_quads) {
        const Texture& page = *m_pages[quad.page];
        const Size size = page.size();
        // An empty page would mean dividing by zero below.
        if (size.width <= 0 || size.height <= 0)
            continue;
        const Rect& src = quad.source;
        // Turns the source rectangle into fractions of the page: x from 64 to 96 on a page 256
        // wide becomes u from 0.25 to 0.375.
        addTexturedRect(out, page, m_blend, state, quad.rect, {src.minX() / size.width, src.minY() / size.height},
                        {src.maxX() / size.width, src.maxY() / size.height});
    }
}

} // namespace engine
