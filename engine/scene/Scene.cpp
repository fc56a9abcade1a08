// Scenes: root nodes the size of the visible area.
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Ref<Scene> Scene::create() { return Ref<Scene>(new Scene()); }

Scene::Scene() { setContentSize(Director::instance().visibleSize()); }

} // namespace engine
