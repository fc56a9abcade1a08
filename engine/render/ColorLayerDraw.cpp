// ColorLayer::draw: one untextured quad over the content size.
#include "engine/render/DrawList.h"
#include "engine/scene/ColorLayer.h"

namespace engine {

// Adds the content rectangle as one quad in the node's displayed colour. Each corner is
// transformed by itself, so rotation carries over, and a size without area adds nothing to the
// list.
void ColorLayer::draw(DrawList& out, const DrawState& state) const
{
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    const Color4B color = state.vertexColor();
    const AffineTransform& t = state.transform;
    out.addQuad(nullptr, m_blend,
        { Vertex { t.apply({ 0, 0 }), {}, color }, Vertex { t.apply({ size.width, 0 }), {}, color },
            Vertex { t.apply({ size.width, size.height }), {}, color },
            Vertex { t.apply({ 0, size.height }), {}, color } });
}

} // namespace engine
