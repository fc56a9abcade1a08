// Sprite::draw: the sprite's frame as one quad (trim offset, rotated atlas frames, flips, tint).
#include "engine/render/DrawList.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

void Sprite::draw(DrawList& out, const DrawState& state) const
{
    if (!m_texture)
        return;
    const Size tex = m_texture->size();
    const Rect& rect = m_frame.rect;
    if (tex.width <= 0 || tex.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0)
        return;

    // The trimmed picture sits at its offset from the centre of the untrimmed one.
    const Size full = m_frame.originalSize.width > 0 ? m_frame.originalSize : rect.size;
    float x0 = (full.width - rect.size.width) / 2 + m_frame.offset.x;
    float y0 = (full.height - rect.size.height) / 2 + m_frame.offset.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    if (m_flipX) {
        x0 = full.width - x0;
        x1 = full.width - x1;
    }
    if (m_flipY) {
        y0 = full.height - y0;
        y1 = full.height - y1;
    }

    // Texture coordinates of the picture's own corners: bottom-left, bottom-right, top-right,
    // top-left. A rotated frame is stored turned 90 degrees clockwise, so the picture's
    // top-left corner is at the region's top-right.
    const float w = m_frame.rotated ? rect.size.height : rect.size.width;
    const float h = m_frame.rotated ? rect.size.width : rect.size.height;
    const float left = rect.origin.x / tex.width, right = (rect.origin.x + w) / tex.width;
    const float top = rect.origin.y / tex.height, bottom = (rect.origin.y + h) / tex.height;
    std::array<Vec2, 4> uv = m_frame.rotated
        ? std::array<Vec2, 4> { Vec2 { left, top }, Vec2 { left, bottom }, Vec2 { right, bottom }, Vec2 { right, top } }
        : std::array<Vec2, 4> { Vec2 { left, bottom }, Vec2 { right, bottom }, Vec2 { right, top },
              Vec2 { left, top } };

    const Color4B color = state.vertexColor();
    const AffineTransform& t = state.transform;
    out.addQuad(m_texture.get(), m_blend,
        { Vertex { t.apply({ x0, y0 }), uv[0], color }, Vertex { t.apply({ x1, y0 }), uv[1], color },
            Vertex { t.apply({ x1, y1 }), uv[2], color }, Vertex { t.apply({ x0, y1 }), uv[3], color } });
}

} // namespace engine
