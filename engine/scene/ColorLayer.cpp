// Colour layers: a colour, an opacity and a size.
#include "engine/scene/ColorLayer.h"

#include "engine/director/Director.h"

namespace engine {

Ref<ColorLayer> ColorLayer::create(Color4B color) { return create(color, Director::instance().visibleSize()); }

Ref<ColorLayer> ColorLayer::create(Color4B color, Size size) { return Ref<ColorLayer>(new ColorLayer(color, size)); }

ColorLayer::ColorLayer(Color4B color, Size size)
{
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(size);
}

} // namespace engine
