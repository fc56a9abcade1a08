// Layers: full-screen groups.
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Ref<Layer> Layer::create() { return Ref<Layer>(new Layer()); }

Layer::Layer() { setContentSize(Director::instance().visibleSize()); }

} // namespace engine
