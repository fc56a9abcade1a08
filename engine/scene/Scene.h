// The root of what is on screen: a node as large as the visible area.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    // Content size = the director's visible size; anchor and position (0, 0).
    static Ref<Scene> create();

protected:
    Scene();
};

} // namespace engine
