// A rectangle of one colour: the node's colour and opacity over its content size.
#pragma once

#include "engine/scene/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // Colour and opacity from `color`; the size defaults to the visible size.
    static Ref<ColorLayer> create(Color4B color);
    static Ref<ColorLayer> create(Color4B color, Size size);

    [[nodiscard]] BlendFunc blendFunc() const noexcept { return m_blend; }
    void setBlendFunc(BlendFunc blend) noexcept { m_blend = blend; }

    void draw(DrawList& out, const DrawState& state) const override;

protected:
    ColorLayer(Color4B color, Size size);

private:
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
};

} // namespace engine
